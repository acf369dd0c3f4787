#include "mod/core/Fight.h"

#include <algorithm>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
void notify(const char* name) { DgBindingUtils::propertyChanged(&Fight::statics(), name); }

// A stable sort of fighters. Teams are a handful of fighters, so insertion,
// which allocates nothing, instead of a merge through a temporary buffer.
template <class Less>
void fightStableSort(RoleList& list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        BaseRole* v = list[i];
        size_t j = i;
        for (; j > 0 && less(v, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = v;
    }
}

// The targets among `candidates` (living, not `exclude`), most enmity first,
// at most n of them (all when n < 0), into `out`.
void fightTargets(const RoleList& candidates, int32_t n, BaseRole* exclude, RoleList& out) {
    out.clear();
    out.reserve(candidates.size());
    for (BaseRole* c : candidates) {
        if (c == exclude || c->f_die) continue;
        c->createEnmity();
        out.push_back(c);
    }
    fightStableSort(out, [](const BaseRole* a, const BaseRole* b) { return Fight::_enmityCompare(a, b) < 0; });
    if (n >= 0 && static_cast<size_t>(n) < out.size()) out.resize(static_cast<size_t>(n));
}

// The copies of both teams one action works on, kept from action to action
// so an action allocates nothing for them; an action started inside another
// gets its own pair.
struct FightTeamCopies {
    RoleList own;
    RoleList enemies;
    RoleList targets;
};

class FightTeamCopiesScope {
public:
    FightTeamCopiesScope() {
        auto& all = stack();
        if (depth() == all.size()) all.push_back(std::make_unique<FightTeamCopies>());
        copies = all[depth()++].get();
    }
    ~FightTeamCopiesScope() { --depth(); }
    FightTeamCopiesScope(const FightTeamCopiesScope&) = delete;
    FightTeamCopiesScope& operator=(const FightTeamCopiesScope&) = delete;
    FightTeamCopies* copies;

private:
    static std::vector<std::unique_ptr<FightTeamCopies>>& stack() {
        static std::vector<std::unique_ptr<FightTeamCopies>> s;
        return s;
    }
    static size_t& depth() {
        static size_t d = 0;
        return d;
    }
};
}  // namespace

DgStaticSide& Fight::statics() {
    static DgStaticSide* s = [] {
        auto* side = new DgStaticSide();
        side->define("round", [] { return rt::Value(Fight::round()); });
        side->define("max_round", [] { return rt::Value(Fight::max_round()); });
        side->define(
            "round_flag", [] { return rt::Value(Fight::round_flag()); },
            [](const rt::Value& v) { Fight::round_flag(v.toInt32()); });
        return side;
    }();
    return *s;
}

int32_t Fight::_reorderFightQueueCb(const BaseRole* a, const BaseRole* b) {
    return rt::sub32(b->f_dex.v(), a->f_dex.v());
}

int32_t Fight::_enmityCompare(const BaseRole* a, const BaseRole* b) { return rt::sub32(b->f_enmity, a->f_enmity); }

void Fight::start(const RoleList& teamA, const RoleList& teamB, EndCallback endCallback, const RoleList& catchable,
                  int32_t maxRound) {
    _max_round.v(maxRound);
    _frame = -1;
    _end_flag(0);
    _a_num.v(static_cast<int32_t>(teamA.size()));
    a_team = teamA;
    b_team = teamB;
    _end_cb = std::move(endCallback);
    _lvl_1_mst = catchable;
    // The kill list belongs to this battle: a loss or an empty enemy team must
    // not report the kills of the battle before.
    _mst_arr.clear();
    if (b_team.empty()) _end_flag(2);
    _fight_queue = a_team;
    _fight_queue.insert(_fight_queue.end(), b_team.begin(), b_team.end());
    for (BaseRole* r : teamB) r->readyFight();
    for (BaseRole* r : teamA) r->readyFight();
    // The lists are copied: a trigger may not change them under the walk.
    const RoleList ta = a_team;
    const RoleList tb = b_team;
    for (BaseRole* r : tb) r->trigerLazySkill(nullptr, r->skill_lazy, &tb, &ta, &ta, CSkill::TRIGER_TYPE_STEADY);
    for (BaseRole* r : ta) r->trigerLazySkill(nullptr, r->skill_lazy, &ta, &tb, &tb, CSkill::TRIGER_TYPE_STEADY);
    _round.v(1);
    round_flag(1);
    notify("round_flag");
}

void Fight::update() {
    for (;;) {
        ++_frame_tick;
        checkEnd();
        if (round_flag() == 0) return;
        // Read once per step (each read finds the open save's value); the
        // end check above may have run a callback, so not before it.
        int32_t& frame = _frame.ref();
        RoleList& queue = _fight_queue.ref();
        ++frame;
        if (frame >= static_cast<int32_t>(queue.size())) {
            frame = 0;
            _round.v(rt::add32(_round.v(), 1));
            notify("round");
            const int32_t alive = _a_num.v();
            if (alive <= 0) {
                _end_flag(-1);
                return;
            }
            if (alive == static_cast<int32_t>(queue.size())) {
                _end_flag(1);
                return;
            }
        }
        if (frame == 0) {
            // Equal dexterities keep their queue order, so a seed replays.
            fightStableSort(queue, [](const BaseRole* a, const BaseRole* b) { return _reorderFightQueueCb(a, b) < 0; });
        }
        BaseRole* r = queue[static_cast<size_t>(frame)];
        if (r->f_die) {
            if (r->f_team_id() == 1) _a_num.change(-1, 0);
            queue.erase(queue.begin() + frame);
            --frame;
            continue;
        }
        next(r);
        return;
    }
}

BaseRole* Fight::getCachePet() {
    if (!PlayerSet::AUTO_CATCH_PET) return nullptr;
    while (!_lvl_1_mst.empty()) {
        BaseRole* m = _lvl_1_mst.front();
        if (!m->f_die) return m;
        _lvl_1_mst.erase(_lvl_1_mst.begin());
    }
    return nullptr;
}

void Fight::next(BaseRole* role) {
    if (role->rtype == 1) {
        BaseRole* e = getCachePet();
        if (e && catcher && catcher->catchPet(e, role)) {
            if (!_lvl_1_mst.empty()) _lvl_1_mst.erase(_lvl_1_mst.begin());
            return;
        }
    }
    role->preFight();
    // A fighter that falls in its own upkeep (a poison tick, an attribute
    // buff taking away the hit points it lives on) does not act this turn;
    // it leaves the queue when its place comes round again.
    if (role->f_die) return;
    if (role->f_disabled > 0) return;
    if (role->f_round_disabled >= 1) {
        VFightReport::st(role, "处于 无法战斗 状态");
        role->f_round_disabled = 0;
        return;
    }
    role->f_round_disabled = 0;

    int32_t side = role->f_team_id();
    bool confused = false;
    if (role->f_chaos > 0 && rt::random() < 0.6) {
        confused = true;
        side = -side;
    }
    // Copies: skills may not change the teams under the action's walks.
    FightTeamCopiesScope copies;
    copies.copies->own = side == -1 ? b_team : a_team;
    copies.copies->enemies = side == -1 ? a_team : b_team;
    const RoleList& own = copies.copies->own;
    const RoleList& enemies = copies.copies->enemies;

    VSkillData* skill;
    if (role->f_silence != 0) {
        skill = &VSkillData::def();
    } else {
        skill = role->getSkill(own, enemies);
        role->f_mp(rt::sub32(role->f_mp(), skill->cost()));
    }
    // Held for the action: a skill that leaves its fighter goes to the pool.
    std::shared_ptr<rt::NativeObject> keep = skill->weak_from_this().lock();

    if (skill->triger_type == CSkill::TRIGER_TYPE_MAIN_CURE) {
        role->trigerLazySkill(nullptr, role->skill_lazy, &own, &enemies, nullptr, CSkill::TRIGER_TYPE_LAZY_FROM);
        skill->apply(role, role, own, enemies, true);
        return;
    }

    fightTargets(skill->tar_type == 1 ? enemies : own, skill->tar_num, confused ? role : nullptr, copies.copies->targets);
    const RoleList& targets = copies.copies->targets;
    if (targets.empty() && skill->tar_num != 0) return;
    if (role->f_silence == 0)
        role->trigerLazySkill(nullptr, role->skill_lazy, &own, &enemies, &targets, CSkill::TRIGER_TYPE_LAZY_FROM);
    for (BaseRole* t : targets) {
        if (t->f_silence == 0)
            t->trigerLazySkill(role, t->skill_lazy, &own, &enemies, &targets, CSkill::TRIGER_TYPE_LAZY_TO);
        t->prebeFighted();
        BaseRole* victim = skill->tar_type == -1 ? t : t->getRole();
        skill->apply(role, victim, own, enemies, true);
    }
}

RoleList Fight::getFightOp(const RoleList& candidates, int32_t n, BaseRole* exclude) {
    RoleList out;
    fightTargets(candidates, n, exclude, out);
    return out;
}

void Fight::escape() {
    // No battle running (none started yet, or the last one has ended): there
    // is nothing to end, no loss to log and no team to fail.
    if (round_flag() == 0) return;
    if (_end_flag() == 0) {
        _end_flag(-1);
        checkEnd();
    }
}

void Fight::checkEnd() {
    if (_round.v() > _max_round.v()) {
        Log::addLog("==战斗失败:回合数超过限制==", 0);
        _end_flag(-1);
    }
    const int32_t flag = _end_flag();
    if (flag == 0) return;
    int32_t exp = 0;
    int32_t special = 0;
    if (flag < 0) {
        Log::addLog("==战斗失败==", 0);
        Log::addFightResult("==战斗失败==");
        const RoleList team = a_team;
        for (BaseRole* r : team) r->fightFail();
    } else if (flag == 1) {
        _mst_arr.clear();
        if (PlayerSet::ENABLE_EXP) {
            double sumLvl = 0;
            double sumExp = 0;
            for (BaseRole* m : b_team) {
                sumLvl += m->lvl();
                sumExp += m->win_exp;
                _mst_arr.push_back(m->mid());
                if (m->special > 0) ++special;
            }
            if (sumExp > 0) {
                const int32_t e = rt::toInt32(sumExp);
                const int32_t l = rt::toInt32(sumLvl / static_cast<double>(b_team.size()));
                if (aquire_exp) {
                    exp = aquire_exp(e, l);
                } else if (Global::player) {
                    exp = Global::player->aquireExp(e, l);
                }
            }
        }
        const RoleList team = a_team;
        for (BaseRole* r : team)
            if (r->f_die) r->fightFail();
        Log::addFightResult("===战斗胜利===");
    }
    // The callback may start the next battle: take what it needs first.
    EndCallback cb = _end_cb.ref();
    if (cb) cb(flag, _round, exp, _frame_tick, _mst_arr, special);
    const RoleList enemies = b_team;
    for (BaseRole* m : enemies) m->shutDown();
    _end_cb = nullptr;
    b_team.clear();
    _round.v(0);
    round_flag(0);
    _frame_tick = 0;
    notify("round_flag");
}

}  // namespace tw
