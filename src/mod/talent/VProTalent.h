// One profession talent of a character: its level (0 to 10), whether it is
// equipped and whether it is paused (its profession is not the current one).
// While equipped, not paused and owned, the effect list of its level is
// switched on in the attribute effect centre; a level change is done as
// deactive, change, active, so the list taken off is the one put on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/XGameDbTalent.h"
#include "dragon/binding/DgVo.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseUserRole;
class ItemObject;
struct AttrEft;

class VProTalent : public DgVo, public TalentSaveSource {
public:
    VProTalent() = default;

    bool _paused = false;
    bool _actived = false;
    // The character the effects go to; set on registering, cleared by shutDown.
    std::weak_ptr<BaseUserRole> owner;
    ValueHelp _lvl{0};
    ValueHelp _id{0};  // the row id; 0 until inserted
    ValueHelp _role_id{0};
    ValueHelp _talent_id{0};
    ValueHelp _equiped{0};

    virtual int32_t id() const { return _id.v(); }
    virtual void id(int32_t v) { _id.v(v); }
    virtual int32_t lvl() const { return _lvl.v(); }
    virtual void lvl(int32_t v) { _lvl.v(v); }
    virtual int32_t role_id() const { return _role_id.v(); }
    virtual void role_id(int32_t v) { _role_id.v(v); }
    virtual int32_t talent_id() const { return _talent_id.v(); }
    virtual void talent_id(int32_t v) { _talent_id.v(v); }
    virtual int32_t equiped() const { return _equiped.v(); }
    virtual void equiped(int32_t v) { _equiped.v(v); }
    virtual int32_t getProType() const;
    // The effects of the current level; null at level 0 unless flag.
    virtual const std::vector<AttrEft>* getEft(bool flag) const;
    virtual std::string getName() const;
    virtual const ItemObject* getUpgradeItem() const;
    virtual void init(int32_t talentId);
    virtual void active();
    virtual void deactive();
    virtual void setPause(bool pause);
    virtual void save();
    virtual void shutDown();

    TalentSaveRow talentSaveRow() const override;
    void setSavedId(int32_t id) override { _id.v(id); }

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "VProTalent"; }

private:
    void sendEft(bool add);
};

}  // namespace tw
