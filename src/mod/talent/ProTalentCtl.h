// The profession talents of the open save: loads them, creates a
// profession's set when it is advanced, equips (two at most), levels them
// with the profession's talent item, pauses those of the professions that
// are not the current one, and drops them when their character goes.
// Everything is keyed by role id; only the player (id 0) has talents.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "dragon/binding/DgVo.h"
#include "mod/talent/VProTalent.h"
#include "rt/core/SaveState.h"

namespace tw {

class BaseUserRole;

class ProTalentCtl : public DgVo {
public:
    using TalentList = std::vector<std::shared_ptr<VProTalent>>;

    // Loads every saved talent (the load sequence makes one per save).
    ProTalentCtl();
    ~ProTalentCtl() override;

    // The open save's.
    static inline rt::PerSave<std::shared_ptr<ProTalentCtl>> inst;

    // Announced to make the talent screen refresh.
    int32_t showData = 0;
    // The sum of the cubes of the levels read while loading.
    int32_t sumlvl = 0;

    // One role's talents: the ids it has ("a") and the list of each
    // profession code.
    struct RoleEntry {
        std::map<int32_t, int32_t> a;
        std::map<int32_t, TalentList> lists;
    };
    std::map<int32_t, RoleEntry> _data;

    virtual void init();
    virtual void createNewTalentByArray(const std::vector<int32_t>& ids);
    virtual void changeTalent(const std::shared_ptr<VProTalent>& talent, bool equip);
    virtual void pauseTalent(int32_t roleId, bool pause);
    // Shuts down and drops every talent of the role's current profession.
    virtual void clearTalents(int32_t roleId);
    virtual void levelUp(const std::shared_ptr<VProTalent>& talent);
    virtual void addNewTalent(const std::shared_ptr<VProTalent>& talent, int32_t roleId, bool fromLoad);
    // Always the player, whatever the id.
    virtual std::shared_ptr<BaseUserRole> getRoleById(int32_t roleId) const;
    // The talents of the player's current profession for the role, or null.
    virtual TalentList* getRoleTalent(int32_t roleId);
    virtual void reinitTalent(int32_t roleId);
    virtual void _checkRoleTalentNum(int32_t roleId);
    virtual int32_t _getRoleTalentEquipedNum(int32_t roleId);
    virtual void _sortTalent(const std::shared_ptr<VProTalent>& talent) { (void)talent; }
    virtual int32_t _getUpgradeItemNum(int32_t lvl, int32_t talentId) const;

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "ProTalentCtl"; }

private:
    // The level-up confirmed in the alert: refused when the talent is no
    // longer at the level offered or no longer registered, else paid.
    void confirmLevelUp(const std::shared_ptr<VProTalent>& talent, int32_t offeredLvl);
    bool registered(const VProTalent* talent);
};

}  // namespace tw
