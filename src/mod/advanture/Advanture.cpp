/*
 * Runs the adventure as one static state machine: it holds the current mode object, switches modes
 * and drives their fights from a frame timer. Each fightLogic tick either advances the running
 * fight or, between fights, applies a parked switch, collects enemies from the mode, prepares both
 * teams and starts the next fight. Fight reports back through advantureEnd, which feeds the
 * counters and the mode that started the fight. login has to create the two plugs before the first
 * switch, and resetAll takes everything down again.
 */
#include "mod/advanture/Advanture.h"

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/AdvFightReady.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/pettower/PetTowerAdvanture.h"
#include "mod/advanture/pvp/PvpAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/BaseRole.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/role/Player.h"
#include "iterface/IValue.h"
#include "utl/TimeHelp.h"

namespace tw {

// Built on first use and never freed, so bindings to cur_type can be made at any time.
DgStaticSide& Advanture::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("cur_type", [] { return rt::Value(Advanture::cur_type()); });
        return s;
    }();
    return *side;
}

// Differs from modeBuilt in accepting ADV_TYPE_NONE, which may be saved although it has no mode
// object.
bool Advanture::knownType(int32_t type) {
    switch (type) {
        case ADV_TYPE_NONE:
        case ADV_TYPE_MAP:
        case ADV_TYPE_TOWER:
        case ADV_TYPE_PVP:
        case ADV_TYPE_BOSS:
        case ADV_TYPE_PETTOWER:
        case ADV_TYPE_EGGTOWER:
        case ADV_TYPE_LANDBOSS: return true;
        default: return false;
    }
}

bool Advanture::modeBuilt(int32_t type) {
    return type == ADV_TYPE_MAP || type == ADV_TYPE_TOWER || type == ADV_TYPE_PVP || type == ADV_TYPE_BOSS ||
           type == ADV_TYPE_PETTOWER || type == ADV_TYPE_EGGTOWER || type == ADV_TYPE_LANDBOSS;
}

std::shared_ptr<BaseAdvanture> Advanture::createMode(int32_t type) {
    switch (type) {
        // The map mode gets a bare pointer to the plug, so the plug must outlive it. Types without
        // a mode give null, which switchAdvanturetype takes as a stop.
        case ADV_TYPE_MAP: return std::make_shared<MapAdventure>(_fight_ready_plug.get());
        case ADV_TYPE_TOWER: return std::make_shared<TowerAdvanture>();
        case ADV_TYPE_PVP: return std::make_shared<PvpAdvanture>();
        case ADV_TYPE_BOSS: return std::make_shared<BossAdvanture>();
        case ADV_TYPE_PETTOWER: return std::make_shared<PetTowerAdvanture>();
        case ADV_TYPE_EGGTOWER: return std::make_shared<EggTowerAdvanture>();
        case ADV_TYPE_LANDBOSS: return std::make_shared<LandBossAdvanture>();
        default: return nullptr;
    }
}

void Advanture::login() {
    int32_t type = GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::ADV_TYPE) : 0;
    // Modes that cannot be resumed, and any type this build has no mode for,
    // start on the map (an unknown mode would leave the adventure stuck).
    if (type == ADV_TYPE_NONE || type == ADV_TYPE_PVP || type == ADV_TYPE_BOSS || type > 100 || !modeBuilt(type))
        type = ADV_TYPE_MAP;
    _fight_ready_plug = std::make_unique<AdvFightReady>();
    _count_plug = std::make_unique<AdvCount>();
    if (Global::checkEnableFight()) switchAdvantureByType(type);
}

// A change from one running mode to another is parked until fightLogic finds no fight going on; a
// later request replaces a parked one. Starting from none or stopping to none takes effect at
// once. With ENABLE_EXP off, every request becomes a stop.
void Advanture::switchAdvantureByType(int32_t type, const rt::Value& obj) {
    if (!PlayerSet::ENABLE_EXP) type = ADV_TYPE_NONE;
    if (_cur_type != ADV_TYPE_NONE && type != ADV_TYPE_NONE) {
        _delay_type = type;
        _delay_obj = obj;
        return;
    }
    _switchAdvantureByType(type, obj);
}

void Advanture::_switchAdvantureByType(int32_t type, const rt::Value& obj) {
    // The same type with an object still goes through and builds a fresh mode.
    if (type == _cur_type && obj.isNullish()) return;
    // Only types the game knows are saved: anything else would be restored
    // as a mode that does not exist.
    if (knownType(type) && GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_TYPE, type);
    std::shared_ptr<BaseAdvanture> mode = createMode(type);
    // Set before the call below, which passes it to setAdvType.
    _cur_type = type;
    switchAdvanturetype(mode, obj);
    DgBindingUtils::propertyChanged(&statics(), "cur_type");
}

void Advanture::registerTick() {
    if (App::timer)
        App::timer->doFrameLoopOptimose(AdvCount::round_frame(), rt::Handler(&Advanture::fightLogic), {}, true);
}

void Advanture::switchAdvanturetype(std::shared_ptr<BaseAdvanture> mode, const rt::Value& obj) {
    if (mode == _selected_type_cb && obj.isNullish()) return;
    if (_count_plug) _count_plug->reset();
    // Looks at the old mode, so it must come before the assignment below. A change between two
    // modes keeps the tick it already has.
    if (!_selected_type_cb) registerTick();
    if (!mode && App::timer) App::timer->clearTimer(rt::Handler(&Advanture::fightLogic));
    _selected_type_cb = mode;
    if (mode) {
        mode->start(obj);
        // Follows start, so that a sub_type set while starting is the one looked up.
        if (_fight_ready_plug) _fight_ready_plug->setAdvType(_cur_type, mode->sub_type);
    }
}

void Advanture::runDelayed(void (*doSwitch)(int32_t, const rt::Value&)) {
    // The pending request is cleared after it ran (as a request made while it
    // runs is dropped with it).
    int32_t type = _delay_type;
    rt::Value obj = _delay_obj;
    doSwitch(type, obj);
    _delay_type = 0;
    _delay_obj = rt::Value();
}

// While round_flag is above 0 a tick only advances the fight, so modes, enemy lists and roles stay
// untouched until it has ended.
void Advanture::fightLogic() {
    if (Fight::round_flag() > 0) {
        Fight::update();
        return;
    }
    if (_delay_type != 0) runDelayed(&Advanture::_switchAdvantureByType);
    // This shared copy keeps the mode alive to the end of the tick, even if a call below replaces
    // _selected_type_cb.
    std::shared_ptr<BaseAdvanture> mode = _selected_type_cb;
    if (!mode) return;
    if (!mode->enable_fight()) return;
    TimeHelp::saveStampByAdv();
    // Remembered apart from the selected mode, so the result goes to the mode that began the
    // fight.
    _last_type_cb = mode;
    _enemy_list.clear();
    _lvl_1_mst.clear();
    // _enemy_hold owns the enemies while the other two lists carry bare pointers to them, so all
    // three are emptied together.
    _enemy_hold.clear();
    if (mode->waiting()) return;
    for (int32_t i = 0; i < 4; ++i) {
        std::shared_ptr<BaseRole> e = _last_type_cb->getEnermy(i);
        // The first empty slot ends the search; later slots are not asked.
        if (!e) break;
        // Numbers the enemies from 1, so the one in slot 0 gets "1" added to its name.
        e->nickname += std::to_string(i + 1);
        _enemy_hold.push_back(e);
        _enemy_list.push_back(e.get());
        if (mode->enable_catch && e->lvl() == 1) _lvl_1_mst.push_back(e.get());
    }
    if (_enemy_list.empty()) return;
    if (_fight_ready_plug) _fight_ready_plug->fightReady(mode->enable_auto_cure(), mode->getMyTeam(), _enemy_list);
    Fight::start(mode->getMyTeam(), _enemy_list, &Advanture::advantureEnd, _lvl_1_mst, mode->max_round());
    mode->ready(mode->getMyTeam(), _enemy_list);
}

// Result 1 is a win and -2 a fight given up; the mode hears of every result, but only a win goes
// on to the fight count and the kill event.
void Advanture::advantureEnd(int32_t result, const IValue& round, int32_t exp, int32_t steps,
                             const std::vector<int32_t>& killed, int32_t special) {
    std::shared_ptr<BaseAdvanture> mode = _last_type_cb;
    if (!mode) return;
    if (_count_plug) _count_plug->append(result, steps + 1, exp);
    AdvFightInfo info;
    // Only lent: it points at the caller's object, so the mode should not keep it after endFight.
    info.r = &round;
    info.giveup = result == -2;
    mode->endFight(result == 1, info);
    if (result != 1) return;
    Global::fight_count += 1;
    if ((_cur_type == ADV_TYPE_MAP || _cur_type == ADV_TYPE_PETTOWER) && !killed.empty()) {
        rt::ValueArray mst;
        for (int32_t id : killed) mst.push_back(rt::Value(id));
        GameEventCenter::inst().createEvent(
            11, rt::Value::object({{"mst", rt::Value::array(std::move(mst))}, {"special", rt::Value(special)}}));
    }
}

void Advanture::escape() {
    if (_cur_type == ADV_TYPE_PVP && Global::player) Global::player->runaway(10);
    Fight::escape();
    // Takes the count before this call, so 100 calls return below and the 101st goes on and starts
    // over from 0.
    int32_t n = _escape_cnt++;
    if (n < 100) return;
    _escape_cnt = 0;
    // At -99 one more step is allowed, so the value stops at -100.
    if (ExtGlobal::ex_mst_lvl_1() < -99) return;
    ExtGlobal::ex_mst_lvl_1(ExtGlobal::ex_mst_lvl_1() - 1);
    DailyLogic::setTodayTimes(CDbExt::ESCAPE_MST_TODAY, 1);
}

// Acts only while no mode runs, and a pause holds it back. With clear, a parked request is dropped
// and the map starts; otherwise the parked request goes first and the map is the fallback.
void Advanture::resetNoneType(bool clear) {
    if (_cur_type != ADV_TYPE_NONE) return;
    if (App::timer) App::timer->clearTimer(rt::Handler(&Advanture::resetNoneType));
    if (_paused) return;
    if (clear) {
        _delay_type = 0;
        _delay_obj = rt::Value();
        Fight::escape();
        switchAdvantureByType(ADV_TYPE_MAP);
        return;
    }
    if (_delay_type != 0)
        runDelayed(&Advanture::switchAdvantureByType);
    else
        switchAdvantureByType(ADV_TYPE_MAP);
}

void Advanture::setPause(bool paused) {
    // Must be set first, as resetNoneType reads it on resuming.
    _paused = paused;
    if (paused) {
        if (App::timer) App::timer->clearTimer(rt::Handler(&Advanture::fightLogic));
        return;
    }
    // Without a mode the tick is left to switchAdvanturetype, which registers it when the call
    // below starts one.
    if (_cur_type != ADV_TYPE_NONE) registerTick();
    resetNoneType(false);
}

std::string Advanture::map_name() { return _selected_type_cb ? _selected_type_cb->map_name() : std::string(); }

void Advanture::resetAll() {
    // A fight left running belongs to the run that ends: the engine forgets
    // it without calling back (its fighters are going away).
    if (Fight::round_flag() > 0) {
        Fight::_end_cb = nullptr;
        Fight::a_team.clear();
        Fight::b_team.clear();
        Fight::_fight_queue.clear();
        Fight::_lvl_1_mst.clear();
        Fight::_end_flag(0);
        Fight::_round.v(0);
        Fight::round_flag(0);
    }
    if (App::timer) {
        App::timer->clearTimer(rt::Handler(&Advanture::fightLogic));
        App::timer->clearTimer(rt::Handler(&Advanture::resetNoneType));
    }
    _cur_type = 0;
    // The mode goes before _fight_ready_plug, since the map mode was given a bare pointer to it.
    _selected_type_cb.reset();
    _last_type_cb.reset();
    _delay_type = 0;
    _delay_obj = rt::Value();
    _paused = false;
    _escape_cnt = 0;
    // Its destructor unbinds from the MapAdventure statics, so this comes before resetClass.
    _count_plug.reset();
    _fight_ready_plug.reset();
    _enemy_list.clear();
    _lvl_1_mst.clear();
    _enemy_hold.clear();
    MapAdventure::resetClass();
}

}  // namespace tw
