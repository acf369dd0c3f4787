/*
 * Builds fighters, turns the battle log into lines, records published reports and resets the
 * shared state around each battle test. SetUp restores the log, settings, pool and fight hooks and
 * seeds the random source before a test scripts its own draws, and TearDown fails a test that
 * leaves scripted draws unused.
 */
#include "battle_support.h"

#include "rt/core/Number.h"
#include "rt/core/SaveState.h"
#include "rt/core/Str.h"

namespace tw::test {

std::shared_ptr<BaseRole> fighter(const FighterSpec& s) {
    auto r = std::make_shared<BaseRole>();
    r->nickname = s.name;
    r->f_team_id(s.team);
    r->f_hp_max.v(s.hp);
    r->f_hp(s.hp);
    r->f_mp_max.v(s.mp);
    r->f_mp(s.mp);
    r->f_atk.v(s.atk);
    r->f_def.v(s.def);
    r->f_dex.v(s.dex);
    // The fight loop tests read this as a scale of 100: a draw of 0.2 gives an enmity of 20.
    r->f_enmity_add.v(100);
    return r;
}

std::vector<std::string> fightLines() {
    std::vector<std::string> out;
    // Dropping empty pieces makes an empty log an empty list.
    for (auto& l : rt::split(Log::fight_msg_log(), "<br>"))
        if (!l.empty()) out.push_back(l);
    return out;
}

ReportTap::ReportTap(BaseRole* role) : role_(role) {
    h_ = rt::Handler::fn([this](rt::Value v) {
        auto r = v.native<VFightReport>();
        if (r) seen.push_back(r->name + "|" + rt::numberToString(r->damage) + "|" + rt::numberToString(r->type));
    });
    // Binding delivers the current value once, so the handler must cope with no report yet. It
    // captures this tap, which must therefore be unbound before it dies, while the role still
    // lives.
    DgBindingUtils::bindSetter(h_, role_, "last_fight_report");
}

ReportTap::~ReportTap() { DgBindingUtils::unbindSetter(h_, role_, "last_fight_report"); }

void BattleTest::SetUp() {
    Log::resetAll();
    PlayerSet::resetAll();
    PlayerSet::ENABLE_LOG_FIGHT = true;
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    PlayerSet::AUTO_CATCH_PET = true;
    PlayerSet::ENABLE_EXP = true;
    rt::SaveState::drop();
    DgObjectPool::resetAll();
    rt::seedRandom(12345);
    Fight::catcher = nullptr;
    Fight::aquire_exp = nullptr;
    Fight::_end_flag(0);
    Fight::round_flag(0);
}

void BattleTest::TearDown() {
    EXPECT_EQ(rt::scriptedDrawsLeft(), 0u) << "scripted draws were not all used";
    rt::seedRandom(1);
}

std::string hitLine(const std::string& from, const std::string& to, int32_t damage, bool crit) {
    return "<font color=\"#33ccff\">" + from + "</font> 攻击对 <font color='#33ccff'>" + to +
           "</font> 造成 <font color='#ff0000'>" + rt::numberToString(damage) + "</font>伤害" +
           (crit ? "<font color='#ff0000'> 暴击</font>" : "");
}

std::string dodgeLine(const std::string& target, const std::string& attacker) {
    return "<font color=\"#33ccff\">" + target + "</font><font color=\"#66ff88\"> 闪避了 </font><font color=\"#33ccff\">" +
           attacker + "</font>的攻击";
}

}  // namespace tw::test
