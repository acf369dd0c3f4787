// STAND-IN for a pet's talent record: keeps the stored form so that loading
// and saving a pet loses nothing; applies no attributes yet. Replaced by the
// talent record of the pets.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class Pet;

class VPetTalent {
public:
    explicit VPetTalent(rt::Value stored) : _stored(std::move(stored)) {}
    virtual ~VPetTalent() = default;
    // Withdraws / applies the talent's attributes on the pet.
    virtual void clearAttr(Pet*, int) {}
    virtual void activeAttr(Pet*, int) {}
    virtual void shutDown() {}
    // The form written to the pet row's "ext"."talent".
    virtual rt::Value cache_obj() const { return _stored; }

private:
    rt::Value _stored;
};

}  // namespace tw
