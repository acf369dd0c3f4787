#include "ui/view/character/OtherView.h"

#include "kit/core/components/Button.h"
#include "mod/core/Global.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/role/Player.h"
#include "rt/display/DisplayObjectContainer.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::VIEW_OTHER, OtherView)

namespace {

void otherViewLock(Button& b, bool open, const char* label, const char* lockedLabel) {
    b.setDisabled(!open);
    b.setLabel(open ? label : lockedLabel);
    b.setAlpha(open ? 1 : 0.6);
}

}  // namespace

OtherView::OtherView() { setY(PANEL_Y); }

void OtherView::initialize() {
    OtherUI::initialize();
    // Each button's tag is the screen it opens.
    donate->setTag(rt::Value(ViewIds::VIEW_DONATE));
    playerface->setTag(rt::Value(ViewIds::VIEW_PLAYER_FACE));
    shell_bank->setTag(rt::Value(ViewIds::VIEW_SHELL_BANK));
    store_equip->setTag(rt::Value(ViewIds::VIEW_STORE_EQUIP));
    store_pet->setTag(rt::Value(ViewIds::VIEW_STORE_PET));
    totem->setTag(rt::Value(ViewIds::VIEW_PETTOTEM));
    jobs->setTag(rt::Value(ViewIds::VIEW_JOB));
    rider->setTag(rt::Value(ViewIds::VIEW_PET_RIDER));
    // One listener for the whole pop-up: a tap anywhere on it closes it.
    on(selfAs<OtherView>(), "click", &OtherView::onClick);
}

void OtherView::show(const rt::Value& param) {
    OtherUI::show(param);
    Player* p = Global::player.ref().get();
    const int32_t age = p ? p->age() : 0;
    const int32_t lvl = p ? p->lvl() : 0;
    otherViewLock(*shell_bank, age > 2, "贝壳银行", "3转解锁");
    otherViewLock(*rider, age > 14, "宠物训练", "15转解锁");
    otherViewLock(*jobs, !(age == 0 && lvl < 60), "职业中介", "60级解锁");
}

void OtherView::onClick(rt::Event& e) {
    // The button tapped (the tap may land on a part of it).
    int tag = 0;
    for (rt::DisplayObject* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && o != this; o = o->parent()) {
        if (auto* b = dynamic_cast<Button*>(o)) {
            tag = b->tag().toInt32();
            break;
        }
    }
    StageClickUtl::remove(selfAs<OtherView>());
    if (tag == 0) return;
    if (tag == ViewIds::VIEW_DONATE) {
        // The diamond shop asks the game server for its goods first.
        if (!ViewControl::registeredClass(tag).empty())
            RShopLogic::getInst().openView();
        else
            NotOpenYet::switchView(tag, rt::Value(nullptr));
        return;
    }
    NotOpenYet::switchView(tag, rt::Value(nullptr));
}

}  // namespace tw
