/*
 * Passes taps and held buttons to the open save's ShellBank and writes the bank's figures into the
 * labels. Each show fetches the bank again and gives it a callback to flush, which is how a
 * purchase, sale or upgrade gets back to the screen. Every use goes through logic(), and when the
 * bank is gone the call does nothing.
 */
#include "ui/view/shops/ShellBankView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StringUtlMine.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SHELL_BANK, ShellBankView)

void ShellBankView::initialize() {
    ShellGoldUI::initialize();
    SUIHelp::addIntervalClick(btn2, BUY_HOLD_FRAMES, rt::Handler(this, &ShellBankView::holdBuy));
    SUIHelp::addIntervalClick(btn3, SELL_HOLD_FRAMES, rt::Handler(this, &ShellBankView::holdSell));
    for (const auto& b : {btn1, btn2, btn3, btn4}) on(b, "click", &ShellBankView::onclick);
}

void ShellBankView::show(const rt::Value& param) {
    ShellGoldUI::show(param);
    // The bank belongs to the open save: take the current one and have it
    // call this screen back (weakly: the bank may outlive the screen).
    auto bank = ShellBank::getInst();
    _logic = bank;
    std::weak_ptr<ShellBankView> self = selfAs<ShellBankView>();
    bank->init([self] {
        if (auto v = self.lock()) v->flush();
    });
    // Fills the labels at once, without waiting for the bank's first callback.
    flush();
}

void ShellBankView::flush() {
    auto bank = logic();
    if (!bank) return;
    lb1->setText("持有贝壳币: " + rt::numberToString(bank->shell_gold()) + " / " +
                 rt::numberToString(bank->shell_max()));
    lb2->setText("累计分红: " + rt::numberToString(bank->shell_bonus()) + "G");
    btn2->setLabel(StringUtlMine::money(bank->shell_price()) + "G");
}

// No branch rewrites a label itself; the new figures arrive through the callback given to init.
// currentTarget is the button that carries the listener, even when a child of it was hit.
void ShellBankView::onclick(rt::Event& e) {
    auto bank = logic();
    if (!bank) return;
    auto* t = e.currentTarget();
    if (t == btn1.get())
        bank->upgradeBank();
    else if (t == btn2.get())
        bank->buyShell(1);
    else if (t == btn3.get())
        bank->sellShell(1);
    else if (t == btn4.get())
        bank->getBonus();
}

// The bank is looked up on every repeat, so a hold that outlasts its bank has no effect.
void ShellBankView::holdBuy() {
    if (auto bank = logic()) bank->buyShell(1);
}

void ShellBankView::holdSell() {
    if (auto bank = logic()) bank->sellShell(1);
}

}  // namespace tw
