// Skills that work only while their pet holds a place of the party. The
// markers tell in which places: a skill class may carry several (virtual
// bases, so the one applyEft stays unambiguous).
#pragma once

namespace tw {

class BaseRole;

class IPosSkill {
public:
    virtual ~IPosSkill() = default;
    // Switches the skill's effect on or off for the pet role.
    virtual void applyEft(BaseRole* role, bool on) = 0;
};

// First fighting place (out 1).
class IPosASkill : public virtual IPosSkill {};
// Second fighting place (out 3).
class IPosBSkill : public virtual IPosSkill {};
// Third fighting place (out 7).
class IPosCSkill : public virtual IPosSkill {};
// Ridden (out 2).
class IPosRiderSkill : public virtual IPosSkill {};

}  // namespace tw
