// STAND-IN for the pet bag: builds the pets of the bag from the save's rows
// and removes a pet (with its row). Capacity, storage, sorting and the bag's
// bindings come with the pet bag of the pets subsystem.
#pragma once

#include <memory>
#include <vector>

#include "rt/core/SaveState.h"
#include "rt/core/Value.h"

namespace tw {

class Pet;

class PetsBag {
public:
    PetsBag() = delete;

    // The open save's bag.
    static inline rt::PerSave<std::vector<std::shared_ptr<Pet>>> pets;

    // The pets of the rows, placed where their rows say.
    static void init(const rt::Value& rows);
    // Takes the pet out of the bag (deleting its row when asked) and shuts it
    // down; false when it is not in the bag.
    static bool removePet(const std::shared_ptr<Pet>& pet, bool deleteRow);
};

}  // namespace tw
