// The manor's reputation tasks (screen 39): eight task rows with their
// times and rewards, starting a task, raising a task's automatic level by
// handing in pets, and the cover of the running task with its settle or
// give-up button. The rules are the manor model's; the screen shows and calls.
#pragma once

#include <memory>
#include <string>

#include "game/ui/TownTaskUI.h"

namespace tw {

class VTown;

class TownTaskView : public TownTaskUI {
public:
    static constexpr int ROWS = 8;
    static constexpr uint32_t COLOR_GREEN = 0x00DD22;
    static constexpr uint32_t COLOR_WHITE = 0xFFFFFF;
    static constexpr const char* ASK_AUTO = "派遣宠物自动执行任务每天获得声望\n(可叠加、升级)\n需要提交{0}只{1}级的{2}";
    static constexpr const char* ASK_GIVE_UP = "提前中断操作不会获得声望";

    std::string className() const override { return "TownTaskView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onclick2(rt::Event& e);
    void flush();
    void listRender(const rt::Value& cell, int index);
    void onStartTask(rt::Event& e);
    void onclick1(rt::Event& e);

    std::shared_ptr<VTown> _data;

private:
    // Rows 1 to 8, set at every show.
    static rt::Value rows();
    // The rows after an automatic raise was confirmed.
    static rt::Value taskNames();
};

}  // namespace tw
