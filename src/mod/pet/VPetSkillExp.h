// STAND-IN for a pet's skill-experience record: keeps the stored form so that
// loading and saving a pet loses nothing. Replaced by the record of the pets.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class VPetSkillExp {
public:
    explicit VPetSkillExp(rt::Value stored) : _stored(std::move(stored)) {}
    virtual ~VPetSkillExp() = default;
    // The form written to the pet row's "ext"."skillexp".
    virtual rt::Value cache_obj() const { return _stored; }

private:
    rt::Value _stored;
};

}  // namespace tw
