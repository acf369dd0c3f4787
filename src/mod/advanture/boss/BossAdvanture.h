// The boss mode: a one-off boss fight for a feature (zone bosses, the seal
// boss, manor bosses, pet fights). The feature describes the fight, the mode
// repeats it until it is won or the tries are used up, calls the feature's
// end callback once with the outcome and hands control back to the map.
// The land-boss mode is the same fight with a land kind, a short round
// limit and one try by default.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "rt/core/Value.h"

namespace tw {

// A fight description, handed to the mode as the switch parameter. Fields
// left at 0 or empty take the mode's defaults.
class BossFightDes : public rt::NativeObject {
public:
    std::string name;
    // Called once with the outcome.
    std::function<void(bool)> win_cb;
    // Null: no list (the mode ends at once).
    std::optional<std::vector<BossEntry>> enemy;
    // The bosses' level (0: 100); the land boss reads it when each fight
    // starts.
    std::function<int32_t()> lvl;
    // The fighting side; empty: the player's usual party.
    std::vector<std::shared_ptr<BaseRole>> my_team;
    double fix = 0;       // strength factor (0: 1)
    int32_t fail = 0;     // lost fights that end the mode (0: the mode's default)
    // Boss mode: called at the start of each fight with the fighting side.
    std::function<void(const RoleList&)> ready_cb;
    // Boss mode: the round limit (none: 500).
    std::function<int32_t()> max_round;
    // Land boss: the land kind and the call when the set-up is accepted.
    std::string sub_type;
    std::function<void()> start_cb;

    std::string className() const override { return "BossFightDes"; }

    // The untyped forms of other features: the boss mode's positional array
    // [name, end callback, enemies, level, side, factor, tries, start
    // callback, round limit] and the land boss's keyed object. Enemy entries
    // are arrays [kind, skills, attribute record].
    static std::shared_ptr<BossFightDes> fromPositional(const rt::Value& d);
    static std::shared_ptr<BossFightDes> fromKeyed(const rt::Value& d);
    static std::optional<std::vector<BossEntry>> entriesFromValue(const rt::Value& list);
};

class BossAdvanture : public BaseAdvanture {
public:
    static constexpr const char* TEXT_RETRY = "很遗憾,挑战失败+1";
    static constexpr const char* TEXT_WIN = "恭喜,你挑战【{0}】,获胜";
    static constexpr const char* TEXT_LOSS = "很遗憾,挑战【{0}】失败";

    int32_t max_round() const override;
    const RoleList& getMyTeam() override;
    std::shared_ptr<BaseRole> getEnermy(int32_t i) override;
    bool endFight(bool win, const AdvFightInfo& info) override;
    void start(const rt::Value& obj) override;
    void ready(const RoleList& team, const RoleList& enemies) override;
    std::string map_name() const override { return "[BOSS] " + _adv_name; }

    // Starts a boss fight of this mode type (4) with the description.
    static void startFight(std::shared_ptr<BossFightDes> des);

    int32_t failed() const { return _failed; }
    int32_t max_failed() const { return _max_failed; }
    int32_t lvl() const;
    double fix_strength() const { return _fix_strength; }

protected:
    // The description of the start parameter, typed or not; null for none.
    static std::shared_ptr<BossFightDes> desOf(const rt::Value& obj, bool keyed);
    // Takes what both modes share; false when the mode went back to the map.
    bool takeDes(const std::shared_ptr<BossFightDes>& d, int32_t defaultFail);
    // Whether any entry can make a boss.
    bool hasEnemy() const;
    // The end of the run: message, callback, back to the map.
    void finish(bool win);
    virtual void clearAfterRun();

    int32_t _failed = 0;
    int32_t _max_failed = 3;
    std::function<void(bool)> _fight_win_cb;
    std::function<void(const RoleList&)> _ready_cb;
    std::string _adv_name;
    std::optional<std::vector<BossEntry>> _enemy_list;
    std::function<int32_t()> _lvl;
    std::vector<std::shared_ptr<BaseRole>> _my_team_hold;
    RoleList _my_team;
    std::function<int32_t()> _max_round;
    double _fix_strength = 1;
};

class LandBossAdvanture : public BossAdvanture {
public:
    int32_t max_round() const override;
    void start(const rt::Value& obj) override;
    void ready(const RoleList& team, const RoleList& enemies) override;
    std::string map_name() const override;

    // Starts a land-boss fight (mode type 101) with the description.
    static void startFight(std::shared_ptr<BossFightDes> des);

protected:
    void clearAfterRun() override;
};

}  // namespace tw
