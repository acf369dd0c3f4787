// STAND-IN for the pet utilities: whether a pet's growth is at the species
// cap (the caps come with the pet modules; until then never).
#pragma once

namespace tw {

class Pet;

class PetUtl {
public:
    PetUtl() = delete;
    static bool checkFullGrowth(const Pet*) { return false; }
};

}  // namespace tw
