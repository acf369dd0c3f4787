// The towers' start and reset dialog (layout AlertExtUI): enter the dojo
// tower or the egg tower, sweep to one of two floors, reset the progress,
// or, with no reset left, buy a refresh of the wait for 50 diamonds. It
// follows the tower's reset helper every 10 frames while open; every rule
// is the helper's, the dialog shows and forwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/AlertExtUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class ITowerHelp;

class TowerResetView : public AlertExtUI, public ScreenNode {
public:
    static constexpr const char* TEXT_TOWER = "挑战百人道场?\n( 幸运越高掉落装备品质越好 )";
    static constexpr const char* TEXT_EGG_TOWER = "米娜的幻境(当前{0}层)\n( 幻境战斗中生命恢复技能无效 )";
    static constexpr const char* TEXT_EGG_DES = "楼层越高掉落幻境暴龙图纸(boss地图加成很高)品质越好";
    static constexpr const char* TEXT_SWEEP = "扫荡{0}层";
    static constexpr const char* TEXT_RESET = "重置";
    static constexpr const char* TEXT_DIAMOND = "50钻刷新";
    static constexpr const char* TEXT_WAIT = "后可重置楼层";
    static constexpr const char* ASK_DIAMOND = "花费50钻石刷新重置时间\n今天扫荡次数按照3次计算";

    TowerResetView();
    std::string className() const override { return "TowerResetView"; }
    void initialize() override;

    // Opens the dialog for kind "tower" or "eggtower" (anything else shows
    // nothing): floorA and floorB label the two sweeps, level is the egg
    // tower's floor in its question.
    static void showTower(const std::string& kind, int32_t floorA, int32_t floorB, int32_t level);
    void show2(int32_t floorA, int32_t floorB);
    // The reset count and the count-down from the helper.
    void onFlushCd();
    void onClick(rt::Event& e) override;
    void close(const rt::Value& type = rt::Value(nullptr)) override;

    std::shared_ptr<ITowerHelp> reset_help() const { return _reset_help.lock(); }
    static std::shared_ptr<TowerResetView> inst() { return _inst; }
    static void resetAll() { _inst.reset(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    // The refresh stops when the dialog leaves the stage, however it went
    // (a tap on the mask closes it without close()). A name of its own: the
    // container's "removed" handler, which a child's removal reaches too,
    // stays the container's.
    void onLeftStage(rt::Event& e);
    // The helper of the tower shown (it belongs to the open save).
    std::weak_ptr<ITowerHelp> _reset_help;
    static inline std::shared_ptr<TowerResetView> _inst;
};

}  // namespace tw
