/*
 * Turns the consent dialog's two buttons into one of two endings. Agreeing needs the tick, saves
 * through the helper that show() kept and then runs the constructor's callback; refusing cancels
 * through the same helper and does not run it.
 */
#include "ui/view/frame/UsrDocView.h"

#include "kit/core/managers/LoaderManager.h"
#include "kit/core/handlers/Handler.h"
#include "mod/log/Pop.h"
#include "ui/view/frame/BigMsgView.h"
#include "ui/SUIHelp.h"
#include "utl/StageClickUtl.h"
#include "x2mod/UsrDocHelp.h"

namespace tw {

UsrDocView::UsrDocView(std::function<void()> cb) : _cb(std::move(cb)) {}

void UsrDocView::initialize() {
    PriDocUI::initialize();
    on(btnYes, "select", &UsrDocView::onYes);
    on(btnNo, "select", &UsrDocView::onNo);
    on(doc1, "click", &UsrDocView::onClickDoc);
    on(doc2, "click", &UsrDocView::onClickDoc);
}

void UsrDocView::onClickDoc(rt::Event& e) {
    const char* file = e.currentTarget() == doc1.get() ? "usrDoc1" : "priDoc2";
    svc().loader->loadTXT(file, Handler(rt::Handler(selfAs<UsrDocView>(), &UsrDocView::tip)));
}

void UsrDocView::tip(const std::string& text) { BigMsgView::showMsg(text); }

void UsrDocView::show(const rt::Value& dtl) {
    PriDocUI::show(dtl);
    // A native value of another class gives a null cast and so clears the helper; a value that is
    // not native leaves the earlier one.
    if (dtl.isNative()) _help = std::dynamic_pointer_cast<UsrDocHelp>(dtl.asNative());
}

bool UsrDocView::ticked() const { return chk->selected(); }

void UsrDocView::toggleTick() { chk->setSelected(!chk->selected()); }

void UsrDocView::onYes(rt::Event&) { agree(); }

void UsrDocView::onNo(rt::Event&) { refuse(); }

void UsrDocView::close() { StageClickUtl::remove(self()); }

void UsrDocView::agree() {
    if (!ticked()) {
        SUIHelp::xBounce(chk);
        Pop::pop("请勾选同意协议后继续游戏");
        return;
    }
    // Holds the view until the end of the method, since the members are still read after close()
    // has handed it to StageClickUtl::remove.
    auto keep = self();
    close();
    if (_help) _help->save();
    if (_cb) _cb();
}

void UsrDocView::refuse() {
    auto keep = self();
    close();
    if (_help) _help->cancel();
}

}  // namespace tw
