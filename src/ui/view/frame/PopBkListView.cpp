/*
 * Provides the cloud backup dialogs: a list of up to three backups to restore and a login form.
 * BkDb knows neither view; it calls the two hooks that BkDbScreens::install() sets, which fill the
 * dialog first and then pop it up.
 */
#include "ui/view/frame/PopBkListView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/managers/DialogManager.h"
#include "mod/core/GameSettings.h"
#include "mod/core/OpenPage.h"
#include "rt/core/Str.h"
#include "utl/TimeHelp.h"

namespace tw {

void PopBkListView::initialize() {
    PopSaverSelectUI::initialize();
    on(btnClose, "select", &PopBkListView::onClose);
    for (const auto& b : {btn1, btn2, btn3}) on(b, "select", &PopBkListView::onClickBtn);
}

void PopBkListView::flushLoadList(const rt::Value& list) {
    const std::shared_ptr<Label> names[] = {n1, n2, n3};
    const std::shared_ptr<Label> dates[] = {d1, d2, d3};
    // Anything but an array counts as an empty list, so all three rows show "---".
    size_t n = list.isArray() ? list.length() : 0;
    for (size_t r = 0; r < 3; ++r) {
        if (r >= n) {
            names[r]->setText("---");
            dates[r]->setText("---");
            continue;
        }
        const rt::Value& e = list[r];
        // The name comes from the server: shown as text, never as markup.
        names[r]->setText(rt::escapeMarkup(e["desc"].isNullish() ? std::string() : e["desc"].toString()));
        // The server's time is in seconds and formatDate() takes milliseconds: 86400 becomes
        // 86400000.
        double t = e["save_time"].toNumber() * 1000;
        dates[r]->setText(TimeString::formatDate(&t) + " ( 7天有效 )");
    }
}

void PopBkListView::onClickBtn(rt::Event& e) {
    const std::shared_ptr<Button> btns[] = {btn1, btn2, btn3};
    for (int r = 0; r < 3; ++r)
        if (e.currentTarget() == btns[r].get()) {
            // Rows count from 0 here, unlike save slots, which count from 1. The button goes away
            // only if the load call returns true, so a refused one can be tried again.
            if (BkDb::getInst().doloadDb(r)) btns[r]->setVisible(false);
            return;
        }
}

void PopBkListView::onClose(rt::Event&) { svc().dialog->closeAll(); }

void PopbkLoginView::initialize() {
    PopSaverUI::initialize();
    zqvpass->setAsPassword(true);
    on(btnZqvr, "select", &PopbkLoginView::onClickBtn);
    on(btnZqvl, "select", &PopbkLoginView::onClickBtn);
}

void PopbkLoginView::onClickBtn(rt::Event& e) {
    if (e.currentTarget() == btnZqvr.get()) {
        openPage(GameSettings::get("bk_register_url"));
        return;
    }
    if (!_cb) return;
    std::string user = zqvnick->text();
    std::string pass = zqvpass->text();
    // The typed password stays in the field no longer than needed.
    zqvpass->setText("");
    // The local copy keeps the callback usable whatever close() does to the view. If either field
    // is empty the dialog still closes, but no login is tried.
    BkDb::LoginFn cb = _cb;
    close();
    if (!user.empty() && !pass.empty()) cb(user, pass);
}

// Must run before BkDb first uses either hook. Each dialog is created on its first use and kept
// for later ones, so its content is set anew before each popup().
void BkDbScreens::install() {
    BkDb::showList = [](const rt::Value& list) {
        if (!_list_ui) _list_ui = Component::create<PopBkListView>();
        _list_ui->flushLoadList(list);
        _list_ui->popup(false);
    };
    BkDb::showLogin = [](BkDb::LoginFn login) {
        if (!_login_ui) _login_ui = Component::create<PopbkLoginView>();
        _login_ui->flush(std::move(login));
        _login_ui->popup(false);
    };
}

}  // namespace tw
