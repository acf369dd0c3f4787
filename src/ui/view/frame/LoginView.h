// The login screens: the save-slot screen (three slots, each entered with
// its login button, deleted after a named confirmation and backed up to the
// cloud, with the time of its last backup, a marker for a save not written
// for a while, the cloud backup list and the players' chat-group link) and
// the first-start naming screen. Entering passes the age gate and opens the
// home screen.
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
    void hide() override;

    // The name of a new or entered slot after the checks (each refusal is a
    // toast); none when refused.
    static std::optional<std::string> checkName(const std::string& text, int slot);
    // Opens the home screen once the age gate lets the player in.
    static void enterGame();
    // Shows one slot: its stored name (fixed) or an empty field.
    void flushNick(const rt::Value& v = rt::Value());
    // Entering (or making) a slot another game has open is refused before
    // anything of it is recorded.
    void getTextAndLogin(int slot);
    // Deleting a slot: asks with the slot's name; on "确定" the save file is
    // deleted, and the name is forgotten only once the file is gone. While
    // another game has the slot open, neither the question nor the delete
    // goes on: the player is told the slot is in use.
    void deleteSlot(int slot);
    // The markers of slots whose save was not written for 61 min 20 s.
    void flushOffTime();
    // Once per run, before entering a slot not backed up for five days: the
    // reminder (which does not enter); otherwise enters.
    void tipBk(const std::string& name, int slot);
    // Whether the slot's save is big enough (not a new one) and was not
    // backed up for five days.
    static bool backupDue(int slot);

    static constexpr double OFF_MARK_MS = 3680000;
    static constexpr double BACKUP_REMIND_MS = 432000000;
    static constexpr double BACKUP_REMIND_BYTES = 30000;

private:
    void onClickBk(rt::Event& e);
    void onClickLabel(rt::Event& e);
    bool _tip_bk = false;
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
