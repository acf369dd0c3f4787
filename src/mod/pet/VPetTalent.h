// STAND-IN for a pet's talent record: keeps the stored form so that loading
// and saving a pet loses nothing; applies no attributes yet. Replaced by the
// talent record of the pets.
#pragma once

#include <cstdint>

#include "rt/core/Value.h"

namespace tw {

class BaseUserRole;
class Pet;

class VPetTalent {
public:
    explicit VPetTalent(rt::Value stored) : _stored(std::move(stored)) {}
    virtual ~VPetTalent() = default;
    // Withdraws / applies the talent's attributes on the pet.
    virtual void clearAttr(Pet*, int) {}
    virtual void activeAttr(Pet*, int) {}
    virtual void shutDown() {}
    // The talent's experience and level (none yet: 0).
    virtual int32_t talent_exp() const { return 0; }
    virtual int32_t lvl() const { return 0; }
    // Adds n points of one of the four point kinds (none kept yet).
    virtual void changePoint(BaseUserRole*, int32_t /*kind*/, int32_t /*n*/) {}
    // The form written to the pet row's "ext"."talent".
    virtual rt::Value cache_obj() const { return _stored; }

private:
    rt::Value _stored;
};

}  // namespace tw
