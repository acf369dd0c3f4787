// STAND-IN for the rune slots: only the hook the effect centre calls around
// a change of the rune set's factors (nothing is in use yet). Replaced by
// the rune slots of the items and equipment.
#pragma once

namespace tw {

class EquipTotem {
public:
    virtual ~EquipTotem() = default;
    // Takes the rune set's bonus off (false) or puts it on again (true) when
    // the set is in use.
    virtual void ActiveFromOut(bool) {}
};

}  // namespace tw
