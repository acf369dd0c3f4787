#include "mod/advanture/map/MapLadderPets.h"

#include <algorithm>
#include <cmath>

#include "mod/conf/CPetEgg.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "utl/DropRand.h"

namespace tw {

MapLadderPets::Service& MapLadderPets::get() {
    static Service standIn;
    return service ? *service : standIn;
}

bool MapLadderPets::Service::petsBagAval() {
    const double age = Global::player ? Global::player->age() : 0;
    int32_t cap = rt::toInt32(5.0 + ExtGlobal::ex_bag_pet() + PlayerSet::PET_BAG_LVL() + PlayerSet::PET_BAG_ZLVL() +
                              age / 10);
    if (ExtGlobal::force_new_pet.ref()) cap = rt::imul32(cap, 2);
    return static_cast<int64_t>(PetsBag::pets.ref().size()) < cap;
}

int32_t MapLadderPets::Service::createEggColor(int32_t low, int32_t high) {
    return std::min(DropRand::getCIdxRand2(low, high - low), 5);
}

std::shared_ptr<VPetEgg> MapLadderPets::Service::createEgg(int32_t id, int32_t colour, int32_t lvl, int32_t exp) {
    if (colour < 2 || !CPetEgg::pet_egg().count(id)) return nullptr;
    auto egg = std::make_shared<StandInEgg>();
    egg->eggid = id;
    egg->color = std::min(colour, 5);
    egg->lvl = lvl;
    egg->exp = exp;
    return egg;
}

int32_t MapLadderPets::Service::eggExp(const VPetEgg& egg) {
    const auto* e = dynamic_cast<const StandInEgg*>(&egg);
    return e ? e->exp : 0;
}

void MapLadderPets::Service::setEggExp(VPetEgg& egg, int32_t exp) {
    if (auto* e = dynamic_cast<StandInEgg*>(&egg)) e->exp = exp;
}

void MapLadderPets::Service::setGSkill(VPetEgg& egg, int32_t lvl) {
    auto* e = dynamic_cast<StandInEgg*>(&egg);
    if (!e || lvl > 15) return;
    e->gIdx = rt::shl32(lvl, 3) | (e->gIdx & 7);
}

void MapLadderPets::Service::saveEgg(VPetEgg&) {}

void MapLadderPets::Service::createStonePet(const rt::Value&, bool, int32_t) {}

}  // namespace tw
