// STAND-IN for the pet skill centre: the learned and armed skills stay in
// their stored form on the pet (and are written back unchanged); no skill
// objects are built yet. Replaced by the skill centre of the pets.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class Pet;

class PetSkillCenter {
public:
    PetSkillCenter() = delete;
    static void createSkillByCache(Pet*) {}
};

}  // namespace tw
