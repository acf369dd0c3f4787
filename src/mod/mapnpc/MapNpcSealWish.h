// The seal wish (pop-up 40, opened by the equipment totem screen): once a
// local day the player gets wish points by the equipment totems' level sum;
// for three shell coins up to three requests are drawn, one per seal task
// that lacks more than 10; handing in a blueprint of the asked kind and
// experience and paying the points pushes that task forward. Points and the
// day of the last grant are saved; requests live in memory. One per save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class VSealTask;
class VPetEgg;

class MapNpcSealWish : public IMapNpc {
public:
    static constexpr int32_t TOTEM_LV = 250;
    static constexpr int32_t POINT_MAX = 30;
    static constexpr int32_t FLUSH_MAX = 30;
    static constexpr int32_t FLUSH_PRICE = 3;
    // Added to the value's id to make the codec's salt.
    static constexpr int32_t SALT_OFFSET = 0x2D4F6B13;
    static constexpr const char* EVENT_REQS = "seal_wish_reqs";
    static constexpr const char* TEXT_TOTEM = "勇者图腾总强化等级需要250级才能激活许愿功能\n许愿可以降低卡转任务装备需求";
    static constexpr const char* TEXT_EMPTY_ASK = "当前可许愿列表为空, 是否消费3贝壳币刷新许愿列表?";
    static constexpr const char* TEXT_NO_POINT = "许愿点数不足 (每天0点自动获得)";
    static constexpr const char* TEXT_BAD_INDEX = "操作异常, 请重启游戏";
    static constexpr const char* TEXT_LOW_EXP = "经验值太低了, 换一个";
    static constexpr const char* TEXT_NO_TASK = "数据异常, 请重启游戏";
    static constexpr const char* TEXT_HELP =
        "每天0点获得许愿点数<br>勇者图腾250级每天+3许愿点<br>勇者图腾270级每天+4许愿点<br>勇者图腾290级每天+5许愿点<br><br>"
        "勇者图腾300级许愿效果额外+10%<br><br>连续刷新, 许愿要求会明显降低~";
    static constexpr int32_t REQ_EGGS[15] = {10001, 10002, 10003, 10004, 10011, 10012, 10021, 10022,
                                             10031, 10032, 10041, 10042, 10111, 10112, 10113};

    struct Req {
        int32_t wish;
        std::shared_ptr<VSealTask> task;
        int32_t stype;
        int32_t slv;
        int32_t cnt;
        int32_t egg;
        int32_t eggexp;
    };

    // The equipment totems' level sum; installed by the totems (0 without).
    static inline std::function<int32_t()> totemSumLv;
    static void resetStatics() { totemSumLv = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    // Made on the first call of the save, which grants the day's points.
    static std::shared_ptr<MapNpcSealWish> getInst();

    void start(const rt::Value&) override;
    int32_t wishPoint() const { return _wish_point.v(); }
    int32_t flushCount() const { return _flush_count.v(); }
    void init();
    const std::vector<Req>& getReqs();
    const std::vector<Req>& reqs() const { return _reqs; }
    void trySubmitReq(int32_t index);
    void _selectEgg(const std::shared_ptr<VPetEgg>& egg, int32_t index);
    bool hasDemand() const;
    void flushReq();
    void save();

    static int32_t sumLv() { return totemSumLv ? totemSumLv() : 0; }

private:
    ValueHelp _flush_count{0};
    ValueHelp _wish_point{0};
    ValueHelp _last_bonus_time{0};
    std::vector<Req> _reqs;
    static inline rt::PerSave<std::shared_ptr<MapNpcSealWish>> _inst;
};

}  // namespace tw
