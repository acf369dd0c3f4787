/*
 * Runs one exchange between show and hide: show hands the budget to the award logic and draws a
 * group of offers, and hide has the logic clear up. The list holds only places in that group, and
 * both rendering and buying look the offer up again through the shared PvpHillAward instance. Each
 * purchase or redraw ends in flush, which rebuilds the rows and the score line from the logic's
 * state.
 */
#include "ui/view/challenges/PvpHillAwardView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PVP_HILL_AWARD, PvpHillAwardView)

PvpHillAwardView::PvpHillAwardView() {
    // The close button leads home.
    _pop_ = false;
}

void PvpHillAwardView::initialize() {
    PvpHillAwardUI::initialize();
    on(btn_fresh2, "select", &PvpHillAwardView::onClick);
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PvpHillAwardView::listRender)));
}

void PvpHillAwardView::show(const rt::Value& param) {
    PvpHillAwardUI::show(param);
    const int32_t n = param.toInt32();
    PvpHillAward* logic = PvpHillAward::getInst();
    // The score and the group must be set before flush, which reads both from the logic.
    logic->initScore(n);
    logic->randGroup(n);
    flush(false);
}

void PvpHillAwardView::hide() {
    PvpHillAwardUI::hide();
    PvpHillAward::getInst()->getClear();
}

void PvpHillAwardView::flush(bool flag) {
    // The first row in view is read before setArray replaces the rows, so that the scroll below
    // can return to it.
    const int start = list->startIndex();
    // Rows are the offers' places in the group (the offers themselves are
    // the award table's records).
    rt::ValueArray rows;
    const size_t n = PvpHillAward::getInst()->rand().size();
    for (size_t i = 0; i < n; ++i) rows.push_back(rt::Value(static_cast<double>(i)));
    list->setArray(rt::Value::array(std::move(rows)));
    flushScore();
    if (!flag) list->scrollTo(start);
}

void PvpHillAwardView::flushScore() {
    PvpHillAward* logic = PvpHillAward::getInst();
    leftscore->setText("可用积分: " + rt::numberToString(logic->cur_score()) + "+" +
                       rt::numberToString(logic->add_score()));
}

void PvpHillAwardView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto buy = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!lb || !lb2 || !buy) return;
    const auto& group = PvpHillAward::getInst()->rand();
    const int32_t at = list->getItem(index).toInt32();
    // The place comes from the last flush while the group is the current one, so it is checked
    // against the group's present size before use.
    if (at < 0 || static_cast<size_t>(at) >= group.size() || !group[static_cast<size_t>(at)]) return;
    const PvpHillAward::Vo& vo = *group[static_cast<size_t>(at)];
    lb->setText(vo.name());
    lb2->setText("余:" + rt::numberToString(vo.vo_count()));
    buy->setLabel(rt::numberToString(vo.price()) + "分");
    lb->setToolTip(rt::Value(CItem::getDesByType(vo.type, vo.id())));
    // The tag holds the place and not the offer, so a click finds whatever the group holds there
    // at that moment.
    buy->setTag(rt::Value(at));
    on(buy, "select", &PvpHillAwardView::onClickBuy);
}

void PvpHillAwardView::onClickBuy(rt::Event& e) {
    auto* button = dynamic_cast<Button*>(e.currentTarget());
    // An unset tag has to be refused before the conversion, because it would turn into 0, which is
    // the place of the first offer.
    if (!button || button->tag().isNullish()) return;
    PvpHillAward* logic = PvpHillAward::getInst();
    const int32_t at = button->tag().toInt32();
    const auto& group = logic->rand();
    if (at < 0 || static_cast<size_t>(at) >= group.size()) return;
    PvpHillAward::Vo* vo = group[static_cast<size_t>(at)];
    if (!vo) return;
    const int64_t now = svc().timer->getTime();
    // The comparison is strict: 999 ms after the last counted click is still too early, 1000 ms
    // passes. The time is stored before getAward runs, so a purchase that fails starts the wait as
    // well, while a click refused here does not lengthen it.
    if (now - _buy_time > BUY_GAP_MS) {
        _buy_time = now;
        // The callback may run after the screen is gone, so it holds only a weak reference and
        // then does nothing.
        std::weak_ptr<PvpHillAwardView> self = selfAs<PvpHillAwardView>();
        if (logic->getAward(vo, [self] {
                if (auto v = self.lock()) v->flush();
            }))
            flush(true);
    } else {
        Pop::pop(TEXT_WAIT);
    }
}

void PvpHillAwardView::onClick(rt::Event& e) {
    if (e.currentTarget() != btn_fresh2.get()) return;
    // When the gold check fails, the present group and its rows stay as they are.
    if (!Global::consumableGold(CShop::PVP_AWARD_FRESH_PRICE_2.v())) return;
    PvpHillAward* logic = PvpHillAward::getInst();
    logic->randGroup(logic->cur_score());
    flush(false);
}

}  // namespace tw
