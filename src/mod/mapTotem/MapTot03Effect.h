// The goblin totem's contract effects: up to three age-effect skills that the
// player signed with the goblin, equipped in the player's age-effect centre
// while they are the contract (each works only while the permanent base
// attribute it requires is high enough, and keeps that part occupied). Also
// the adventure bonus to base hit of the poison land and the totem-03 map.
//
// The contract keeps skill objects of its own, built from the signed skills'
// id and stored value: the signed pet leaves the bag (and may later be fused
// away or sold), so its own skill objects are never what the centre holds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class VSkillData;

class MapTot03Effect {
public:
    MapTot03Effect() = delete;
    using Effects = std::vector<std::shared_ptr<VSkillData>>;

    // Added to every fighter's base hit at the start of a fight there; 0
    // after each opening.
    static inline rt::PerSave<ValueHelp> adv_hit{0};

    // The saved list holds two codes an effect (the skill id, the packed
    // value), three effects at most: entries past the sixth are left out,
    // and so is a pair of which a code cannot be read.
    static constexpr size_t MAX_SAVED = 6;

    // Loads the open save's effects and equips them (the load sequence).
    static void globalInit();
    // Replaces the contract: the old effects are unequipped and released,
    // copies of the given ones are equipped and saved.
    static void changeEfts(const Effects& effects);
    // Copies of the effects, made before their role lets them go (a role
    // leaving the game returns its skills to the pool while still holding
    // them), for changeToOwn.
    static Effects copies(const Effects& effects);
    // Replaces the contract with effects already the contract's own.
    static void changeToOwn(Effects own);
    // Attribute id -> net amount that a change to these effects would demand
    // and the player's base cannot give; nothing when every demand is met.
    static std::optional<std::map<int32_t, int32_t>> getPreChangeEftsAttrs(const Effects& effects);
    // The contract effects; null before any were loaded or signed.
    static const Effects* getEf();
    // A stand-alone copy of an age-effect skill (same id, level and
    // requirement); null for anything else.
    static std::shared_ptr<VSkillData> copyEffect(const std::shared_ptr<VSkillData>& skill);

private:
    static void unequipAll();
    static inline rt::PerSave<std::shared_ptr<Effects>> _efts;
};

}  // namespace tw
