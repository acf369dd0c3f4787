// Equipment skills that change counters the experience and drop code reads
// later: the pet experience bonus (5004), double drops with the experience
// plug (5005, 5007) and the newcomer's smaller level-up requirement (5002,
// 5003). Each acts for the player only, adds its amount once and takes it off
// when shut down.
#pragma once

#include <cstdint>
#include <string>

#include "mod/base/VSkillData.h"
#include "utl/ValueHelp.h"

namespace tw {

class SNorPetExp : public VSkillData {
public:
    SNorPetExp();
    bool _actived = false;

    virtual int32_t value() const;
    using VSkillData::lvl;
    // Keeps the amount in step while on.
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorPetExp"; }
};

class SNorExpDropItem : public VSkillData {
public:
    SNorExpDropItem();
    bool _actived = false;

    virtual void _activeFun();
    virtual void _deactiveFun();
    using VSkillData::lvl;
    // At most 15; keeps the amount in step while on.
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorExpDropItem"; }

private:
    int32_t amount() const;
};

class SNorNewManExp : public VSkillData {
public:
    SNorNewManExp();
    ValueHelp _acnum{0};

    virtual int32_t getValue() const;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorNewManExp"; }
};

class SNorNewManExp2 : public SNorNewManExp {
public:
    int32_t getValue() const override;
    std::string des() const override;
    std::string className() const override { return "SNorNewManExp2"; }
};

}  // namespace tw
