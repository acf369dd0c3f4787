/*
 * Shows one training state, taken from the param when the pop-up opens, and keeps the two
 * callbacks that came with it. Confirm runs its callback and closes, while speed-up hands the
 * callback a way to close the pop-up later. Closing goes through StageClickUtl; hide only pauses
 * the node, which show resumes.
 */
#include "ui/view/PetTrainTipView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CSkill.h"
#include "mod/role/Pet.h"
#include "ui/view/ViewRegistry.h"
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
    auto pet = param.isNullish() ? nullptr : param["pet"].native<Pet>();
    // Only missing values are refused; a skill or time of 0 is not nullish and passes.
    if (!pet || param["skill"].isNullish() || param["time"].isNullish()) {
        close();
        return;
    }
    _time = param["time"].toInt32();
    // The player's own name is text, never markup.
    n1->setText(pet->nickname + "Lv." + std::to_string(pet->lvl()));
    l1->setText("领悟: " + CSkill::getName(param["skill"].toInt32()));
    // The time is compared once per show, so the text does not count down while the pop-up stays
    // open.
    if (TimeHelp::compareTimeStampSec(_time, 0)) {
        l2->setColor(rt::Value(static_cast<double>(COLOR_DONE)));
        l2->setText(TEXT_DONE);
    } else {
        l2->setColor(rt::Value(static_cast<double>(0xFFFFFF)));
        l2->setText("剩余： " + TimeString::getLeftTimeMin(_time, 0));
    }
    _cb = param["cb"];
    _qcb = param["qc"];
    btnqc->setVisible(_qcb.isFunction());
}

void PetTrainTipView::hide() { pauseNode(); }

void PetTrainTipView::onClose(rt::Event&) {
    if (_cb.isFunction()) {
        rt::Value cb = _cb;
        // The member is cleared before the call, so a callback that leads back into onClose can't
        // run twice. The local copy keeps the function alive meanwhile.
        _cb = rt::Value(nullptr);
        cb.call();
    }
    close();
}

void PetTrainTipView::onQc(rt::Event&) {
    if (!_qcb.isFunction()) return;
    // The receiver may keep the handler longer than the pop-up lives. A weak pointer neither
    // extends that life nor reaches a destroyed view.
    std::weak_ptr<PetTrainTipView> weak = selfAs<PetTrainTipView>();
    _qcb.call({rt::Value(rt::Handler::fn([weak] {
        if (auto self = weak.lock()) self->close();
    }))});
}

void PetTrainTipView::close() { StageClickUtl::remove(selfAs<PetTrainTipView>()); }

}  // namespace tw
