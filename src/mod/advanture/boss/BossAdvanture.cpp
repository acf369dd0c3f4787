#include "mod/advanture/boss/BossAdvanture.h"

#include "App.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CMst.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"

namespace tw {

namespace {

std::string bossAdvText(const char* format, const std::string& name) {
    if (App::lang) return App::lang->format(format, name);
    std::string s = format;
    auto at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, name);
    return s;
}

}  // namespace

// ---- boss mode -------------------------------------------------------------------

void BossAdvanture::startFight(std::shared_ptr<BossFightDes> des) {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_BOSS, rt::Value(std::move(des)));
}

bool BossAdvanture::takeDes(const rt::Value& obj, int32_t defaultFail) {
    auto d = obj.isNative() ? obj.native<BossFightDes>() : nullptr;
    if (!d) {
        Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
        return false;
    }
    _adv_name = d->name;
    _fight_win_cb = d->win_cb;
    _enemy_list = d->enemy;
    _lvl = d->lvl;
    _my_team_hold = d->my_team;
    _my_team.clear();
    for (const auto& r : _my_team_hold)
        if (r) _my_team.push_back(r.get());
    _fix_strength = d->fix != 0 ? d->fix : 1;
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
    ModeGuard::run([&] {
        auto d = obj.isNative() ? obj.native<BossFightDes>() : nullptr;
        if (d) {
            _ready_cb = d->ready_cb;
            _max_round = d->max_round;
        }
        if (!takeDes(obj, 3)) return;
        _failed = 0;
    });
}

int32_t BossAdvanture::lvl() const {
    int32_t v = _lvl ? _lvl() : 0;
    return v != 0 ? v : CCV::INT_100;
}

std::shared_ptr<BaseRole> BossAdvanture::getEnermy(int32_t i) {
    return ModeGuard::run(
        [&]() -> std::shared_ptr<BaseRole> {
            if (!_enemy_list || i < 0 || static_cast<size_t>(i) >= _enemy_list->size()) {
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

const RoleList& BossAdvanture::getMyTeam() {
    if (_my_team.empty()) return BaseAdvanture::getMyTeam();
    return _my_team;
}

int32_t BossAdvanture::max_round() const { return _max_round ? _max_round() : CCV::INT_500; }

void BossAdvanture::ready(const RoleList& team, const RoleList& enemies) {
    ModeGuard::run([&] {
        Pop::pop("挑战【" + _adv_name + "】");
        if (_ready_cb) _ready_cb(team);
        BaseAdvanture::ready(team, enemies);
    });
}

bool BossAdvanture::endFight(bool win, const AdvFightInfo&) {
    return ModeGuard::run(
        [&] {
            if (!win) {
                _failed += 1;
                if (_failed < _max_failed) {
                    if (_fight_win_cb) Pop::pop(TEXT_RETRY);
                    return false;
                }
            }
            finish(win);
            return true;
        },
        true);
}

void BossAdvanture::finish(bool win) {
    std::string text = bossAdvText(win ? TEXT_WIN : TEXT_LOSS, _adv_name);
    Log::addLog(text);
    // Taken off the mode before it runs: the outcome is told once, whatever
    // the callback starts.
    auto cb = std::move(_fight_win_cb);
    _fight_win_cb = nullptr;
    if (cb) cb(win);
    Pop2NoBack::pop(text);
    clearAfterRun();
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_NONE);
    if (win) Advanture::resetNoneType(true);
    if (App::timer) App::timer->doOnce(3000, rt::Handler(&Advanture::resetNoneType));
}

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
    ModeGuard::run([&] {
        auto d = obj.isNative() ? obj.native<BossFightDes>() : nullptr;
        if (d) sub_type = d->sub_type;
        if (!takeDes(obj, 1)) return;
        if (d->start_cb) d->start_cb();
        _failed = 0;
    });
}

int32_t LandBossAdvanture::max_round() const { return CCV::INT_10; }

void LandBossAdvanture::ready(const RoleList& team, const RoleList& enemies) {
    ModeGuard::run([&] {
        Pop::pop("挑战【" + _adv_name + "】");
        BaseAdvanture::ready(team, enemies);
    });
}

std::string LandBossAdvanture::map_name() const {
    if (sub_type == "CA05" || sub_type == "E05") return "[深海] " + _adv_name;
    return "[BOSS] " + _adv_name;
}

void LandBossAdvanture::clearAfterRun() {
    _fight_win_cb = nullptr;
    _my_team.clear();
    _my_team_hold.clear();
}

}  // namespace tw
