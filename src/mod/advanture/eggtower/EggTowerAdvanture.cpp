/*
 * Runs an endless tower in which one stored floor number decides the enemies, the title and the
 * drops. getEnermy takes a monster from the object pool and scales it to the floor; endFight gives
 * the floor's reward on a win and moves one floor up, or counts the loss. saodang replays the
 * drops of the lower floors without fighting. The floor is kept per save, written through
 * set_cur_level and read back by load, and screens bound to cur_level are told through the object
 * statics() returns.
 */
#include "mod/advanture/eggtower/EggTowerAdvanture.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgObjectPool.h"
#include "iterface/IValue.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/PlayerSet.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/player/Bag.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {
constexpr const char* kEggTowerMode = "egg tower";
}  // namespace

// ---- floor enemies ---------------------------------------------------------------

EggTourMst::EggTourMst() {
    rtype = 4;
    mid(MID);
}

// The pool can hand back a monster that has served before, so the role is reset first and its
// kind, attributes and skill are set again. The order matters: a reset after init would undo the
// work.
std::shared_ptr<EggTourMst> EggTourMst::getNewInst(int32_t lvl, int32_t pattern, int32_t) {
    std::shared_ptr<EggTourMst> m = DgObjectPool::getObject<EggTourMst>();
    m->initRole();
    m->mid(MID);
    m->f_eqp_skill_miss.v(70);
    m->init(lvl, GROWTH, pattern);
    if (auto s = VSkillData::getBossMstSkill(401, 10)) m->addSkill(s);
    const SoulPlug* souls = SoulPlug::inst();
    m->soul0(souls->setSoulValue(0, 0, 6) | souls->setSoulValue(0, 3, 4));
    return m;
}

void EggTourMst::init(int32_t L, const Growth& g, int32_t pattern) {
    _lvl.v(L);
    lvl(L);
    // Adds a bonus that steps up every ten levels. Level 105 gives 105 + 105 * 10 * 3 / 20 =
    // 262.5, and level 110 gives 110 + 110 * 11 * 3 / 20 = 291.5. std::trunc returns a double, so
    // the division by 20 keeps its fraction.
    const double scale = L + L * std::trunc(L / 10.0) * 3 / 20;
    convert(rt::Value::object({{"hp", scale * g.hp},
                               {"atk", scale * g.atk},
                               {"def", scale * g.def},
                               {"dex", scale * g.dex},
                               {"crit_size", 351},
                               {"crit_rate", 381},
                               {"crit_def", L * 3.0}}));
    const std::string prefix = creatNickName(pattern);
    // Takes off the 100 that getEnermy added to the floor, so a level 105 monster is named for
    // floor 5.
    nickname = prefix + rt::numberToString(L - 100.0) + "层";
    // After the name: the raise the name gives a prefixed monster's reward
    // does not count here.
    win_exp = 10;
    calculateCombat();
}

void EggTourMst::shutDown() {
    BaseMst::shutDown();
    // Must stay the last step, as the pool may give the object out again from here on.
    if (obj_cls) DgObjectPool::freeObject(*obj_cls, *this);
}

// ---- the mode ----------------------------------------------------------------------

DgStaticSide& EggTowerAdvanture::statics() {
    // Made on first use and never deleted, so its address stays valid for bindings until the
    // process ends.
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("cur_level", [] { return rt::Value(EggTowerAdvanture::cur_level()); });
        return s;
    }();
    return *side;
}

std::shared_ptr<BaseRole> EggTowerAdvanture::getEnermy(int32_t i) {
    return ModeGuard::run(
        kEggTowerMode,
        [&]() -> std::shared_ptr<BaseRole> {
            const int32_t F = cur_level();
            // Floor 5 gives level 105 and pattern 5; floor 16 gives level 116 and pattern 0, as
            // the patterns repeat every 16 floors.
            return EggTourMst::getNewInst(rt::add32(F, 100), F % 16, i);
        },
        std::shared_ptr<BaseRole>());
}

std::string EggTowerAdvanture::map_name() const { return "米娜幻境" + rt::numberToString(cur_level()) + "层"; }

bool EggTowerAdvanture::endFight(bool win, const AdvFightInfo& info) {
    ModeGuard::run(kEggTowerMode, [&] {
        if (win) {
            const int32_t floor = cur_level();
            Log::addLog("挑战幻境成功,通过: " + rt::numberToString(floor) + " 层");
            DgBindingUtils::propertyChanged(&statics(), "cur_level");
            GameEventCenter::inst().createEvent(
                VGameEvent::ETYPE_EGGTOWER_WIN,
                rt::Value::object({{"r", rt::Value(info.r ? info.r->v() : 0)},
                                   {"giveup", rt::Value(info.giveup)},
                                   {"lv", rt::Value(floor)}}));
            // getDrop reads the current floor itself, so it must run before the floor is raised,
            // or the reward would belong to the next one.
            getDrop();
            set_cur_level(rt::add32(floor, 1), true);
            return;
        }
        TowerAdvanture::countLoss(_failed.ref(), TEXT_TEN_FAILED);
    });
    // Each fight ends the round here, whether won, lost or broken off by an error.
    return true;
}

// With save false only the value in memory and the bindings change, which is what load needs for a
// number it has just read. The key passed to encodeInt must be the one load decodes with.
void EggTowerAdvanture::set_cur_level(int32_t lvl, bool save) {
    _cur_level.ref().v(lvl);
    if (save && GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::ADV_EGG_TOWER_LVL,
                                   DBValueHelp::encodeInt(lvl, CDbExt::ADV_EGG_TOWER_LVL));
    DgBindingUtils::propertyChanged(&statics(), "cur_level");
}

// Only every tenth floor gives an egg. Floor 30 passes trunc(2.6) = 2 as the upper colour argument
// and 3 as F / 10; floor 50 passes 3 and 5.
void EggTowerAdvanture::getDrop() {
    const int32_t F = cur_level();
    if (F % 10 != 0) return;
    PetEggCtl& eggs = PetEggCtl::getInst();
    const int32_t color = PetEggCtl::createEggColor(2, rt::toInt32(std::trunc(2 + F / 50.0)));
    eggs.createEgg(EGG_KIND, color, F / 10, 0);
}

void EggTowerAdvanture::dropEqp(int32_t towerLevel, int32_t floor, int32_t) {
    // About eight draws in ten end here, before the bag is looked at, so a full bag is reported
    // only after a lucky draw.
    if (rt::random() * 10 < 8) return;
    if (!Bag::avail()) {
        Bag::lostToFullBag();
        return;
    }
    // The skill level is drawn below a tenth of the floor, capped at 30: floor 250 gives 0 to 24,
    // floor 300 and up 0 to 29. A 0 means no piece, so floors below 20 never drop one.
    const double L = std::min(std::trunc(floor / 10.0), 30.0);
    const int32_t G = rt::toInt32(std::trunc(L * rt::random()));
    if (G < 1) return;
    std::shared_ptr<Equip> piece = EquipLogic::creatTowerEquip(towerLevel, 3);
    if (!piece) return;
    piece->skill(rt::random() * 10 < 3 ? 508 : 509);
    piece->skill_lvl(G);
    if (PlayerSet::AUTO_NOTSELL_EQP_SKILL4.ref()) piece->ban_autosell_skill = true;
    Bag::aquireEquip(piece, true, false);
}

// Collects the drops of floors 1 to target - 1 and ends standing on target, whose own drop is
// still to be fought for. A target of 31 passes the egg floors 10, 20 and 30.
void EggTowerAdvanture::saodang(int32_t target) {
    const int32_t towerLevel = TowerAdvanture::cur_level();
    set_cur_level(1, true);
    while (cur_level() < target) {
        getDrop();
        dropEqp(towerLevel, cur_level(), target);
        // Moves the floor directly, so the loop does not write the save or notify the bindings at
        // every step; the call after it does both once.
        _cur_level.ref().v(rt::add32(cur_level(), 1));
    }
    set_cur_level(target, true);
}

void EggTowerAdvanture::load() {
    int32_t lvl = 0;
    if (GameDb::ext_obj)
        lvl = DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_EGG_TOWER_LVL),
                                     CDbExt::ADV_EGG_TOWER_LVL);
    // Nothing saved reads 0; a damaged value below that is no floor either.
    set_cur_level(lvl < 1 ? 1 : lvl, false);
}

}  // namespace tw
