// Growth caps of a pet's attributes: the species' per-level value plus a step
// per quality colour, and whether a pet has reached them all.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class Pet;

class PetUtl {
public:
    PetUtl() = delete;
    // Growth cap of the attribute for that colour; 0 without pet or species.
    static int32_t getAttrMax(const Pet* pet, const std::string& name, int32_t color);
    // The cap from the species' extra numbers; 0 without species or step.
    static int32_t getAttrMaxByMid(int32_t mid, const std::string& name, int32_t color);
    // Every growth value ("atk", "def", "dex", "hp") exactly at its cap for
    // the pet's own colour.
    static bool checkFullGrowth(const Pet* pet);
    // The growth grade (0 to 5): the most colour steps any of "atk", "def",
    // "dex", "hp" stands above the species' own growth.
    static int32_t growthGrade(const Pet* pet);
};

}  // namespace tw
