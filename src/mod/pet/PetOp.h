// Pet operations of the pet bag screen: the bag test, the screen refresh and
// the top-grade naming that every new pet goes through.
#pragma once

#include <string_view>

#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/Value.h"

namespace tw {

class Pet;

class PetOp : public DgPropertyHost {
public:
    // The one instance (lives as long as the program).
    static PetOp& inst();

    // The object being announced by petsbagUI; null at all other times.
    rt::Value petdata{nullptr};

    // True when the pet exists and its place is in the bag (below 100).
    static bool checkInBag(const Pet* pet);
    // Tells the pet bag screen (bound to "petdata") to show data again.
    void petsbagUI(const rt::Value& data);
    // Prefixes the name of a top-grade pet without a name of its own.
    static void autoRenamePetByGrowth(Pet* pet);

    const DgProperty* findProperty(std::string_view name) const override;
};

}  // namespace tw
