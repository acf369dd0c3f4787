// The settings screen (screen 10): the version, the gift-code entry, the
// healing threshold and the automation options in three tabs (equipment,
// pets, other). Every showing reads the options from PlayerSet; every
// leaving writes them back and stores them in the slot's settings, and so
// does the game's end while the screen is shown (a close of the window, the
// exit key's 确定, a TERM signal, the end of a scripted run).
//
// The gift-code entry is open to players past their first rebirth, and to
// anyone whose ridden pet bears the access name (the setting
// "gift_unlock_name"). Codes of 2 to 32 characters go to the game server;
// the field is a plain text input, never markup.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/SettingUI.h"
#include "mod/gift/GiftCode.h"
#include "rt/core/SaveState.h"

namespace tw {

class Button;

class SettingView : public SettingUI {
public:
    static constexpr const char* TEXT_BAD_INPUT = "输入有误";
    static constexpr int32_t CODE_MIN = 2;
    static constexpr int32_t CODE_MAX = 32;
    static constexpr const char* LOCK_X4 = "(主角80转后可用)";
    static constexpr const char* LOCK_EQP6 = "(主角25转后可用)";
    static constexpr const char* LOCK_EQP5 = "(主角200转后可用)";
    static constexpr const char* LOCK_EQP4 = "(角色卡-百人小黑1级后可用)";
    // The name of the gift-code entry's panel in the layout.
    static constexpr const char* GIFT_PANEL = "giftPanel";
    // The priority of its "exiting" listener: above the shell's (0).
    static constexpr int EXIT_PRIORITY = 1;

    std::string className() const override { return "SettingView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void onClick(rt::Event& e);
    void onClickLabel(rt::Event& e);
    // The application is ending while the screen is shown.
    void onExiting(rt::Event& e);
    // Locks the option below `need` (its label becomes `tip`), unlocks it
    // from `need` on (its own label back).
    static void checkModAge(Button& btn, int32_t need, int32_t have, const std::string& tip);
    // Whether a typed code has an acceptable length (UTF-16 units).
    static bool codeLengthOk(const std::string& code);

    GiftCode gift;

private:
    // What is decided once per save when the screen is first shown for it
    // (the gift-code entry and the equipment quality list follow the
    // player's rebirths at that moment).
    void decideForSave();
    void readOptions();
    void writeOptions();
    // What leaving the screen keeps: the options, the slot's name.
    void applyOptions();
    // The save this screen last decided for.
    static inline rt::PerSave<bool> _decided{false};
};

}  // namespace tw
