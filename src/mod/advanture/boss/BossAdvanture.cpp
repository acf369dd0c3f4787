/*
 * Runs a one-off boss fight from a description that arrives as the parameter of an adventure
 * switch. startFight wraps the description and asks for the switch, start makes it a typed
 * BossFightDes, and takeDes copies it into the mode's fields. From those, getEnermy builds a boss
 * for an index, ready announces the fight, and endFight counts losses until finish reports the
 * outcome and clears the run. The land boss shares this path with its own limits, titles and
 * clean-up. start, getEnermy, ready and endFight run inside ModeGuard, so a std::exception thrown
 * in them ends the challenge.
 */
#include "mod/advanture/boss/BossAdvanture.h"

#include <array>
#include <cmath>

#include "App.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CMst.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/base/BaseRole.h"

namespace tw {

namespace {

// These names go into the error record ModeGuard makes. The land boss inherits getEnermy and
// endFight, so an error there is recorded under "boss" for it too.
constexpr const char* kBossAdvMode = "boss";
constexpr const char* kLandBossAdvMode = "land boss";

}  // namespace

// ---- descriptions ------------------------------------------------------------------

namespace {

// Gives an empty std::function for a value that is no function, so endFight and finish can test
// whether there is a callback. The lambda holds its own copy of the value, independent of the
// description it came from.
std::function<void(bool)> bossAdvOutcomeCb(const rt::Value& f) {
    if (!f.isFunction()) return nullptr;
    return [f](bool win) { f.call({rt::Value(win)}); };
}

std::shared_ptr<BaseRole> bossAdvFighter(const rt::Value& v) {
    return v.isNative() ? v.native<BaseRole>() : nullptr;
}

// A fighter, or an array whose first element is one; anything else: none.
std::vector<std::shared_ptr<BaseRole>> bossAdvTeam(const rt::Value& v) {
    std::vector<std::shared_ptr<BaseRole>> out;
    if (auto one = bossAdvFighter(v)) {
        out.push_back(one);
        return out;
    }
    // The first element decides whether the array counts as a team. Later elements that are no
    // fighters are dropped: [fighter, 5, fighter] gives two, [5, fighter] gives none.
    if (!v.isArray() || v.length() == 0 || !bossAdvFighter(v[0])) return out;
    for (size_t i = 0; i < v.length(); ++i)
        if (auto r = bossAdvFighter(v[i])) out.push_back(r);
    return out;
}

// NaN would spread into every scaled attribute of the boss. It becomes 0 here, which takeDes then
// reads as factor 1.
double bossAdvFactor(const rt::Value& v) {
    double f = v.toNumber();
    return std::isnan(f) ? 0 : f;
}

std::string bossAdvName(const rt::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

std::optional<std::vector<BossEntry>> BossFightDes::entriesFromValue(const rt::Value& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<BossEntry> out;
    for (size_t i = 0; i < list.length(); ++i) {
        const rt::Value& e = list[i];
        BossEntry entry;
        // A short entry is kept as an invalid one instead of being skipped, so the entries after
        // it keep the index getEnermy is asked for.
        if (!e.isArray() || e.length() < 2) {
            entry.valid = false;
            out.push_back(std::move(entry));
            continue;
        }
        entry.mid = e[0].toInt32();
        // An array here is a flat list of skill ids and levels; anything else is read as a set
        // number. BossMst::init looks at skillList first, so just one of the two is filled.
        if (e[1].isArray()) {
            std::vector<int32_t> pairs;
            for (size_t k = 0; k < e[1].length(); ++k) pairs.push_back(e[1][k].toInt32());
            entry.skillList = std::move(pairs);
        } else {
            entry.skillSet = e[1].toInt32();
        }
        const rt::Value& o = e.length() > 2 ? e[2] : rt::undefinedValue();
        if (o.isObject()) {
            BossEntryAttr a;
            a.hp = o["hp"].toInt32();
            a.atk = o["atk"].toInt32();
            a.def = o["def"].toInt32();
            a.dex = o["dex"].toInt32();
            a.mp = o["mp"].toInt32();
            a.crit_size = o["crit_size"].toInt32();
            a.crit_rate = o["crit_rate"].toInt32();
            a.crit_def = o["crit_def"].toInt32();
            a.hpr = o["hpr"].toInt32();
            if (o["ext"].isObject())
                for (const auto& key : o["ext"].asObject()->keys()) a.ext.emplace_back(key, o["ext"][key].toInt32());
            // Fewer than four numbers leave soul unset, and numbers after the fourth are ignored.
            if (o["soul"].isArray() && o["soul"].length() >= 4)
                a.soul = std::array<int32_t, 4>{o["soul"][0].toInt32(), o["soul"][1].toInt32(),
                                                o["soul"][2].toInt32(), o["soul"][3].toInt32()};
            // A nickname that reads as false stays unset, and BossMst::init then uses the species'
            // name.
            if (o["nickname"].toBoolean()) a.nickname = o["nickname"].toString();
            entry.attr = std::move(a);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::shared_ptr<BossFightDes> BossFightDes::fromPositional(const rt::Value& d) {
    if (!d.isArray()) return nullptr;
    auto des = std::make_shared<BossFightDes>();
    des->name = bossAdvName(d[0]);
    des->win_cb = bossAdvOutcomeCb(d[1]);
    des->enemy = entriesFromValue(d[2]);
    const int32_t lvl = d[3].toInt32();
    // The level is read once and wrapped in a function, so it stays the same for the whole run. A
    // typed description can supply a function whose answer changes between fights.
    des->lvl = [lvl] { return lvl; };
    des->my_team = bossAdvTeam(d[4]);
    des->fix = bossAdvFactor(d[5]);
    des->fail = d[6].toInt32();
    if (d[7].isFunction()) {
        rt::Value f = d[7];
        // The side arrives as raw pointers and is handed on as shared values. shared_from_this
        // needs each fighter to be owned by a shared_ptr already; otherwise it throws, and the
        // guard around ready ends the challenge.
        des->ready_cb = [f](const RoleList& team) {
            rt::ValueArray list;
            for (BaseRole* r : team)
                if (r) list.push_back(rt::Value(r->shared_from_this()));
            f.call({rt::Value::array(std::move(list))});
        };
    }
    // Without a number max_round stays empty, and the mode's own max_round() answers with its
    // default.
    if (d[8].isNumber()) {
        const int32_t rounds = d[8].toInt32();
        des->max_round = [rounds] { return rounds; };
    }
    return des;
}

// Leaves ready_cb and max_round unset, since the land boss has a fixed round limit and its ready()
// calls no callback.
std::shared_ptr<BossFightDes> BossFightDes::fromKeyed(const rt::Value& d) {
    if (!d.isObject()) return nullptr;
    auto des = std::make_shared<BossFightDes>();
    des->name = bossAdvName(d["name"]);
    des->sub_type = bossAdvName(d["sub_type"]);
    des->win_cb = bossAdvOutcomeCb(d["win_cb"]);
    des->enemy = entriesFromValue(d["enemy"]);
    const int32_t lvl = d["lvl"].toInt32();
    des->lvl = [lvl] { return lvl; };
    des->my_team = bossAdvTeam(d["my_team"]);
    des->fix = bossAdvFactor(d["fix"]);
    des->fail = d["fail"].toInt32();
    if (d["start_cb"].isFunction()) {
        rt::Value f = d["start_cb"];
        des->start_cb = [f] { f.call(); };
    }
    return des;
}

// A native value is taken as the typed description itself. The keyed flag matters for untyped
// values alone and must match the form the mode's callers use.
std::shared_ptr<BossFightDes> BossAdvanture::desOf(const rt::Value& obj, bool keyed) {
    if (obj.isNative()) return obj.native<BossFightDes>();
    return keyed ? BossFightDes::fromKeyed(obj) : BossFightDes::fromPositional(obj);
}

// ---- boss mode -------------------------------------------------------------------

void BossAdvanture::startFight(std::shared_ptr<BossFightDes> des) {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(std::move(des)));
}

// On false the switch to the map has already been requested, so the caller must return without
// setting up anything more. On true d is not null and at least one entry can make a boss.
bool BossAdvanture::takeDes(const std::shared_ptr<BossFightDes>& d, int32_t defaultFail) {
    if (!d) {
        Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
        return false;
    }
    _adv_name = d->name;
    _fight_win_cb = d->win_cb;
    _enemy_list = d->enemy;
    _lvl = d->lvl;
    // _my_team_hold owns the fighters while _my_team has raw pointers to the same objects for the
    // RoleList interface. The two must be filled and cleared together, or _my_team would point at
    // freed roles.
    _my_team_hold = d->my_team;
    _my_team.clear();
    for (const auto& r : _my_team_hold)
        if (r) _my_team.push_back(r.get());
    _fix_strength = d->fix != 0 ? d->fix : 1;
    // A try count of 0 means "not given": it becomes 3 for the boss mode and 1 for the land boss.
    _max_failed = d->fail != 0 ? d->fail : defaultFail;
    // A list whose entries make no boss would leave the adventure waiting
    // for a fight that never starts: it goes back to the map like an empty
    // one.
    if (!hasEnemy()) {
        Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
        return false;
    }
    return true;
}

bool BossAdvanture::hasEnemy() const {
    if (!_enemy_list) return false;
    for (const auto& e : *_enemy_list)
        if (e.valid && CMst::getMstCfg(e.mid)) return true;
    return false;
}

void BossAdvanture::start(const rt::Value& obj) {
    ModeGuard::run(kBossAdvMode, [&] {
        auto d = desOf(obj, false);
        if (d) {
            _ready_cb = d->ready_cb;
            _max_round = d->max_round;
        }
        if (!takeDes(d, 3)) return;
        _failed = 0;
    });
}

// Asks the level function on each call, so every boss gets the level valid when it is built. A
// missing function or an answer of 0 gives CCV::INT_100.
int32_t BossAdvanture::lvl() const {
    int32_t v = _lvl ? _lvl() : 0;
    return v != 0 ? v : CCV::INT_100;
}

std::shared_ptr<BaseRole> BossAdvanture::getEnermy(int32_t i) {
    return ModeGuard::run(kBossAdvMode,
        [&]() -> std::shared_ptr<BaseRole> {
            if (!_enemy_list || i < 0 || static_cast<size_t>(i) >= _enemy_list->size()) {
                // A miss at index 0 means there is no list to fight, so the mode is left. A higher
                // index past the end is simply no further enemy: with two entries, i = 2 returns
                // null and the mode stays.
                if (i == 0) Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
                return nullptr;
            }
            const BossEntry& e = (*_enemy_list)[static_cast<size_t>(i)];
            // An entry of a kind the monster table lacks makes no boss.
            if (!e.valid || !CMst::getMstCfg(e.mid)) return nullptr;
            auto boss = std::make_shared<BossMst>();
            boss->initRole();
            boss->init(e, lvl(), _fix_strength);
            return boss;
        },
        std::shared_ptr<BaseRole>());
}

// An empty side means the description named no fighters, and the base class then supplies the
// usual party.
const RoleList& BossAdvanture::getMyTeam() {
    if (_my_team.empty()) return BaseAdvanture::getMyTeam();
    return _my_team;
}

int32_t BossAdvanture::max_round() const { return _max_round ? _max_round() : CCV::INT_500; }

void BossAdvanture::ready(const RoleList& team, const RoleList& enemies) {
    ModeGuard::run(kBossAdvMode, [&] {
        Pop::pop("挑战【" + _adv_name + "】");
        if (_ready_cb) _ready_cb(team);
        BaseAdvanture::ready(team, enemies);
    });
}

// Returns false to fight again and true when the run is over. With _max_failed 3, the first two
// losses return false and the third reaches finish(false); with 1, the first loss ends the run.
// After an error the fallback is true, because the guard has already asked for the map.
bool BossAdvanture::endFight(bool win, const AdvFightInfo&) {
    return ModeGuard::run(kBossAdvMode,
        [&] {
            if (!win) {
                _failed += 1;
                if (_failed < _max_failed) {
                    // The retry toast is tied to the outcome callback: a fight without one is
                    // repeated silently.
                    if (_fight_win_cb) Pop::pop(TEXT_RETRY);
                    return false;
                }
            }
            finish(win);
            return true;
        },
        true);
}

// The text is built before the callback runs, so it names the fight just ended even if the
// callback changes _adv_name.
void BossAdvanture::finish(bool win) {
    std::string text = langFormat(win ? TEXT_WIN : TEXT_LOSS, _adv_name);
    Log::addLog(text);
    // Taken off the mode before it runs: the outcome is told once, whatever
    // the callback starts.
    auto cb = std::move(_fight_win_cb);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    _fight_win_cb = nullptr;
    if (cb) cb(win);
    Pop2NoBack::pop(text);
    clearAfterRun();
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_NONE);
    // After a win resetNoneType is called at once and again from the timer; after a loss it is
    // left to the timer.
    if (win) Advanture::resetNoneType(true);
    if (App::timer) App::timer->doOnce(3000, rt::Handler(&Advanture::resetNoneType));
}

// Drops the callbacks, which may hold on to the feature's objects, and the share in the fighters.
// The name, enemy list and level stay until the next takeDes replaces them.
void BossAdvanture::clearAfterRun() {
    _fight_win_cb = nullptr;
    _ready_cb = nullptr;
    _my_team.clear();
    _my_team_hold.clear();
    _max_round = nullptr;
}

// ---- land boss ---------------------------------------------------------------------

void LandBossAdvanture::startFight(std::shared_ptr<BossFightDes> des) {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_LANDBOSS, rt::Value(std::move(des)));
}

void LandBossAdvanture::start(const rt::Value& obj) {
    ModeGuard::run(kLandBossAdvMode, [&] {
        auto d = desOf(obj, true);
        // takeDes copies the fields both modes share, and sub_type is not among them. map_name
        // reads it for the title.
        if (d) sub_type = d->sub_type;
        if (!takeDes(d, 1)) return;
        // Runs only for an accepted set-up, so a description without a usable enemy never triggers
        // the feature's start call.
        if (d->start_cb) d->start_cb();
        _failed = 0;
    });
}

int32_t LandBossAdvanture::max_round() const { return CCV::INT_10; }

void LandBossAdvanture::ready(const RoleList& team, const RoleList& enemies) {
    ModeGuard::run(kLandBossAdvMode, [&] {
        Pop::pop("挑战【" + _adv_name + "】");
        BaseAdvanture::ready(team, enemies);
    });
}

// Two land kinds get their own prefix; the others share the boss mode's.
std::string LandBossAdvanture::map_name() const {
    if (sub_type == "CA05" || sub_type == "E05") return "[深海] " + _adv_name;
    return "[BOSS] " + _adv_name;
}

// finish reaches this through the virtual call. _ready_cb and _max_round are left out because the
// land boss's start never sets them.
void LandBossAdvanture::clearAfterRun() {
    _fight_win_cb = nullptr;
    _my_team.clear();
    _my_team_hold.clear();
}

}  // namespace tw
