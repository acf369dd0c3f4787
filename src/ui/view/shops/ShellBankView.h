// The shell bank (screen 35): the shell coins held and the bank's cap, the
// dividend waiting to be collected, buying and selling one shell coin a
// tap (held: every 10 and every 5 frames), and the bank's upgrade. The
// rules are ShellBank's; the bank calls the screen back after every change
// it saves.
#pragma once

#include <memory>
#include <string>

#include "game/ui/ShellGoldUI.h"

namespace tw {

class ShellBank;

class ShellBankView : public ShellGoldUI {
public:
    static constexpr int BUY_HOLD_FRAMES = 10;
    static constexpr int SELL_HOLD_FRAMES = 5;

    std::string className() const override { return "ShellBankView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void flush();
    void onclick(rt::Event& e);
    // A held button: one coin bought or sold by the open save's bank.
    void holdBuy();
    void holdSell();

private:
    // The open save's bank, held weakly: a bank kept past its save would
    // go on hearing the game's events.
    std::shared_ptr<ShellBank> logic() const { return _logic.lock(); }
    std::weak_ptr<ShellBank> _logic;
};

}  // namespace tw
