/*
 * Shows the state of the open save's hill client and passes button presses on to it. A binding on
 * the client's cur_pos refreshes the seat and score texts, while a repeating timer refreshes the
 * count-down. The exchange button and the grab buttons of the rows share one click handler, which
 * tells them apart by their tags. Since the client belongs to a save, it is fetched anew at each
 * use and tested for null.
 */
#include "ui/view/challenges/PvpHillView.h"

#include <cmath>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PVP_HILL, PvpHillView)

PvpHillView::PvpHillView() = default;

void PvpHillView::initialize() {
    PvpHillUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PvpHillView::listRender)));
    bindHill();
    on(btn, "select", &PvpHillView::onClick);
    // A string tag marks the exchange button; the row buttons carry their seat instead.
    btn->setTag(rt::Value(TAG_PRISE));
    // The layout's "xxxxxxxx" only holds the label's place: a hill that
    // sent no seat has no clearing to count down to.
    time->setText("");
}

void PvpHillView::bindHill() {
    const auto& hill = PvpHillLogc::inst.ref();
    // The same living client keeps its binding. A missing client goes on, so that the old binding
    // is dropped and nothing new is bound.
    if (_bound.lock() == hill && hill) return;
    // This empties the screen's whole watcher, not just the hill binding, so a further binding
    // added elsewhere would have to be made again here.
    _w->unbindAll();
    _bound = hill;
    if (hill) bindSetter(&PvpHillView::flushInfo, hill.get(), "cur_pos");
}

void PvpHillView::show(const rt::Value& param) {
    PvpHillUI::show(param);
    bindHill();
    PvpHillLogc* hill = PvpHillLogc::inst.ref().get();
    list->setDataSource(hill ? hill->hill_list : rt::Value::array());
    // Only a score of 0 disables the button. From 1 to 99 it can be pressed, and onClick answers
    // with the hint about the minimum.
    btn->setDisabled(!hill || hill->score == 0);
    // The count-down shows from the first frame, not one period later.
    flushMyTime();
    every(CLOCK_FRAMES, &PvpHillView::flushMyTime);
}

void PvpHillView::flushInfo(const rt::Value&) {
    PvpHillLogc* hill = PvpHillLogc::inst.ref().get();
    if (!hill) return;
    // Plain labels: the seat's name is the server's text.
    std::string name = hill->getCurHillName();
    if (VIPLogic::is_vip()) name += "(+50%)";
    info1->setText("当前：" + name);
    info2->setText("当前积分：" + rt::numberToString(hill->score));
}

// With a stamp of 2147483000 and a now of 2147484000, now wraps to -2147483296, and the wrapped
// subtraction still gives 1000.
int32_t PvpHillView::elapsedSince(double nowMs, int32_t stamp) { return rt::sub32(rt::toInt32(nowMs), stamp); }

void PvpHillView::flushMyTime() {
    PvpHillLogc* hill = PvpHillLogc::inst.ref().get();
    if (!hill) return;
    const double now = Global::start_time + static_cast<double>(svc().timer->getTime());
    const int32_t elapsed = elapsedSince(now, hill->last_request_time);
    const rt::Value& first = hill->hill_list[0];
    // The clock follows the first seat alone; when there is none, the label keeps its text.
    if (first.isObject()) flushLabel(*time, first, elapsed);
}

void PvpHillView::flushLabel(Label& label, const rt::Value& seat, int32_t elapsed) {
    // The seat tells its time in seconds, the elapsed time is in milliseconds. A left_time of 90
    // with 30000 elapsed leaves 60000 to format; at exactly 90000 it still formats 0, and from
    // 90001 on the settling text shows.
    const double leftMs = seat["left_time"].toNumber() * 1000;
    if (elapsed > leftMs)
        label.setText(TEXT_SETTLING);
    else
        label.setText(TimeString::format(rt::toInt32(leftMs - elapsed)) + TEXT_LEFT);
}

std::string PvpHillView::seatName(const rt::Value& seat) {
    // Name and star are escaped because a row label would otherwise read markup in them.
    return rt::escapeMarkup(seat["name"].toString()) + " x" + rt::escapeMarkup(seat["star"].toString());
}

std::string PvpHillView::seatCount(const rt::Value& seat) {
    return "(" + seat["count"].toString() + " / " + seat["count_max"].toString() + "人)";
}

void PvpHillView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto n = std::dynamic_pointer_cast<Label>(cell->getChildByName("n"));
    auto count = std::dynamic_pointer_cast<Label>(cell->getChildByName("count"));
    auto grab = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!n || !count || !grab) return;
    const rt::Value seat = list->array()[static_cast<size_t>(index)];
    n->setText(seatName(seat));
    count->setText(seatCount(seat));
    // The whole seat travels as the tag, and onClick hands it to fightSwitch unchanged.
    grab->setTag(seat);
    // Cells are reused: one listener per button (naming it again adds none).
    on(grab, "select", &PvpHillView::onClick);
}

void PvpHillView::onClick(rt::Event& e) {
    auto* button = dynamic_cast<Button*>(e.target());
    PvpHillLogc* hill = PvpHillLogc::inst.ref().get();
    if (!button || !hill) return;
    const rt::Value tag = button->tag();
    // The type is tested first, so a seat is not compared by its text form.
    if (tag.isString() && tag.toString() == TAG_PRISE) {
        if (hill->score >= MIN_SCORE)
            hill->getPrise();
        else
            Pop::pop(TEXT_NEED_100);
        return;
    }
    // A button without a tag starts no fight.
    if (!tag.isNullish()) hill->fightSwitch(tag);
}

}  // namespace tw
