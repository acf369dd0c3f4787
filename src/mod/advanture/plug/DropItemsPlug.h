// STAND-IN for the drop service: only the chances of doubled and tripled
// materials per map zone (tenths of a percent) that bonuses move. Replaced
// by the drop service of the idle adventure.
#pragma once

#include <cstdint>
#include <memory>

#include "utl/FValueHelp.h"

namespace tw {

class DropItemsPlug {
public:
    static constexpr int32_t ZONES = 6;

    static DropItemsPlug* getInst();
    virtual ~DropItemsPlug() = default;

    // Adds addRate to the doubled (pDouble) or tripled chance of every zone.
    virtual void changeAllDrop(int32_t addRate, bool pDouble);
    // Adds addRate to one zone's doubled (pDouble) or tripled chance.
    virtual void changeLandDrop(int32_t zoneId, int32_t addRate, bool pDouble);

    int32_t doubleRate(int32_t zone) const;
    int32_t tripleRate(int32_t zone) const;
    // Back to no bonus (a new start; tests).
    void reset();

private:
    FValueHelp _double[ZONES]{FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0)};
    FValueHelp _triple[ZONES]{FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0), FValueHelp(0)};
};

}  // namespace tw
