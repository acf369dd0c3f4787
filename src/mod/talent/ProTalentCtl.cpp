/*
 * Holds VProTalent objects in _data, by role and then by profession, and decides which of them may
 * act. Loading keeps every talent paused until the equipped count has been checked, then wakes the
 * current profession's list. Most later calls go through getRoleTalent(), so they see that one
 * list and no other profession's. Levelling has two halves: levelUp() checks and asks, and
 * confirmLevelUp() checks again and pays when the alert is answered. The talents themselves add
 * and remove their effects; this class saves them after a change.
 */
#include "mod/talent/ProTalentCtl.h"

#include <algorithm>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProTalent.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/DBValueHelp.h"

namespace tw {

// While the constructor runs, the call to init() reaches this class's version even if a subclass
// overrides it.
ProTalentCtl::ProTalentCtl() { init(); }
ProTalentCtl::~ProTalentCtl() = default;

std::shared_ptr<BaseUserRole> ProTalentCtl::getRoleById(int32_t) const { return Global::player.ref(); }

// Null when the role has no entry, when there is no player or profession, or when that profession
// has no list. Lookups use find(), so asking never creates an empty entry. The pointer leads into
// _data and stays good while other lists are added.
ProTalentCtl::TalentList* ProTalentCtl::getRoleTalent(int32_t roleId) {
    auto entry = _data.find(roleId);
    if (entry == _data.end()) return nullptr;
    auto role = getRoleById(roleId);
    if (!role || !role->profession) return nullptr;
    auto list = entry->second.lists.find(role->profession->type);
    return list == entry->second.lists.end() ? nullptr : &list->second;
}

// ---- loading and registering ---------------------------------------------------

void ProTalentCtl::init() {
    rt::Value rows = GameDb::talent ? GameDb::talent->selectItemsArr() : rt::Value();
    if (rows.isArray()) {
        for (size_t i = 0; i < rows.length(); ++i) {
            const rt::Value& row = rows[i];
            auto t = std::make_shared<VProTalent>();
            t->id(row["id"].toInt32());
            t->init(row["tId"].toInt32());
            // A saved level never passes the top one (nor goes below 0).
            t->lvl(std::clamp(DBValueHelp::decodeInt(row["lvl"], CDbExt::DMASK_PRO), 0, CProTalent::MAX_LVL));
            const double l = t->lvl();
            // Levels 2 and 3 give 8 + 27 = 35. Rows are summed before addNewTalent() can refuse
            // them as duplicates.
            sumlvl = rt::toInt32(l * l * l + sumlvl);
            // Must come before active() below, or effects would be sent during loading, before the
            // number of equipped talents is known.
            t->setPause(true);
            // Also sets the owner, without which active() does nothing. A talent refused here has
            // no owner, so it stays unequipped and is dropped with this pass of the loop.
            addNewTalent(t, row["roleId"].toInt32(), true);
            // Paused: this only marks it equipped.
            if (DBValueHelp::decodeInt(row["equiped"], CDbExt::DMASK_PRO) != 0) t->active();
        }
    }
    // Runs while all are still paused: if too many are marked as equipped, the marks go before any
    // effect has been sent.
    _checkRoleTalentNum(0);
    // Only the current profession's talents wake up; those of other professions stay paused with
    // their equipped marks intact.
    if (Global::player) pauseTalent(Global::player->id(), false);
}

void ProTalentCtl::addNewTalent(const std::shared_ptr<VProTalent>& talent, int32_t roleId, bool fromLoad) {
    if (!talent) return;
    RoleEntry& entry = _data[roleId];
    auto role = getRoleById(roleId);
    if (!role || !role->profession) return;
    // Filed under the talent's own profession, not the role's current one, so that loading can
    // fill the lists of several professions.
    TalentList& list = entry.lists[talent->getProType()];
    if (std::find(list.begin(), list.end(), talent) != list.end()) return;
    // The ids are tracked per role across all professions, so one talent id can exist only once
    // for a role.
    if (entry.a.count(talent->talent_id())) {
        // A second talent of the same id is not kept, nor its row.
        if (talent->id() != 0 && GameDb::talent) GameDb::talent->deleteObj(rt::Value(talent));
        return;
    }
    entry.a[talent->talent_id()] = 1;
    list.push_back(talent);
    talent->owner = role;
    // A loaded talent already has its row; inserting it again would duplicate it in the save.
    if (!fromLoad) {
        _sortTalent(talent);
        if (GameDb::talent) GameDb::talent->insertObj(rt::Value(talent));
    }
}

void ProTalentCtl::createNewTalentByArray(const std::vector<int32_t>& ids) {
    // An id the role already has is turned away by addNewTalent(), so a repeated list creates
    // nothing new.
    for (int32_t id : ids) {
        auto t = std::make_shared<VProTalent>();
        t->init(id);
        addNewTalent(t, 0, false);
    }
}

void ProTalentCtl::reinitTalent(int32_t roleId) {
    auto role = getRoleById(roleId);
    if (!role || !role->profession) return;
    auto init = CProTalent::getProInit(role->profession->type);
    TalentList* list = getRoleTalent(roleId);
    // Only tops up a list that exists but is too short. With 4 configured ids and 3 talents, the
    // loop creates the missing one; with 4 talents nothing is done.
    if (!init || !list || list->size() >= init->size()) return;
    const RoleEntry& entry = _data[roleId];
    for (int32_t id : *init) {
        auto marked = entry.a.find(id);
        // addNewTalent() marks each id as it goes in, so an id listed twice in the configuration
        // is also created once.
        if (marked != entry.a.end() && marked->second == 1) continue;
        auto t = std::make_shared<VProTalent>();
        t->init(id);
        addNewTalent(t, 0, false);
    }
}

// ---- equipping and pausing ---------------------------------------------------------

int32_t ProTalentCtl::_getRoleTalentEquipedNum(int32_t roleId) {
    TalentList* list = getRoleTalent(roleId);
    if (!list) return 0;
    return static_cast<int32_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return t->equiped() == 1; }));
}

void ProTalentCtl::_checkRoleTalentNum(int32_t roleId) {
    TalentList* list = getRoleTalent(roleId);
    // Too many equipped means all are taken off, not just the surplus: with 3 marked and a limit
    // of 2, none stays equipped and the player chooses anew.
    if (!list || _getRoleTalentEquipedNum(roleId) <= CProTalent::MAX_EQUIPED_NUM) return;
    for (auto& t : *list) {
        t->deactive();
        t->save();
    }
}

void ProTalentCtl::changeTalent(const std::shared_ptr<VProTalent>& talent, bool equip) {
    if (!talent) return;
    // Level 0 has no effects to give, so the talent cannot be switched at all, in either
    // direction.
    if (talent->lvl() == 0) {
        Pop::pop("天赋至少需要1级才能激活");
        return;
    }
    if (equip) {
        if (talent->equiped() == 1) return;
        // The talent itself is not equipped here, so the count is of the others: 0 or 1 lets it
        // in, 2 refuses.
        if (_getRoleTalentEquipedNum(talent->role_id()) > 1) {
            Pop::pop("最多可以激活2个天赋");
            return;
        }
        talent->active();
    } else {
        if (talent->equiped() == 0) return;
        talent->deactive();
    }
    _sortTalent(talent);
    // Saved after the switch, since the row carries the equipped mark. Requests that change
    // nothing have returned before this.
    talent->save();
}

void ProTalentCtl::pauseTalent(int32_t roleId, bool pause) {
    // Reaches only the list of the profession the player has at this moment. On a change of
    // profession the old list must be paused before the switch and the new one woken after it.
    if (TalentList* list = getRoleTalent(roleId))
        for (auto& t : *list) t->setPause(pause);
}

void ProTalentCtl::clearTalents(int32_t roleId) {
    TalentList* list = getRoleTalent(roleId);
    if (!list) return;
    // Each talent is shut down before the list lets go of it: this withdraws its effects and
    // clears its owner, so a pointer held elsewhere cannot activate it later.
    for (auto& t : *list) t->shutDown();
    list->clear();
}

// ---- levelling ---------------------------------------------------------------------

int32_t ProTalentCtl::_getUpgradeItemNum(int32_t lvl, int32_t talentId) const {
    const auto& rec = CProTalent::getConfig(talentId);
    const double h = rec.mult ? static_cast<double>(CCV::INT_5) * *rec.mult : CCV::INT_5;
    const double l = lvl;
    // From level 2 without a multiplier the cost is 5 x (8 + 1) = 45. The cut comes last: a
    // multiplier of 1.5 at level 1 gives 7.5 x 2 = 15, where cutting 7.5 first would give 14.
    return rt::toInt32(h * (l * l * l + CCV::INT_1));
}

void ProTalentCtl::levelUp(const std::shared_ptr<VProTalent>& talent) {
    if (!talent) return;
    if (talent->lvl() >= CProTalent::MAX_LVL) {
        Pop::pop("已经达到最高级别");
        return;
    }
    const ItemObject* item = talent->getUpgradeItem();
    const int32_t n = _getUpgradeItemNum(talent->lvl(), talent->talent_id());
    // The next level needs configured effects; without them the talent would rise to a level that
    // gives nothing.
    if (!CProTalent::getProtalentEft(talent->talent_id(), talent->lvl() + 1, false)) {
        Pop::pop("数据暂未开放");
        return;
    }
    // Looks ahead only, so that no offer is made that cannot be paid. The items are taken after
    // the answer.
    if (!Material::preCheckComsumable(item, n)) return;
    const std::string tpl = "提升该天赋需要消耗【{0}】x{1}";
    const std::string name = CItem::getName(item);
    std::string text = langFormat(tpl, name, n);
    // The alert may outlive the talent (a slot switch): held weakly.
    std::weak_ptr<VProTalent> weak = talent;
    // Remembered so that two open alerts cannot both count: once the first has raised the level,
    // the second no longer matches.
    const int32_t offered = talent->lvl();
    // The controller is held weakly too, since an alert left open must not keep an earlier save's
    // talents alive.
    std::weak_ptr<ProTalentCtl> self = std::static_pointer_cast<ProTalentCtl>(weak_from_this().lock());
    GameUi::showAlert(text, [weak, self, offered] {
        auto t = weak.lock();
        auto ctl = self.lock();
        if (!t || !ctl) {
            Pop::pop(BaseProfession::TEXT_STALE_OFFER);
            return;
        }
        ctl->confirmLevelUp(t, offered);
    });
}

bool ProTalentCtl::registered(const VProTalent* talent) {
    // Compares object identity, not ids: after a reload an equal talent may exist, but the old
    // object must no longer be levelled. All professions are searched, not only the current one.
    for (auto& [roleId, entry] : _data)
        for (auto& [pro, list] : entry.lists)
            for (auto& t : list)
                if (t.get() == talent) return true;
    return false;
}

void ProTalentCtl::confirmLevelUp(const std::shared_ptr<VProTalent>& talent, int32_t offeredLvl) {
    // Checked again before anything is taken: the same level as offered,
    // still below the top and still one of this save's talents.
    if (talent->lvl() != offeredLvl || talent->lvl() >= CProTalent::MAX_LVL || talent->owner.expired() ||
        !registered(talent.get()) || !CProTalent::getProtalentEft(talent->talent_id(), talent->lvl() + 1, false)) {
        Pop::pop(BaseProfession::TEXT_STALE_OFFER);
        return;
    }
    // Worked out again from the unchanged level, so it equals the amount shown in the alert.
    const int32_t n = _getUpgradeItemNum(talent->lvl(), talent->talent_id());
    if (!Material::checkComsumable(talent->getUpgradeItem(), n)) return;
    const int32_t was = talent->equiped();
    // Must happen before the level changes. The effects are looked up by the current level, so
    // raising it first would withdraw the new level's effects and leave the old ones in place.
    talent->deactive();
    talent->lvl(talent->lvl() + 1);
    // An equipped talent goes back on. One that was off is equipped as well if a place is free;
    // with two others equipped it only gains the level.
    if (was != 0 || _getRoleTalentEquipedNum(talent->role_id()) < CProTalent::MAX_EQUIPED_NUM) {
        talent->active();
        _sortTalent(talent);
    }
    Pop::pop("职业潜能提升");
    // After active(), so that the new level and the final equipped mark go into the row together.
    talent->save();
    if (inst) DgBindingUtils::propertyChanged(inst.get(), "showData");
}

const DgProperty* ProTalentCtl::findProperty(std::string_view name) const {
    // Built on the first call and shared by all instances; names it does not know go on to the
    // base class.
    static const DgPropertyTable<ProTalentCtl> table = [] {
        DgPropertyTable<ProTalentCtl> t;
        t.add("showData", [](const ProTalentCtl& c) { return rt::Value(c.showData); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgVo::findProperty(name);
}

}  // namespace tw
