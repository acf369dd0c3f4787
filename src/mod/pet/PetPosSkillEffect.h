// STAND-IN for the pets' position skills: records which pet holds which place.
// The position skills themselves come with the pets.
#pragma once

#include <cstdint>
#include <map>

namespace tw {

class Pet;

class PetPosSkillEffect {
public:
    virtual ~PetPosSkillEffect() = default;
    // Applies the pet's position skills for its current place and records it
    // as that place's holder.
    virtual bool changePetPos(Pet* pet);
    // Withdraws them.
    virtual void clearPetPosEft(Pet* pet);

    std::map<int32_t, Pet*> holders;
};

}  // namespace tw
