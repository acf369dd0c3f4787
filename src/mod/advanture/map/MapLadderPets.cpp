/*
 * Passes the ladder maps' pet requests on to the pet bag, the blueprint controller and the goblin
 * totem, mostly as one-line virtual calls that an installed service can override singly.
 */
#include "mod/advanture/map/MapLadderPets.h"

#include "mod/mapTotem/MapTotem03.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/player/PetsBag.h"

namespace tw {

// An installed service wins. The default has no fields of its own, so one static object serves
// every save.
MapLadderPets::Service& MapLadderPets::get() {
    static Service modules;
    return service ? *service : modules;
}

bool MapLadderPets::Service::petsBagAval() { return PetsBag::aval(); }

int32_t MapLadderPets::Service::createEggColor(int32_t low, int32_t high) {
    return PetEggCtl::createEggColor(low, high);
}

std::shared_ptr<VPetEgg> MapLadderPets::Service::createEgg(int32_t id, int32_t colour, int32_t lvl, int32_t exp) {
    return PetEggCtl::getInst().createEgg(id, colour, lvl, exp);
}

int32_t MapLadderPets::Service::eggExp(const VPetEgg& egg) { return egg.exp(); }

void MapLadderPets::Service::setEggExp(VPetEgg& egg, int32_t exp) { egg.exp(exp); }

void MapLadderPets::Service::setGSkill(VPetEgg& egg, int32_t lvl) { egg.setGSkill(lvl); }

void MapLadderPets::Service::saveEgg(VPetEgg& egg) { egg.save(); }

// Does nothing without a totem or when records is not an array; an empty array is still passed on.
// Entries keep the order of the records.
void MapLadderPets::Service::createStonePet(const rt::Value& records, bool flag, int32_t quality) {
    auto totem = MapTotem03::inst();
    if (!totem || !records.isArray()) return;
    std::vector<MapTotem03::StoneEntry> entries;
    for (size_t i = 0; i < records.length(); ++i)
        entries.push_back({records[i]["stype"].toInt32(), records[i]["lv"].toNumber()});
    totem->createStonePet(entries, flag, quality);
}

}  // namespace tw
