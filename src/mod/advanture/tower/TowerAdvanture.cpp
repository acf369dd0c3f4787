/*
 * Builds a floor's monsters, pays for won floors, counts lost ones and sweeps through many floors
 * at once. The current floor, the highest floor and the failure count are static, and monsters and
 * drops are made from the current floor, so a drop has to be paid before the floor moves on.
 * set_cur_level writes progress to the database and tells the bindings, while load puts the saved
 * floors back without writing them.
 */
#include "mod/advanture/tower/TowerAdvanture.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CLog.h"
#include "mod/conf/CSoul.h"
#include "mod/core/ExtGlobal.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {
constexpr const char* kTowerAdvMode = "tower";
}  // namespace

// ---- floor monsters ------------------------------------------------------------

TowerMst::TowerMst() { rtype = 4; }

std::shared_ptr<TowerMst> TowerMst::getNewInst(int32_t L, int32_t pos) {
    auto m = std::make_shared<TowerMst>();
    m->initRole();
    m->init(L, L % 16);
    // Floors divisible by 20 are boss floors. The enemy position picks one of four skill lists,
    // read as (id, level) pairs; a position outside 0 to 3 gets no boss skills but still the mp,
    // which is 500 on floor 20.
    if (L % 20 == 0) {
        const CBossSkill::TowerBoss& row = CBossSkill::getTowerBoss(L);
        if (pos >= 0 && pos < 4) {
            const auto& list = row[static_cast<size_t>(pos)];
            for (size_t k = 0; k + 1 < list.size(); k += 2)
                if (auto s = VSkillData::getBossMstSkill(list[k], list[k + 1])) m->addSkill(s);
        }
        m->mp(rt::toInt32(200 + 15.0 * L));
    }
    const SoulPlug* souls = SoulPlug::inst();
    // The inner result feeds the outer call, so soul0 is written once with both changes in it.
    m->soul0(souls->setSoulValue(souls->setSoulValue(m->soul0(), 0, 7), 1, 3));
    return m;
}

void TowerMst::init(int32_t L, int32_t flags) {
    // n counts full tens of floors, and G makes the growth quadratic in them. Floor 25 has n = 2
    // and G = 29, which gives atk 581, dex 353 and, before the flat reductions, hp 4089 and def
    // 407.
    const double n = std::trunc(L / 10.0);
    const double G = n * n + L;
    _lvl.v(L);
    lvl(L);
    const double reduceDef = ExtGlobal::tour_mst_def.ref().v();
    // Floors up to and including the bought one use the weak formula: floor 25 gets 58 instead of
    // 407, before reduceDef is taken off.
    if (ExtGlobal::tower_def_reduce_lvl.ref().v() >= L)
        initAttr("def", rt::toInt32(2 * G - reduceDef));
    else
        initAttr("def", rt::toInt32(1 + 14 * G - reduceDef));
    initAttr("hp", rt::toInt32(141 * G - ExtGlobal::tour_mst_hp.ref().v()));
    initAttr("atk", rt::toInt32(1 + 20 * G));
    initAttr("dex", rt::toInt32(3 + 12.1 * G));
    initAttr("crit_size", rt::toInt32(150 + 10 * n));
    initAttr("crit_rate", 150);
    initAttr("crit_def", rt::toInt32(3.0 * L));
    nickname = creatNickName(flags) + rt::numberToString(L) + "层";
    win_exp = 10;
    calculateCombat();
}

void TowerMst::initAttr(const std::string& key, int32_t value) { BaseMst::initAttr(key, value < 1 ? 1 : value); }

void TowerMst::readyFight() {
    BaseMst::readyFight();
    const int32_t L = lvl();
    // Starts to count at floor 508 with 1 and reaches 10 on floor 580; floors 501 to 507 still
    // give 0.
    if (L > 500) f_eqp_skill_miss.change(rt::toInt32(std::trunc((L - 500) / 8.0)), 0);
}

// ---- the mode ----------------------------------------------------------------------

DgStaticSide& TowerAdvanture::statics() {
    // Made on the first call and never deleted, so the reference handed to the bindings stays
    // valid until the program ends.
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("cur_level", [] { return rt::Value(TowerAdvanture::cur_level()); });
        return s;
    }();
    return *side;
}

std::shared_ptr<BaseRole> TowerAdvanture::getEnermy(int32_t i) {
    return ModeGuard::run(kTowerAdvMode, [&]() -> std::shared_ptr<BaseRole> { return TowerMst::getNewInst(cur_level(), i); },
                          std::shared_ptr<BaseRole>());
}

std::string TowerAdvanture::map_name() const { return "百人道场" + rt::numberToString(cur_level()) + "层"; }

bool TowerAdvanture::endFight(bool win, const AdvFightInfo& info) {
    ModeGuard::run(kTowerAdvMode, [&] {
        if (win) {
            // Read before anything changes, so the log and the event name the floor just won. A
            // win leaves the failure count as it is; it returns to 0 at the tenth loss or through
            // TowerHelper's resets.
            const int32_t floor = cur_level();
            Log::addLog("挑战百人道场成功,通过: " + rt::numberToString(floor) + " 层", CLog::LOG_TOWER_WIN);
            DgBindingUtils::propertyChanged(&statics(), "cur_level");
            GameEventCenter::inst().createEvent(
                20, rt::Value::object({{"r", rt::Value(info.r ? info.r->v() : 0)},
                                       {"giveup", rt::Value(info.giveup)},
                                       {"lv", rt::Value(floor)}}));
            // Must run before the floor goes up, because getDrop reads cur_level itself.
            getDrop(false);
            set_cur_level(rt::add32(floor, 1), true);
            return;
        }
        countLoss(_failed.ref(), TEXT_TEN_FAILED);
    });
    return true;
}

void TowerAdvanture::countLoss(ValueHelp& failed, const char* text) {
    // Holds the count without this loss, so 9 here means the tenth.
    const int32_t before = failed.v();
    failed.v(rt::add32(before, 1));
    if (before >= 9) {
        failed.v(0);
        Pop::pop(text);
        Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
    }
}

void TowerAdvanture::getDrop(bool high) {
    const int32_t v = cur_level();
    // Paid ahead of the bag check, so a full bag does not cost the soul material. Ten equal rolls
    // folded by % 6 make types 0 to 3 twice as likely as 4 and 5.
    if (v % 10 == 0) {
        const int32_t k = rt::toInt32(rt::random() * 10) % 6;
        Material::addMaterial(CSoul::getSoulItemIdByType(k), 3, true);
    }
    // Comes before the roll below, so a full bag is reported even on a floor that might have
    // dropped no equipment.
    if (!Bag::avail()) {
        Bag::lostToFullBag();
        return;
    }
    // Boss floors skip this roll; other floors go on half of the time.
    if (v % 20 != 0 && !(rt::random() * 10 < 5)) return;
    std::shared_ptr<Equip> e = EquipLogic::creatTowerEquip(v, rt::toInt32(rt::random() * 8));
    if (!e) return;
    // A high roll gives 10 to 20. Otherwise the limit grows by one every ten floors and stops at
    // 30 from floor 280 on: floor 50 has a limit of 7 and rolls 0 to 6.
    int32_t s;
    if (high)
        s = rt::toInt32(10 + rt::random() * 11);
    else
        s = rt::toInt32(std::min(std::trunc(2 + v / 10.0), 30.0) * rt::random());
    if (!EquipLogic::createSkill(e.get(), s)) EquipLogic::creatNeckSkill(e.get(), v);
    Bag::aquireEquip(e, true, false);
}

void TowerAdvanture::set_cur_level(int32_t lvl, bool save) {
    _cur_level.ref().v(lvl);
    if (save) {
        // The maximum moves in blocks of five and never goes down here. With a maximum of 20,
        // jumping to floor 27 puts 25 in memory and 27 in the database; after the next load it is
        // 27, and the next update waits for floor 30.
        const int32_t m = 5 * rt::toInt32(std::trunc(lvl / 5.0));
        if (m > getMaxLevel()) {
            _max_level.ref().v(m);
            // The floor itself, not the block: the next launch restores it.
            if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_TOWER_MAXLVL, lvl);
        }
        if (GameDb::ext_obj)
            GameDb::ext_obj->updateObj(CDbExt::ADV_TOWER_LVL, DBValueHelp::encodeInt(lvl, CDbExt::ADV_TOWER_LVL));
    }
    DgBindingUtils::propertyChanged(&statics(), "cur_level");
}

void TowerAdvanture::saodang(int32_t target, int32_t gold) {
    const double n = std::trunc(target / 30.0);
    const ItemObject* souls[] = {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4};
    const int32_t bonus[] = {ExtGlobal::tour_ex_ball1.ref().v(), ExtGlobal::tour_ex_ball2.ref().v(),
                             ExtGlobal::tour_ex_ball3.ref().v(), ExtGlobal::tour_ex_ball4.ref().v()};
    for (int i = 0; i < 4; ++i) Material::addMaterial(souls[i], rt::toInt32(n * bonus[i] + 5), true);
    const int32_t eft = ExtGlobal::getLowData("poi268441602", 0);
    const bool decomposed = target > 400 && eft > 0;
    int32_t start = 1;
    if (decomposed) {
        // A target above 400 is already certain here, so c is 12: 40 tens, times 3, over 10. The
        // first line then adds 21 to 28 of its material.
        const double c = std::trunc(std::trunc(std::min(target, 400) / 10.0) * 3 / 10);
        Material::addMaterial(CItem::ITEM_SOUL1, rt::toInt32(c * (18 + 6 * rt::random()) / 10), true);
        Material::addMaterial(CItem::ITEM_SOUL2, rt::toInt32(c * (15 + 11 * rt::random()) / 10), true);
        Material::addMaterial(CItem::ITEM_SOUL3, rt::toInt32(c * (18 + 5 * rt::random()) / 10), true);
        Material::addMaterial(CItem::ITEM_SOUL4, rt::toInt32(c * (9 + 4 * rt::random()) / 10), true);
        // m runs from 510 for an eft of 1 to 800 for 30 and more, and the roll adds up to a
        // seventh. The entry at index 0 of the split list is not used.
        const double m = std::trunc(10.0 * std::min(eft, 30) + 500);
        const auto& split = CDrop::EQP_SKILL_SPLIT();
        for (size_t k = 1; k <= 4 && k < split.size(); ++k)
            Material::addMaterial(split[k], rt::toInt32(m * (1 + rt::random() / 7)), false);
        start = 400;
    }
    set_cur_level(start, true);
    // Pays the floors from start to target - 1 and leaves the target to be fought: a target of 25
    // pays floors 1 to 24. The floor moves in memory, which getDrop needs, without a database
    // write and a binding notice for each step.
    while (cur_level() < target) {
        getDrop(decomposed);
        _cur_level.ref().v(rt::add32(cur_level(), 1));
    }
    set_cur_level(target, true);
    if (decomposed) Log::addLog("自动分解400层以下精灵装备, 获得了*灵珠, *精灵石头", 0);
    GameEventCenter::inst().createEvent(18, rt::Value(cur_level()));
    GameEventCenter::inst().createEvent(19, rt::Value(gold));
}

void TowerAdvanture::load() {
    int32_t lvl = 0;
    if (GameDb::ext_obj)
        lvl = DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_TOWER_LVL), CDbExt::ADV_TOWER_LVL);
    // A stored 0 counts as no progress and starts at floor 1. Passing false keeps the maximum
    // untouched until it is read below.
    set_cur_level(lvl == 0 ? 1 : lvl, false);
    int32_t maxLvl = GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::ADV_TOWER_MAXLVL) : 0;
    // An upgraded older save keeps the value in the object table, where the
    // upgrade moved it: read there rather than lose the floor.
    if (maxLvl == 0 && GameDb::ext_obj)
        maxLvl = DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_TOWER_MAXLVL),
                                        CDbExt::ADV_TOWER_MAXLVL);
    setMaxLevel(maxLvl);
}

}  // namespace tw
