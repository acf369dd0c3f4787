// Riding skills (201 to 206): when their pet is mounted they raise the
// player's riding shares or switch on an extra-global value through the
// player's rider effect, which the next mounting or dismounting resets.
#pragma once

#include <cstdint>
#include <string>

#include "mod/base/VSkillData.h"

namespace tw {

class SRiderLayz : public VSkillData {
public:
    SRiderLayz();

    // 206 first lowers a level above 7 to 7.
    virtual int32_t attr_type();
    virtual int32_t attr_value() const;

    // Acts only when the second argument is the player; always true.
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SRiderLayz"; }
};

}  // namespace tw
