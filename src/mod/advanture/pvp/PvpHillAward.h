// The hill award exchange: opening it costs a minimum of hill points, which
// the server takes (command 204) and which becomes a local budget; awards
// drawn from the award pool are paid from the budget first and the rest by
// the server; what is left of the fee comes back as stone coins on closing.
// One instance for the run. While an exchange is open (its fee paid, its
// screen not yet closed) the save holds a record of it (the fee and what
// was spent since), so that a game that ends with the screen open pays the
// fee back as the close would: at its end, or after a kill at the next
// start. Each fee comes back once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mod/conf/CPvphillAward.h"
#include "rt/core/Reset.h"

namespace tw {

class PvpHillAward {
public:
    static constexpr int32_t CMD_PRICE = 204;
    static constexpr int32_t GROUP_DRAWS = 20;
    static constexpr const char* TEXT_TOO_LOW = "积分低于最低消费限制{0}分";
    static constexpr const char* TEXT_NOT_ENOUGH = "积分不够";
    static constexpr const char* TEXT_GOT = "{0}领取成功";
    static constexpr const char* TEXT_CLEAR = "未达到最低消费{0}积分\n默认兑换{1}石币";

    using Vo = CPvphillAward::vo;

    static PvpHillAward* getInst();
    static void resetInst() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetInst};

    virtual ~PvpHillAward() = default;

    int32_t cur_score() const { return _cur_score; }
    int32_t add_score() const { return _add_score; }
    int32_t current_cost() const { return _current_cost; }
    // The award screen's opening parameter (the opening reply's "price").
    int32_t view_param = 0;

    virtual void initScore(int32_t n) { _cur_score = n < 0 ? 0 : n; }
    virtual int32_t min_cost_score() const;
    virtual bool costMinAndOpenAward(int32_t score);
    virtual bool getAward(Vo* vo, std::function<void()> cb);
    virtual void getItemCb(int32_t paid, Vo* vo, const std::function<void()>& cb);
    virtual bool removeDtl(Vo* vo);
    // Closing: an open exchange's unspent fee back as stone coins (once;
    // a screen shown again without an opening pays nothing).
    virtual void getClear();
    bool exchangeOpen() const { return _open; }
    // The game ends (every way out, before the save's last commit): an open
    // exchange is closed as its screen's close closes it.
    static void endAtExit();
    // A slot's load: an exchange a killed run left open (its record in the
    // save) is paid back now, with the close's text, and its record goes in
    // the same commit.
    static void settleLeftOpen();
    const std::vector<Vo*>& rand() const { return _last_group; }
    virtual void randGroup(int32_t n = 0);
    static void insert(const std::vector<CPvphillAward::Pair>& pool, std::vector<Vo*>& group, int32_t max);

private:
    static inline std::unique_ptr<PvpHillAward> _inst;
    static int32_t floor0(double v);
    int32_t _cur_score = 0;
    int32_t _add_score = 0;
    int32_t _current_cost = 0;
    bool _open = false;
    // The fee of the open exchange (the budget its opening gave).
    int32_t _fee = 0;
    std::vector<Vo*> _last_group;
    // The save's record of the open exchange; none when closed.
    void writeOpen() const;
    static void dropOpen();
    // The unspent part of the fee back as stone coins, with the close's text
    // (at a start as a toast the start's own toasts cannot hide).
    static void payBack(int32_t fee, int32_t cost, bool aside = false);
};

}  // namespace tw
