/*
 * Switches a pet's skills on for the place it stands in and off when it leaves, matching each
 * skill against the marker interface of that place. changePetPos records the holder and the skills
 * it applied. clearPetPosEft finds the record by pet pointer, not by the pet's current out, so it
 * undoes what was applied even after the pet's place has changed.
 */
#include "mod/pet/PetPosSkillEffect.h"

#include <algorithm>

#include "iterface/iPosSki/IPosSkill.h"
#include "mod/base/VSkillData.h"
#include "mod/role/Pet.h"

namespace tw {

namespace {
template <class M>
bool petPosHasMarker(const VSkillData* s) {
    return dynamic_cast<const M*>(s) != nullptr;
}
}  // namespace

PetPosSkillEffect::PetPosSkillEffect() {
    _pos_io[1] = &petPosHasMarker<IPosASkill>;
    _pos_io[2] = &petPosHasMarker<IPosRiderSkill>;
    _pos_io[3] = &petPosHasMarker<IPosBSkill>;
    _pos_io[7] = &petPosHasMarker<IPosCSkill>;
}

bool PetPosSkillEffect::changePetPos(Pet* pet) {
    if (!pet) return false;
    const int32_t place = pet->out;
    auto io = _pos_io.find(place);
    if (io == _pos_io.end()) return false;
    Pet*& holder = _actived_pets[place];
    // Another pet keeps the place until clearPetPosEft frees it. The holder itself may come again:
    // skills already in the list are skipped, so an effect is not applied twice.
    if (holder && holder != pet) return false;
    auto& list = _actived_data[place];
    holder = pet;
    // A skill switched on may change the pet's list: work on a copy.
    const auto skills = pet->skills_nor;
    for (const auto& s : skills) {
        if (!s || !io->second(s.get())) continue;
        if (std::find(list.begin(), list.end(), s) != list.end()) continue;
        list.push_back(s);
        dynamic_cast<IPosSkill*>(s.get())->applyEft(pet, true);
    }
    return true;
}

void PetPosSkillEffect::clearPetPosEft(Pet* pet) {
    if (!pet) return;
    auto it = std::find_if(_actived_pets.begin(), _actived_pets.end(),
                           [pet](const auto& e) { return e.second == pet; });
    if (it == _actived_pets.end()) return;
    const int32_t place = it->first;
    auto data = _actived_data.find(place);
    if (data == _actived_data.end() || _pos_io.count(place) == 0) return;
    // Taken out first, so a skill switched off cannot find itself again.
    auto list = std::move(data->second);
    data->second.clear();
    it->second = nullptr;
    for (const auto& s : list) dynamic_cast<IPosSkill*>(s.get())->applyEft(pet, false);
}

}  // namespace tw
