// The hill's award exchange "狩猎兑换" (screen 11): hill points buy items
// from a drawn group of offers. Its show starts an exchange with the budget
// the server granted (the parameter) and its hide ends it (the award logic
// pays unspent minimum points out as stone coins). The rules are
// PvpHillAward's; the screen shows and calls.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/PvpHillAwardUI.h"

namespace tw {

class PvpHillAwardView : public PvpHillAwardUI {
public:
    static constexpr const char* TEXT_WAIT = "请稍后再试";
    // Buy clicks count only a second apart.
    static constexpr int64_t BUY_GAP_MS = 999;

    PvpHillAwardView();
    std::string className() const override { return "PvpHillAwardView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    // The offers again; a false flag scrolls back to the row first in view.
    void flush(bool flag = true);
    void flushScore();
    void listRender(const rt::Value& cell, int index);
    void onClickBuy(rt::Event& e);
    void onClick(rt::Event& e);

    int64_t buy_time() const { return _buy_time; }

private:
    int64_t _buy_time = 0;
};

}  // namespace tw
