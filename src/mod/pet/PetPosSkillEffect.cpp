// STAND-IN: see PetPosSkillEffect.h.
#include "mod/pet/PetPosSkillEffect.h"

#include "mod/role/Pet.h"

namespace tw {

bool PetPosSkillEffect::changePetPos(Pet* pet) {
    if (!pet) return false;
    holders[pet->out] = pet;
    return true;
}

void PetPosSkillEffect::clearPetPosEft(Pet* pet) {
    for (auto it = holders.begin(); it != holders.end();) {
        if (it->second == pet)
            it = holders.erase(it);
        else
            ++it;
    }
}

}  // namespace tw
