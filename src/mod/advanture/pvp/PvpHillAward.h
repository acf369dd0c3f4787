// The hill award exchange: opening it costs a minimum of hill points, which
// the server takes (command 204) and which becomes a local budget; awards
// drawn from the award pool are paid from the budget first and the rest by
// the server; what is left of the fee comes back as stone coins on closing.
// One instance for the run; nothing of it is saved.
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
    virtual void getClear();
    const std::vector<Vo*>& rand() const { return _last_group; }
    virtual void randGroup(int32_t n = 0);
    static void insert(const std::vector<CPvphillAward::Pair>& pool, std::vector<Vo*>& group, int32_t max);

private:
    static inline std::unique_ptr<PvpHillAward> _inst;
    static int32_t floor0(double v);
    int32_t _cur_score = 0;
    int32_t _add_score = 0;
    int32_t _current_cost = 0;
    std::vector<Vo*> _last_group;
};

}  // namespace tw
