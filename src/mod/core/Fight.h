// One automatic battle between team A (the player's side) and team B (the
// enemies). One battle runs at a time; its state belongs to the open save
// (rt::PerSave), so opening another slot starts with no battle. The caller starts
// a battle with start and then calls update once per adventure step while
// round_flag is 1; each call acts one living fighter. The queue of all
// fighters is re-sorted by fight dexterity at the start of every round. The
// battle ends in a win, a loss (team A dead, escape, or the round limit) or
// at once when team B is empty; the end pays experience and calls back.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "iterface/IValue.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseRole;
class DgStaticSide;
using RoleList = std::vector<BaseRole*>;

// The capture service of the player's turn: true when the monster was caught
// (it is then off the field and the player's action is spent); false for a
// failed capture and also when there is no map to capture on, and the player
// then acts as usual (a capture that cannot happen costs no turn).
class IFightCatcher {
public:
    virtual ~IFightCatcher() = default;
    virtual bool catchPet(BaseRole* mst, BaseRole* catcher) = 0;
};

class Fight {
public:
    Fight() = delete;

    // (end flag 1 win / -1 loss / 2 no enemies, the round counter, the
    // experience the player gained, the step count, the kind ids of the
    // defeated enemies, the number of special enemies among them).
    using EndCallback = std::function<void(int32_t flag, const IValue& round, int32_t exp, int32_t frameTick,
                                           const std::vector<int32_t>& mstArr, int32_t special)>;

    static inline rt::PerSave<ValueHelp> _max_round{100};
    static inline rt::PerSave<ValueHelp> _round{0};
    static inline rt::PerSave<ValueHelp> _round_flag{0};
    static inline rt::PerSave<RoleList> a_team;
    static inline rt::PerSave<RoleList> b_team;
    static inline rt::PerSave<RoleList> _fight_queue;
    static inline rt::PerSave<RoleList> _lvl_1_mst;
    static inline rt::PerSave<ValueHelp> __end_flag{0};
    static inline rt::PerSave<ValueHelp> _a_num{0};
    static inline rt::PerSave<EndCallback> _end_cb;
    static inline rt::PerSave<std::vector<int32_t>> _mst_arr;
    static inline rt::PerSave<int32_t> _frame_tick{0};
    static inline rt::PerSave<int32_t> _frame{0};

    // The capture service (installed by the pet-capture plug). Without one,
    // no capture is tried and the player acts.
    static inline IFightCatcher* catcher = nullptr;
    // Who gains the experience of a won fight (experience, average enemy
    // level) -> the amount really gained. Unset: the player (Global::player's
    // aquireExp), when one is loaded.
    static inline std::function<int32_t(int32_t exp, int32_t lvl)> aquire_exp;
    // The seams back to none (the battle itself is per save).
    static void resetSeams() {
        catcher = nullptr;
        aquire_exp = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetSeams};

    static int32_t round_flag() { return _round_flag.v(); }
    static void round_flag(int32_t v) { _round_flag.v(v); }
    static int32_t _end_flag() { return __end_flag.v(); }
    static void _end_flag(int32_t v) { __end_flag.v(v); }
    static int32_t max_round() { return _max_round.v(); }
    static int32_t round() { return _round.v(); }

    // Begins a battle. teamB empty: the first update ends it with flag 2.
    static void start(const RoleList& teamA, const RoleList& teamB, EndCallback endCallback,
                      const RoleList& catchable, int32_t maxRound);
    // One step: at most one fighter's action.
    static void update();
    // The first live enemy the player may try to catch, or null.
    static BaseRole* getCachePet();
    // One fighter's action.
    static void next(BaseRole* role);
    // The targets of one action: candidates (not exclude, not dead) by rolled
    // enmity, highest first, at most n.
    static RoleList getFightOp(const RoleList& candidates, int32_t n, BaseRole* exclude);
    static int32_t _enmityCompare(const BaseRole* a, const BaseRole* b);
    // Ends a running battle as a loss at once (the callback runs inside).
    // Does nothing when no battle runs (round_flag 0) or when the running
    // one already has its result.
    static void escape();
    static void checkEnd();
    static int32_t _reorderFightQueueCb(const BaseRole* a, const BaseRole* b);

    // The source of "round" and "round_flag".
    static DgStaticSide& statics();
};

}  // namespace tw
