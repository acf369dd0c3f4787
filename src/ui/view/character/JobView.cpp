/*
 * Runs the job agency's rows by one number, the profession type a row button carries as its tag.
 * Setup puts 0 there, a paid draw overwrites the first two rows, and a tap reads the tag back to
 * choose between quitting and a paid change. Either way a question comes first, and only its
 * confirmation reaches PlayerProfession and returns to the basic view.
 */
#include "ui/view/character/JobView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CShop.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/player/PlayerProfession.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_JOB, JobView)

void JobView::initialize() {
    JobUI::initialize();
    for (const auto& b : {btnSure1, btnSure2, btnSure3}) on(b, "select", &JobView::onClick);
    on(btn_flush, "select", &JobView::flushJob);
    // Until a paid draw both offers give the profession up; the third row
    // always does (no tag, its layout's texts).
    flushInfo(*btnSure1, *info1, 0);
    flushInfo(*btnSure2, *info2, 0);
}

void JobView::show(const rt::Value& param) {
    JobUI::show(param);
    if (Global::playerAge() <= 2) Pop::pop(TEXT_HINT);
}

void JobView::flushInfo(Button& button, Label& label, int32_t type) {
    // The tag is the offer itself and the texts merely follow it, so set both here or the row will
    // name one profession and give another.
    button.setTag(rt::Value(type));
    if (type == 0) {
        button.setLabel(TEXT_GIVE_UP);
        label.setText(TEXT_NOWHERE);
    } else {
        button.setLabel(CProfession::getName(type));
        label.setText(CProfession::getDes(type));
    }
}

void JobView::flushJob(rt::Event&) {
    // When the gold can't be taken, the old offers stay. The two draws below are independent and
    // nothing here keeps them from being equal.
    if (!Global::consumableGold(CShop::JOB_FLUSH.v())) return;
    flushInfo(*btnSure1, *info1, PlayerProfession::getRandProfessionType());
    flushInfo(*btnSure2, *info2, PlayerProfession::getRandProfessionType());
}

// Four rebirths pay 5 items, five pay 10.
int32_t JobView::offerCost(int32_t age) { return age > 4 ? CCV::INT_10 : CCV::INT_5; }

std::string JobView::offerQuestion(int32_t type, int32_t age) {
    const ItemObject* item = CProfession::getTransformItem(type);
    // The text names ten items either way; below five rebirths the note
    // tells of the half price.
    return "消耗" + CItem::getName(item) + "x10" + (age > 4 ? "\n" : " (低于5转价格减半)\n") + "当前数量:" +
           rt::numberToString(Material::getItemNum(item));
}

void JobView::onClick(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.target());
    if (!b) b = dynamic_cast<Button*>(e.currentTarget());
    if (!b) return;
    if (PlayerProfession::refusedByTask()) return;
    // The third button never gets a tag, which reads as 0 and so means giving up.
    const int32_t type = b->tag().toInt32();
    // The answer may come after the screen is gone; the weak pointer then makes it do nothing. The
    // type is captured now, so a later draw can't change what was asked.
    std::weak_ptr<JobView> weak = selfAs<JobView>();
    if (type == 0) {
        AlertView::show(ASK_GIVE_UP, [weak] {
            if (auto self = weak.lock()) self->giveUp();
        });
        return;
    }
    AlertView::show(offerQuestion(type, Global::playerAge()), [weak, type] {
        if (auto self = weak.lock()) self->take(type);
    });
}

void JobView::giveUp() {
    PlayerProfession::start(0);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
}

void JobView::take(int32_t type) {
    // Looked at again before the items go: a change refused afterwards
    // would keep them.
    if (PlayerProfession::refusedByTask()) return;
    const ItemObject* item = CProfession::getTransformItem(type);
    if (!Material::checkComsumable(item, offerCost(Global::playerAge()))) {
        Pop::pop(langFormat(TEXT_GO_FIND, CProfession::getDropDes(type)));
        return;
    }
    PlayerProfession::start(type);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
}

}  // namespace tw
