// STAND-INs for the login screens' behaviour until the system screens land,
// on their real layouts: the save-slot screen (three slots, each entered
// with its login button) and the first-start naming screen. Names are
// checked as the real screens will check them; entering passes the age
// gate and opens the home screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/ui/LoginFirstUI.h"
#include "game/ui/LoginUI.h"

namespace tw {

class LoginView : public LoginUI {
public:
    std::string className() const override { return "LoginView"; }
    void initialize() override;
    void show(const rt::Value& dtl) override;

    // The name of a new or entered slot after the checks (each refusal is a
    // toast); none when refused.
    static std::optional<std::string> checkName(const std::string& text, int slot);
    // Opens the home screen once the age gate lets the player in.
    static void enterGame();
    // Shows one slot: its stored name (fixed) or an empty field.
    void flushNick(const rt::Value& v = rt::Value());
    void getTextAndLogin(int slot);
    // Deleting a slot: asks with the slot's name; on "确定" the save file is
    // deleted, and the name is forgotten only once the file is gone.
    void deleteSlot(int slot);

private:
    std::shared_ptr<TextInput> nickOf(int slot) const;
    void onLogin(rt::Event& e);
    void onClick1(rt::Event& e);
};

class Login2View : public LoginFirstUI {
public:
    std::string className() const override { return "Login2View"; }
    void initialize() override;
    // The first character is created in slot 1.
    void getTextAndLogin();

private:
    void onLogin(rt::Event& e);
};

}  // namespace tw
