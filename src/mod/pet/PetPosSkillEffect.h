// Switches on and off the position skills of the pets in the party's places
// (1, 3, 7 the fighting places, 2 ridden): per place the pet that holds it
// and the skills switched on for it. Nothing of it is saved: the effects come
// back as the loaded pets are put into their places.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tw {

class Pet;
class VSkillData;

class PetPosSkillEffect {
public:
    PetPosSkillEffect();
    virtual ~PetPosSkillEffect() = default;

    // Registers the pet at its place and switches on its skills with the
    // place's marker that are not on yet. False for no pet, a place without
    // a marker, or a place another pet holds.
    virtual bool changePetPos(Pet* pet);
    // Switches off every skill switched on for the pet's place and frees it.
    virtual void clearPetPosEft(Pet* pet);

    using Marker = bool (*)(const VSkillData*);
    // place -> skills switched on there
    std::map<int32_t, std::vector<std::shared_ptr<VSkillData>>> _actived_data;
    // place -> the pet registered there (identity only; null when none)
    std::map<int32_t, Pet*> _actived_pets;
    // place -> its marker test
    std::map<int32_t, Marker> _pos_io;
};

}  // namespace tw
