// One equipped set: at most one piece per body part, saved as the pieces'
// position (2 to 5). Screens bind to its "data".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "dragon/binding/DgPropertyHost.h"

namespace tw {

class Equip;

class Arms : public DgPropertyHost {
public:
    bool actived = false;
    int32_t _bag_pos = 0;
    // Worn pieces in the order put on; and the piece of each part.
    std::vector<std::shared_ptr<Equip>> data;
    std::array<std::shared_ptr<Equip>, 8> _data{};

    void init(int32_t position);
    // The piece it replaced, or null (null also for an illegal part).
    std::shared_ptr<Equip> armEquip(const std::shared_ptr<Equip>& piece);
    bool disarmEquip(const std::shared_ptr<Equip>& piece, bool toBag);
    void clear();
    bool checkEquipDressed(const Equip* piece) const;
    std::shared_ptr<Equip> compareEqp(const Equip* piece) const;
    std::shared_ptr<Equip> getEqpByPart(int32_t part) const;
    static bool _checkLegal(int32_t part);
    void _updateEquipPosToBag(const std::shared_ptr<Equip>& piece);

    const DgProperty* findProperty(std::string_view name) const override;

private:
    void signal();
};

}  // namespace tw
