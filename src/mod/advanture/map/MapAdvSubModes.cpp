/*
 * Gives each kind of map its own enemy draw, cure rule and reward on top of the shared map base.
 * Most draws go straight to the base's enemy draw; the tiger map may put a boss in a position
 * first, and incident maps add skills to the drawn monster. The endings shown here pay the
 * ordinary reward after a win and return true whatever the result. The tiger map also carries
 * _boss from its draw to its ending, where it must be cleared.
 */
#include "mod/advanture/map/MapAdvSubModes.h"

#include <algorithm>

#include "mod/advanture/map/MapMst.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CItem.h"
#include "mod/core/ExtGlobal.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

// ---- normal ------------------------------------------------------------------

std::shared_ptr<BaseRole> MapAdvSubNor::getEnermy(int32_t i) { return _getEnemyUnit(i); }

bool MapAdvSubNor::endFight(bool win, const AdvFightInfo& info) {
    MapAdvBSubBase::endFight(win, info);
    if (win) _dropNor();
    return true;
}

// ---- mid ---------------------------------------------------------------------

MapAdvSubMid::MapAdvSubMid() : _heal_plug(std::make_unique<HealRolePlug>()) {}

std::shared_ptr<BaseRole> MapAdvSubMid::getEnermy(int32_t i) { return _getEnemyUnit(i); }

bool MapAdvSubMid::endFight(bool win, const AdvFightInfo& info) {
    MapAdvBSubBase::endFight(win, info);
    if (win) _dropNor();
    return true;
}

void MapAdvSubMid::startMap(const CMap::MapObj* map) {
    MapAdvBSubBase::startMap(map);
    _heal_plug->reset();
    _add_lvl2.v(20);
}

bool MapAdvSubMid::enable_auto_cure() {
    // Only an owed full heal cures here, and asking spends it.
    if (!_heal_plug->force_heal()) return false;
    _heal_plug->force_heal(false);
    return true;
}

bool MapAdvSubMid::waiting() {
    // An owed heal does not hold the adventure back: it is left for enable_auto_cure() to spend.
    // Otherwise the adventure waits while checkHeal() returns more than 0.
    if (_heal_plug->force_heal()) return false;
    return _heal_plug->checkHeal(&getMyTeam(), true) > 0;
}

// ---- land-05 -----------------------------------------------------------------

MapAdvSubLand05::MapAdvSubLand05() { _add_lvl2.v(20); }

// Draws by the second rules, where level 1 monsters do not require the player to be above the
// map's level.
std::shared_ptr<BaseRole> MapAdvSubLand05::getEnermy(int32_t i) { return _getEnemyUnitX(i); }

// ---- white tiger ---------------------------------------------------------------

std::shared_ptr<MapMst> MapAdvSubTiger::checkBoss() {
    // At most one boss per fight; endFight() opens the way for the next.
    if (_boss != 0) return nullptr;
    const int32_t a = rt::toInt32(rt::random() * 100);
    // a runs from 0 to 99, so a rate of 5 lets 95 to 99 through, five chances in a hundred, and a
    // rate of 0 none. Each position rolls until a boss has appeared.
    if (ExtGlobal::ex_white_rate() < 100 - a) return nullptr;
    const int32_t age = _player() ? _player()->age() : 0;
    // The cap holds for level, strength and skill level, while hit points and defence below grow
    // with the full age. Age 50 gives level 210, strength 1.2 and a quarter more hit points.
    const int32_t g = std::min(age, 100);
    std::shared_ptr<MapMst> boss = MapMst::getNewInst(rt::toInt32(g * 2.0 + 110), BOSS_MID, 7, 0.7 + g / 100.0, 0, false);
    if (!boss) return nullptr;
    boss->hp(rt::toInt32(boss->hp() * (age / 200.0 + 1)));
    boss->def(rt::toInt32(boss->def() * (age / 300.0 + 1)));
    if (age >= 6) {
        // At age 50 this gives 3 to 12.
        const int32_t skillLvl = rt::toInt32(3 + g * rt::random() * 0.2);
        // The healing skill joins once its class is built.
        if (VSkillData::classState(4) == VSkillData::ClassState::Built)
            boss->addSkill(VSkillData::getMstSkill(4, skillLvl));
        boss->mp(1000);
    }
    // Level 110 gives 6000, level 210 gives 16000.
    boss->win_exp = rt::toInt32(boss->lvl() * 100.0 - 5000);
    // Counted only once the boss exists, so a failed creation leaves the next position free to
    // roll.
    ++_boss;
    return boss;
}

std::shared_ptr<BaseRole> MapAdvSubTiger::getEnermy(int32_t i) {
    if (std::shared_ptr<MapMst> b = checkBoss()) return b;
    return _getEnemyUnit(i);
}

bool MapAdvSubTiger::endFight(bool win, const AdvFightInfo& info) {
    MapAdvBSubBase::endFight(win, info);
    if (win) {
        // Half of the wins over a boss pay the extra items.
        if (_boss > 0 && rt::random() * 100 < 50) {
            const int32_t age = _player() ? _player()->age() : 0;
            // Age 0 gives 1 to 3 items, age 50 gives 1 to 13.
            const int32_t n = rt::toInt32(rt::random() * (age / 5.0 + 3) + 1);
            // The limit is for the messages only; the items are still paid after it is reached.
            if (_pop_boss_times < MAX_TOASTS) {
                ++_pop_boss_times;
                Pop::pop("消灭白虎\n获得职业进阶符 x" + rt::numberToString(n));
            }
            if (_map_obj) {
                DropMapRef ref = DropMapRef::of(*_map_obj);
                _drop_plug()->_dropItems(CItem::ITEM_PROFESSION_UPGRADE, &ref, n);
            }
        }
        _dropNor();
    }
    // Cleared after a loss as well; otherwise checkBoss() would return null from then on.
    _boss = 0;
    return true;
}

// ---- incident event maps ---------------------------------------------------------

std::shared_ptr<BaseRole> MapIncidentAdvSubNor::getEnermy(int32_t i) {
    std::shared_ptr<MapMst> m = _getEnemyUnit(i);
    if (m && _map_obj && _map_obj->ext) {
        const CMap::MapExt& e = *_map_obj->ext;
        // The map's own skill set is laid over the ordinary draw, its levels raised by sklvl, or
        // by 0 when the map gives none.
        if (e.sk) _addSkillArr(m.get(), CBossSkill::common_skill(*e.sk), e.sklvl.value_or(0));
    }
    return m;
}

bool MapIncidentAdvSubNor::endFight(bool win, const AdvFightInfo& info) {
    MapAdvBSubBase::endFight(win, info);
    if (win) _dropNor();
    return true;
}

}  // namespace tw
