// Suit effects: wearing 3, 5 and 8 pieces of one suit turns on its first,
// second and third effect, as endless timed bonuses. Two independent sources
// keep their own lists: the active equipped set and the rune slots.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "rt/core/SaveState.h"

namespace tw {

class Equip;
class ExtBuffsData;

class BasicSuit {
public:
    using BuffList = std::map<int32_t, std::vector<std::shared_ptr<ExtBuffsData>>>;
    using Pieces = std::vector<std::shared_ptr<Equip>>;

    // Made on first use in the open save.
    static BasicSuit* getInst();

    void checkPlayerSuit(const Pieces& pieces, bool show);
    void checkEquipTotemSuit(const Pieces& pieces, bool show);
    const BuffList& getTotemSuits() const { return _equiped_buff_list2; }
    void disArmsSuit();
    void arm(int32_t sub, int32_t steps, bool show, BuffList& list);
    void disarm(int32_t sub, int32_t steps, bool show, BuffList& list);

    // Effects active for a count of pieces: 1 for 3-4, 2 for 5-7, 3 from 8.
    static int32_t stepsFor(int32_t n);

    BuffList _equiped_buff_list;
    BuffList _equiped_buff_list2;

private:
    static inline rt::PerSave<std::unique_ptr<BasicSuit>> _inst;
};

}  // namespace tw
