// The daily task screen (screen 31): every task the task manager holds, the
// three daily slots first, each with its goal, progress and prize, a hand-in
// button and a refresh button that counts down the slot's cool-down. All
// task rules are TaskLogic's; the screen shows, asks and calls. The
// parameter is the row to scroll to (null: the first).
#pragma once

#include <string>

#include "game/ui/DailyTaskUI.h"

namespace tw {

class Box;

class DailyTaskView : public DailyTaskUI {
public:
    static constexpr const char* TEXT_REFRESH = "刷新";
    static constexpr const char* ASK_REFRESH_PAID = "是否使用【快速战斗次数】x1刷新任务?";
    static constexpr const char* ASK_REFRESH = "是否确定刷新任务?\n常规任务会立刻替换为新任务, 特殊任务会消失";
    static constexpr const char* ASK_SUBMIT = "确认提交任务?";

    DailyTaskView();
    std::string className() const override { return "DailyTaskView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    // Renders the visible rows again from the task manager's list (the
    // count-downs move on, replaced tasks show).
    void flushTime();
    void listRender(const rt::Value& cell, int index);
    void onClickGiveUp(rt::Event& e);
    void onClickBuy(rt::Event& e);

    // The refresh button's caption for a cool-down of `leftMs` (none: "刷新").
    static std::string refreshLabel(double leftMs);

private:
    // The task manager's list as the list's rows (a slot without a task is
    // a null row).
    static rt::Value rows(bool fill);
    // Whether two row lists hold the same tasks in the same places.
    static bool sameRows(const rt::Value& a, const rt::Value& b);
};

}  // namespace tw
