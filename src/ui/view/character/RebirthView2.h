// The seal of every fifth rebirth (screen 9, "封印之界"): up to three seal
// tasks with their hand-in buttons, the equipment blessing, a 50 % easier
// difficulty for diamonds and, once every task is met, the boss.
#pragma once

#include "game/ui/SRebirthUI.h"

namespace tw {

class RebirthView2 : public SRebirthUI {
public:
    static constexpr int32_t SPIRIT_MST = 1054;
    static constexpr int32_t DIALOGUE = 1;
    static constexpr int32_t DIAMOND_ITEM = 201;
    static constexpr const char* ASK_RESET = "是否花费300钻石降低难度50%?\n已经提交的进度依然保留";
    static constexpr const char* TEXT_STONES =
        "提交材料时, 如果背包装备不足, 使用对应的精灵石头\n每件装备消耗石头数量为n^3+1(N为要求技能等级)";
    static constexpr const char* TEXT_VOUCHERS = "提交材料时, 如果背包装备和精灵石头不足, \n使用对应等级的装备券, 1:1";

    RebirthView2();
    std::string className() const override { return "RebirthView2"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void flush(double ignored = 0);
    void onClick(rt::Event& e);
    void onClickChk(rt::Event& e);
    void diamondReset();
    void diamondFlush();

private:
};

}  // namespace tw
