// STAND-INs for the login screens until the system screens land: the
// save-slot screen (three slots, each entered with its login button) and
// the first-start naming screen. Names are checked as the real screens will
// check them; entering passes the age gate and opens the home screen.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ui/view/StandInScreen.h"

namespace tw {

class LoginView : public StandInScreen {
public:
    LoginView();
    std::string className() const override { return "LoginView"; }
    void show(const rt::Value& dtl) override;

    // The name of a new or entered slot after the checks (each refusal is a
    // toast); none when refused.
    static std::optional<std::string> checkName(const std::string& text, int slot);
    // Opens the home screen once the age gate lets the player in.
    static void enterGame();
    // Shows one slot: its stored name (fixed) or an empty field.
    void flushNick(const rt::Value& v = rt::Value());
    void getTextAndLogin(int slot);

    std::array<std::shared_ptr<rt::TextField>, 3> nicks;
    std::array<std::shared_ptr<rt::Sprite>, 3> btns;
};

class Login2View : public StandInScreen {
public:
    Login2View();
    std::string className() const override { return "Login2View"; }
    // The first character is created in slot 1.
    void getTextAndLogin();

    std::shared_ptr<rt::TextField> nick1;
    std::shared_ptr<rt::Sprite> btn;
};

}  // namespace tw
