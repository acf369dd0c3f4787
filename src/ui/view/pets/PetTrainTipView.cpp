/*
 * Shows one training from the object handed to show and turns its two optional callbacks into
 * buttons. show has to run first, since it fills _cb and _qcb. The confirm button and a finished
 * speed-up both end in close, which calls the first callback and takes the view off the stage.
 */
#include "ui/view/pets/PetTrainTipView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CSkill.h"
#include "mod/role/Pet.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_POPUP(PopIds::PET_TRAIN_TIP, PetTrainTipView)

void PetTrainTipView::initialize() {
    PetTrainTipUI::initialize();
    setX(120);
    setY(300);
    on(btn, "select", &PetTrainTipView::onClose);
    on(btnqc, "select", &PetTrainTipView::onQc);
}

void PetTrainTipView::show(const rt::Value& param) {
    resumeNode();
    auto pet = param.isObject() ? param["pet"].native<Pet>() : nullptr;
    // An incomplete state removes the view before any field is overwritten and without calling a
    // callback.
    if (!pet || param["skill"].isNullish() || param["time"].isNullish()) {
        StageClickUtl::remove(selfAs<PetTrainTipView>());
        return;
    }
    _time = param["time"].toInt32();
    // A pet's name is the player's: shown as text.
    n1->setText(pet->nickname + "Lv." + rt::numberToString(pet->lvl()));
    l1->setText("领悟: " + CSkill::getName(param["skill"].toInt32()));
    if (TimeHelp::compareTimeStampSec(_time, 0)) {
        l2->setColor(rt::Value(COLOR_DONE));
        l2->setText(TEXT_DONE);
    } else {
        l2->setColor(rt::Value(COLOR_LEFT));
        l2->setText("剩余： " + TimeString::getLeftTimeMin(_time, 0));
    }
    _cb = param["cb"];
    _qcb = param["qc"].isFunction() ? param["qc"] : rt::Value(nullptr);
    btnqc->setVisible(_qcb.isFunction());
}

void PetTrainTipView::hide() { pauseNode(); }

void PetTrainTipView::close() {
    // The callback is taken out of the field before it runs, so a second close, even from inside
    // the callback, can't call it again.
    rt::Value cb = _cb;
    _cb = rt::Value(nullptr);
    if (cb.isFunction()) cb.call();
    StageClickUtl::remove(selfAs<PetTrainTipView>());
}

void PetTrainTipView::onClose(rt::Event&) { close(); }

void PetTrainTipView::onQc(rt::Event&) {
    if (!_qcb.isFunction()) return;
    // The handler holds the view weakly: a speed-up that answers after the pop-up is gone does
    // nothing.
    std::weak_ptr<PetTrainTipView> weak = selfAs<PetTrainTipView>();
    _qcb.call({rt::Value(rt::Handler::fn([weak] {
        if (auto self = weak.lock()) self->close();
    }))});
}

}  // namespace tw
