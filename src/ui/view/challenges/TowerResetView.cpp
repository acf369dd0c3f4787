/*
 * Drives a single dialog that serves both towers and is reused from one opening to the next.
 * showTower picks the helper and the texts, show2 chooses the button set by the resets left, and a
 * timer keeps the count and the wait up to date. A click travels by the button's name into close,
 * which first takes the dialog down and then calls the matching helper action.
 */
#include "ui/view/challenges/TowerResetView.h"

#include "iterface/ITowerHelp.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/eggtower/EggTowerHelper.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/core/Global.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "utl/TimeHelp.h"

namespace tw {

TowerResetView::TowerResetView() : ScreenNode(this) { setDragArea(""); }

void TowerResetView::initialize() {
    AlertExtUI::initialize();
    // These names are the commands that onClick and close understand. Renaming a button therefore
    // changes what it does, which show2 uses for btn3.
    btn1->setName("reset1");
    btn2->setName("reset2");
    btn3->setName("reset3");
    btn1->setLabel(TEXT_RESET);
    on(selfAs<TowerResetView>(), rt::Event::REMOVED_FROM_STAGE, &TowerResetView::onLeftStage);
}

void TowerResetView::showTower(const std::string& kind, int32_t floorA, int32_t floorB, int32_t level) {
    if (!_inst) _inst = Component::create<TowerResetView>();
    TowerResetView& v = *_inst;
    if (kind == "tower") {
        // The helper has to be chosen before show2 runs, since show2 asks it for the resets left.
        v._reset_help = Global::tower_reset_helper.ref();
        v.txt->setText(TEXT_TOWER);
        // The dialog is reused, so the description of an earlier egg tower opening must be
        // cleared.
        v.des->setText("");
    } else if (kind == "eggtower") {
        v.cd2->setText("");
        v._reset_help = Global::eggtower_reset_helper.ref();
        v.txt->setText(langFormat(TEXT_EGG_TOWER, level));
        v.des->setText(TEXT_EGG_DES);
    } else {
        // An unknown kind leaves before the popup, and the helper stays as it was.
        return;
    }
    v.show2(floorA, floorB);
    v.svc().dialog->popup(_inst, false);
}

void TowerResetView::show2(int32_t floorA, int32_t floorB) {
    every(10, &TowerResetView::onFlushCd);
    auto help = _reset_help.lock();
    // With floors 20 and 40 and a reset left, btn1 offers the sweep to 20 and sends reset1, btn3
    // offers 40 and sends reset3, and btn2 sends the plain reset2. A helper that is gone counts as
    // no reset left.
    if (help && help->getLeftTimes() >= 1) {
        btn1->setVisible(true);
        btn2->setVisible(true);
        lbreset->setVisible(false);
        btn3->setName("reset3");
        btn2->setLabel(TEXT_RESET);
        btn1->setLabel(langFormat(TEXT_SWEEP, floorA));
        btn3->setLabel(langFormat(TEXT_SWEEP, floorB));
    } else {
        btn1->setVisible(false);
        btn2->setVisible(false);
        btn3->setLabel(TEXT_DIAMOND);
        // The third button changes from a sweep to the purchase; the branch above must restore its
        // name, or a later sweep would ask for diamonds.
        btn3->setName("diamond");
        lbreset->setVisible(true);
    }
    // At once in both cases: the count-down never shows the text of an
    // earlier opening.
    onFlushCd();
}

// Changes only texts; which buttons are visible was settled by show2 at the opening.
void TowerResetView::onFlushCd() {
    auto help = _reset_help.lock();
    if (!help) return;
    const int32_t n = help->getLeftTimes();
    if (n <= 0) {
        // The helper counts in seconds and the formatter takes milliseconds, so 90 becomes 90000.
        lbreset->setText(TimeString::format(rt::mul32(help->getLeftSec(), 1000)) + TEXT_WAIT);
        cd2->setText("");
    } else if (n == 1) {
        lbreset->setText(TEXT_RESET);
        cd2->setText("");
    } else {
        lbreset->setText(std::string(TEXT_RESET) + " (" + rt::numberToString(n) + ")");
        cd2->setText("可重置: " + rt::numberToString(n) + "次");
    }
}

void TowerResetView::onClick(rt::Event& e) {
    auto* button = dynamic_cast<Button*>(e.target());
    if (!button) return;
    const std::string& name = button->name();
    // Only these names close the dialog; a press on a button with another name leaves it open.
    for (const char* closing : {"no", "yes", "reset1", "reset2", "reset3", "diamond"})
        if (name == closing) {
            close(rt::Value(name));
            return;
        }
}

void TowerResetView::close(const rt::Value& type) {
    // Holds the dialog alive until the end of this method, whatever the dialog manager releases
    // while closing.
    auto keep = selfAs<TowerResetView>();
    svc().dialog->close(keep);
    // A value that is no string, such as the default null, becomes an empty text that matches no
    // action, so the dialog merely closes.
    const std::string t = type.isString() ? type.toString() : std::string();
    auto help = _reset_help.lock();
    if (help) {
        if (t == "yes") {
            help->startAdv();
        } else if (t == "reset1") {
            help->reset(1);
        } else if (t == "reset2") {
            help->reset(2);
        } else if (t == "reset3") {
            help->reset(3);
        } else if (t == "diamond") {
            // The question can outlive the helper, which belongs to the save. A late yes then
            // finds nothing and does nothing.
            std::weak_ptr<ITowerHelp> weak = help;
            AlertView::show(ASK_DIAMOND, [weak] {
                if (auto h = weak.lock()) h->diamondReset();
            });
        }
    }
    stopEvery(&TowerResetView::onFlushCd);
}

void TowerResetView::onLeftStage(rt::Event&) { stopEvery(&TowerResetView::onFlushCd); }

}  // namespace tw
