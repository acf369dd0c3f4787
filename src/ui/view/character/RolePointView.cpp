/*
 * Shows the four growth counts and turns a press on one of four buttons into a wash of that
 * attribute. Each button's tag carries its attribute id from initialize to onClick, so one handler
 * serves all four. The labels are not bound to the plug: flush copies the counts into them on
 * showing and after each press.
 */
#include "ui/view/character/RolePointView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/pplug/RoleWashPointPlug.h"
#include "rt/core/Number.h"

namespace tw {

void RolePointView::initialize() {
    RolePointUI::initialize();
    // The tags are the attribute ids the wash takes.
    btnhp->setTag(rt::Value(RoleWashPointPlug::KEY_HP));
    btnatk->setTag(rt::Value(RoleWashPointPlug::KEY_ATK));
    btndef->setTag(rt::Value(RoleWashPointPlug::KEY_DEF));
    btndex->setTag(rt::Value(RoleWashPointPlug::KEY_DEX));
    for (const auto& b : {btnatk, btndef, btndex, btnhp}) on(b, "select", &RolePointView::onClick);
}

void RolePointView::setVisible(bool v) {
    RolePointUI::setVisible(v);
    if (!v) {
        pauseNode();
        return;
    }
    resumeNode();
    // The plug is initialised on each showing, before flush reads its counts.
    RoleWashPointPlug::inst().init();
    flush();
}

void RolePointView::flush() {
    const RoleWashPointPlug& plug = RoleWashPointPlug::inst();
    hp->setText(" " + rt::numberToString(plug.hp()));
    atk->setText(" " + rt::numberToString(plug.atk()));
    def->setText(" " + rt::numberToString(plug.def()));
    dex->setText(" " + rt::numberToString(plug.dex()));
}

void RolePointView::onClick(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b) return;
    RoleWashPointPlug& plug = RoleWashPointPlug::inst();
    plug.randGrwth(b->tag().toInt32());
    plug.sureChange();
    flush();
}

}  // namespace tw
