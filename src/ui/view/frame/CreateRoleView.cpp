/*
 * A profession is changed here just after a confirmed question: onClick picks the question from
 * the button's tag and the player's state, and choose then starts the profession. Leaving goes
 * through onClose, which may ask first, to realClose. The button order in show gives the types 1
 * to 5, so the list there must keep that order.
 */
#include "ui/view/frame/CreateRoleView.h"

#include <memory>

#include "kit/core/components/Button.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CProfession.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/player/PlayerProfession.h"
#include "mod/role/Player.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_CREATE_ROLE, CreateRoleView)

CreateRoleView::CreateRoleView() {
    // Closing leads home, whoever opened the screen.
    _pop_ = false;
}

void CreateRoleView::initialize() {
    CreateRoleUI::initialize();
    for (const auto& b : {btn1, btn2, btn3, btn4, btn5}) on(b, "select", &CreateRoleView::onClick);
}

void CreateRoleView::show(const rt::Value& param) {
    CreateRoleUI::show(param);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_NONE);
    int32_t type = 1;
    for (const auto& b : {btn1, btn2, btn3, btn4, btn5}) PlayerProfession::flushBtn(*b, type++);
}

void CreateRoleView::onClick(rt::Event& e) {
    auto* t = dynamic_cast<Button*>(e.currentTarget());
    Player* p = Global::player.ref().get();
    if (!t || !p) return;
    const int32_t type = t->tag().toInt32();
    // The alert may outlast this screen; the weak pointer keeps it from holding the screen alive,
    // and a late confirmation then does nothing.
    std::weak_ptr<CreateRoleView> weak = selfAs<CreateRoleView>();
    auto confirmed = [weak, type] {
        if (auto self = weak.lock()) self->choose(type);
    };
    // Tested first, so the fifth button checks the rebirths and shows its own warning even for a
    // player who already has that profession; 79 is refused, 80 passes.
    if (t == btn5.get()) {
        if (p->age() < SEAL_MAN_AGE) {
            Pop::pop(langFormat(TEXT_SEAL_LOCKED, SEAL_MAN_AGE));
            return;
        }
        AlertView::show(ASK_SEAL_MAN, confirmed);
    } else if (p->profession && p->profession->type == type) {
        AlertView::show(ASK_RESET, confirmed);
    } else {
        AlertView::show(std::string(ASK_CHANGE) + CProfession::getName(type), confirmed);
    }
}

void CreateRoleView::choose(int32_t type) {
    // A refused change told its reason; the screen stays.
    if (!PlayerProfession::start(type)) return;
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
}

void CreateRoleView::onClose(rt::Event&) {
    Player* p = Global::player.ref().get();
    if (p && p->age() == 1 && !p->profession) {
        std::weak_ptr<CreateRoleView> weak = selfAs<CreateRoleView>();
        AlertView::show(ASK_CLOSE, [weak] {
            if (auto self = weak.lock()) self->realClose();
        });
        return;
    }
    realClose();
}

void CreateRoleView::realClose() {
    // Reached from the alert too, where no close event is at hand; going through this class's own
    // onClose would ask the question again.
    rt::Event none("close");
    CreateRoleUI::onClose(none);
}

}  // namespace tw
