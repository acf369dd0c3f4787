/*
 * Lists the requests held by MapNpcSealWish and hands the player's choice back by position. The
 * rows carry only indexes: listRender looks each request up in the logic's array, and the button's
 * tag brings the position to trySubmitReq. flushList does every redraw, called by show, by the
 * request event and after the paid refresh.
 */
#include "ui/view/map/SealWishView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::SEAL_WISH, SealWishView)

void SealWishView::initialize() {
    SealWishUI::initialize();
    setY(180);
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &SealWishView::listRender)));
    on(btnF, "select", &SealWishView::onClick);
    lbhelp->setToolTip(rt::Value(MapNpcSealWish::TEXT_HELP));
}

void SealWishView::show(const rt::Value&) {
    resumeNode();
    // The game event centre outlives every screen: listened to while shown.
    on(std::shared_ptr<rt::EventDispatcher>(&GameEventCenter::inst(), [](rt::EventDispatcher*) {}),
       MapNpcSealWish::EVENT_REQS, &SealWishView::flush);
    flushList();
}

void SealWishView::hide() {
    pauseNode();
    // A view that has no parent any more is only paused.
    if (parent()) parent()->removeChild(this);
}

void SealWishView::flush(rt::Event&) { flushList(); }

void SealWishView::flushList() {
    auto logic = MapNpcSealWish::getInst();
    lb1->setText("许愿点数: " + std::to_string(logic->wishPoint()));
    rt::ValueArray rows;
    // The empty-list label shows only when there is demand but no request. Without demand the list
    // is emptied too, but a notice pops up and the label stays hidden.
    if (logic->hasDemand()) {
        const auto& reqs = logic->getReqs();
        for (size_t i = 0; i < reqs.size(); ++i) rows.push_back(rt::Value(static_cast<double>(i)));
        lbnul->setVisible(rows.empty());
    } else {
        Pop::pop(TEXT_DONE);
        lbnul->setVisible(false);
    }
    list->setArray(rt::Value::array(std::move(rows)));
}

void SealWishView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    const auto& reqs = MapNpcSealWish::getInst()->reqs();
    // The row holds a position and no request, so the index must fit the logic's array as well as
    // the list.
    if (static_cast<size_t>(index) >= reqs.size()) return;
    const auto& w = reqs[static_cast<size_t>(index)];
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0"));
    auto b = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn2"));
    if (!lb || !lb0 || !b) return;
    const CPetEgg::Row& egg = CPetEgg::getConfig(w.egg);
    lb->setText("消耗: " + rt::escapeMarkup(egg.n.value_or("?")) + "图纸( 经验" + std::to_string(w.eggexp) + " )");
    lb0->setText(rt::escapeMarkup(CSkill::getName(w.stype)) + " Lv." + std::to_string(w.slv) + "提交进度+" +
                 std::to_string(w.cnt));
    on(b, "select", &SealWishView::onClickReq);
    b->setLabel("许愿 -" + std::to_string(w.wish));
    // The tag is the index plus one: row 0 carries 1, and onClickReq takes one off again. Values
    // of 0 or less are ignored there.
    b->setTag(rt::Value(index + 1));
}

void SealWishView::onClickReq(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b) return;
    const int32_t n = b->tag().toInt32();
    if (n > 0) MapNpcSealWish::getInst()->trySubmitReq(n - 1);
}

void SealWishView::onClick(rt::Event&) {
    // The list is rebuilt right here, without relying on the request event to arrive.
    MapNpcSealWish::getInst()->flushReq();
    flushList();
}

}  // namespace tw
