// What the ladder maps (egg maps, poison land, totem-03 map) ask of the pets:
// room in the pet bag, a blueprint's colour draw and creation, a
// blueprint's experience and extra-skill level, and the goblin totem's
// crystal-stone pets. Every such call of the ladder maps goes through here,
// so the pet bag, the blueprint controller and the goblin totem are met in
// one place.
//
// The default service is the pet bag, the blueprint controller and the open
// save's goblin totem. A test installs a recording service.
#pragma once

#include <cstdint>
#include <memory>

#include "mod/pet/VPetEgg.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class MapLadderPets {
public:
    MapLadderPets() = delete;

    class Service {
    public:
        virtual ~Service() = default;
        // PetsBag.aval: the pet bag has room.
        virtual bool petsBagAval();
        // PetEggCtl.createEggColor: low plus a weighted draw, at most 5.
        virtual int32_t createEggColor(int32_t low, int32_t high);
        // PetEggCtl.createEgg: a new blueprint in the pet bag, or null (colour
        // below 2, unknown kind).
        virtual std::shared_ptr<VPetEgg> createEgg(int32_t id, int32_t colour, int32_t lvl, int32_t exp);
        virtual int32_t eggExp(const VPetEgg& egg);
        virtual void setEggExp(VPetEgg& egg, int32_t exp);
        // VPetEgg.setGSkill: the extra-skill level (kept only up to 15).
        virtual void setGSkill(VPetEgg& egg, int32_t lvl);
        // VPetEgg.save.
        virtual void saveEgg(VPetEgg& egg);
        // MapTotem03.inst.createStonePet: records are {"stype", "lv"} objects.
        virtual void createStonePet(const rt::Value& records, bool flag, int32_t quality);
    };
    // Null: the default service.
    static inline std::shared_ptr<Service> service;
    static Service& get();

    static void resetAll() { service.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

}  // namespace tw
