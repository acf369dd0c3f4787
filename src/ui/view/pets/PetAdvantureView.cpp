/*
 * Shows one expedition site in one of two states and starts or ends its run through PetAdvHelp.
 * show stores the site id, and flushState asks whether a pet is out there, which decides the text
 * and the visible buttons. Choosing a pet and ending a run go through callbacks that hold the view
 * weakly and reach flushState or endRun only if it still lives.
 */
#include "ui/view/pets/PetAdvantureView.h"

#include <algorithm>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/handlers/Handler.h"
#include "mod/advanture/petadv/PetAdvHelp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetAdv.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetOp.h"
#include "mod/role/Pet.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_POPUP(PopIds::PET_ADV, PetAdvantureView)

namespace {

// Puts args[n] in place of each "{n}": with A and B, "{0}-{1}-{0}" becomes "A-B-A". The search
// goes on behind the inserted text, so a value that contains its own placeholder cannot make the
// loop run forever.
std::string petAdvFill(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string key = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}

}  // namespace

PetAdvantureView::PetAdvantureView() { setY(PANEL_Y); }

void PetAdvantureView::initialize() {
    PetAdvUI::initialize();
    on(btn1, "select", &PetAdvantureView::onClick);
    on(btn2, "select", &PetAdvantureView::onClick);
    on(btn3, "select", &PetAdvantureView::onClick);
}

void PetAdvantureView::show(const rt::Value& param) {
    PetAdvUI::show(param);
    _cid = param.toInt32();
    // An unknown site id closes the panel before anything is drawn.
    if (!CPetAdv::getConfig(_cid)) {
        hidethis();
        return;
    }
    flushState(_cid);
}

void PetAdvantureView::flushState(int32_t cid) {
    const CPetAdv::ConfigObj* c = CPetAdv::getConfig(cid);
    if (!c) return;
    const rt::Value s = PetAdvHelp::record();
    std::shared_ptr<Pet> pet = PetAdvHelp::petAt(cid);
    if (!pet) {
        msg->setText("宠物学习【 " + CSkill::getName(c->skill_id) + "】 技能后可进入【" + c->name + "】探索\n每次进入消耗【" +
                     CItem::getName(c->ticket) + "】x" + std::to_string(c->ticket_cnt ? c->ticket_cnt->v() : 0) +
                     "\n（ 探索会降低宠物忠诚度, 探索结束随机获得材料 )");
        btn1->setVisible(true);
        btn2->setVisible(true);
        btn3->setVisible(false);
        chkbox->setVisible(false);
        return;
    }
    const double U = CPetAdv::adv_prise_minisec;
    // The record keeps the start time under the site id written as text. Only whole prize units
    // count: 3.9 units elapsed give 3.
    const int32_t units = rt::toInt32((PetAdvHelp::now() - s[std::to_string(cid)].toNumber()) / U);
    const double X = PetAdvHelp::getInst().getPetCostLoyalUnit(*pet, cid);
    // Capped by the loyalty the pet has, so the progress stands still once that is used up. At 2.5
    // a unit, 3 units cost 7.5, cut to 7; a pet with loyalty 5 spends 5 and has 0 left.
    const int32_t spent = std::min(rt::toInt32(units * X), pet->loyal());
    // Both times shown below are worked back from loyalty, not read from the clock: spent / X * U
    // is the time used, left / X * U the time remaining. With 7 spent at 2.5 a unit this shows 2.8
    // units, although 3 have passed. Loyalty is shown as a tenth with the decimals cut, so 995
    // appears as 99.
    const int32_t left = pet->loyal() - spent;
    // The template is the table's plain text; the pet's name stays text.
    msg->setText(petAdvFill(c->msg, {pet->nickname, TimeString::format(rt::toInt32(spent / X * U)),
                                     std::to_string(rt::toInt32(left * 0.1)),
                                     TimeString::format(rt::toInt32(left / X * U))}));
    btn1->setVisible(false);
    btn2->setVisible(false);
    btn3->setVisible(true);
    chkbox->setVisible(true);
}

void PetAdvantureView::onClick(rt::Event& e) {
    rt::EventDispatcher* t = e.currentTarget();
    const int32_t cid = _cid;
    if (t == btn1.get()) {
        PetAdvHelp::getInst().trainPetAdvSkill(cid);
    } else if (t == btn2.get()) {
        // The site id is captured by value, so the pet goes to the site for which the picker was
        // opened, even if the view is gone or shows another by then. Only the redraw needs the
        // view.
        std::weak_ptr<PetAdvantureView> weak = selfAs<PetAdvantureView>();
        PetOp::getIdlePetList(rt::Value(rt::Handler::fn([weak, cid](const rt::Value& chosen) {
                                  PetAdvHelp::getInst().startPetAdv(chosen.native<Pet>(), cid);
                                  if (auto self = weak.lock()) self->flushState(cid);
                              })),
                              std::nullopt, std::nullopt);
    } else if (t == btn3.get()) {
        std::weak_ptr<PetAdvantureView> weak = selfAs<PetAdvantureView>();
        if (chkbox->selected()) {
            // Asked before the purchase is offered: when the run cannot end yet, the player is
            // told to untick the box and nothing is bought. The doubled ending runs only from the
            // purchase's own callback.
            if (PetAdvHelp::getInst().checkEndPetAdv(cid)) {
                GameUi::showAlert(TEXT_PAID, [weak] {
                    RShopLogic::getInst().buyDynamic(
                        [weak] {
                            if (auto self = weak.lock()) self->endRun(true);
                        },
                        RShopLogic::PET_ADV_WOOD);
                });
            } else {
                Pop::pop(TEXT_UNTICK);
            }
        } else if (Global::server_data.ref()) {
            // The unpaid ending waits for the login time check and runs from its callback. Without
            // server data the press has no effect.
            Global::server_data->checkLoginTime(
                [weak] {
                    if (auto self = weak.lock()) self->endRun(false);
                },
                "");
        }
    }
}

void PetAdvantureView::endRun(bool doubled) {
    auto r = PetAdvHelp::getInst().endPetAdv(_cid, doubled);
    // An empty result skips the prize message, but the panel closes either way.
    if (r) {
        std::string text;
        for (const auto& [item, n] : *r) text += CItem::getName(item) + " x" + std::to_string(n) + "\n";
        Pop2NoBack::pop(text);
    }
    hidethis();
}

void PetAdvantureView::hidethis() { StageClickUtl::remove(selfAs<PetAdvantureView>()); }

}  // namespace tw
