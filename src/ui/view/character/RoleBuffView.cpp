/*
 * Shows the entries of ExtBuffsLogic as a sorted list of name, kind and time left. flush sorts the
 * logic's list, copies it into rows and hands them to the list, whose renderer fills the cells. It
 * runs once at the start, through the binding to the logic's "array", and each time the panel is
 * shown.
 */
#include "ui/view/character/RoleBuffView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/attr/AttrCenter.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/TimeHelp.h"

namespace tw {

void RoleBuffView::initialize() {
    RoleBuffStateUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &RoleBuffView::listRender)));
    if (const auto& logic = ExtBuffsLogic::inst.ref()) bindSetter(&RoleBuffView::flush, logic.get(), "array");
    flush();
}

void RoleBuffView::setVisible(bool v) {
    RoleBuffStateUI::setVisible(v);
    if (v) {
        resumeNode();
        // The node was paused while hidden, so the rows are rebuilt at once instead of waiting for
        // the next change.
        flush();
    } else {
        pauseNode();
    }
}

int RoleBuffView::sortEbuff(const ExtBuffsData* a, const ExtBuffsData* b) {
    if (!a || !b) return 0;
    // The factor 1000 puts the good-or-bad difference above the type as long as types differ by
    // less than 1000. A good entry of type 7 against a bad one of type 3 gives -1000 + 4 = -996,
    // so the good one comes first.
    int r = rt::toInt32(((b->is_bad ? 0 : 1) - (a->is_bad ? 0 : 1)) * 1000.0 + (static_cast<double>(a->type()) - b->type()));
    if (r == 0) r = rt::toInt32(a->end_time - b->end_time);
    return r;
}

int RoleBuffView::remainingMinutes(double endTime, double now) {
    // Both times are in milliseconds and parts of a minute are dropped: 150000 ms left shows 2,
    // 59000 ms shows 0, and a time already past is held at 0.
    return std::max(0, rt::toInt32((endTime - now) * 0.001 / 60));
}

void RoleBuffView::flush(double) {
    const auto& logic = ExtBuffsLogic::inst.ref();
    rt::ValueArray rows;
    if (logic) {
        // Sorting has to precede the copy below, as the rows take over the order of array().
        logic->sortList([](const std::shared_ptr<ExtBuffsData>& a, const std::shared_ptr<ExtBuffsData>& b) {
            return sortEbuff(a.get(), b.get()) < 0;
        });
        for (const auto& d : logic->array()) rows.push_back(d ? rt::Value(d) : rt::Value(nullptr));
    }
    list->setArray(rt::Value::array(std::move(rows)));
}

void RoleBuffView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto d = list->getItem(index).native<ExtBuffsData>();
    auto bname = std::dynamic_pointer_cast<Label>(cell->getChildByName("bname"));
    auto btype = std::dynamic_pointer_cast<Label>(cell->getChildByName("btype"));
    auto btime = std::dynamic_pointer_cast<Label>(cell->getChildByName("btime"));
    if (!d || !bname || !btype || !btime) return;
    bname->setText(AttrCenter::getInst()->getDes(d->type(), d->type2(), d->value()).value_or(""));
    if (d->suit_id != 0) {
        // A suit's bonus runs while the suit is worn.
        btype->setText("套装");
        btime->setText("");
    } else {
        btype->setText(d->is_bad ? "" : "有益");
        // The minutes are worked out when the row is rendered, against the scheduler's clock;
        // nothing here counts them down in between.
        btime->setText("剩余" + rt::numberToString(remainingMinutes(d->end_time, TimeHelp::schedulerMs())) + "分钟");
    }
}

}  // namespace tw
