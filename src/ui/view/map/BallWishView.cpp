/*
 * Shows the state of the BallWish logic and passes the two buttons on to it. The view keeps no
 * copy of the wishes: after each request flush reads the count, items and rates again and rewrites
 * the texts.
 */
#include "ui/view/map/BallWishView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/mapnpc/BallWish.h"
#include "rt/core/Int32.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::BALL_WISH, BallWishView)

BallWishView::BallWishView() { setY(200); }

void BallWishView::initialize() {
    BallWishUI::initialize();
    on(btn, "select", &BallWishView::onClick);
    on(btn2, "select", &BallWishView::onClick);
}

void BallWishView::show(const rt::Value& param) {
    auto logic = BallWish::getInst();
    if (logic->getCount() <= BallWish::DAILY_MAX - 1) {
        // The alert may outlast the pop-up, so its callback holds only a weak reference: the
        // redraw is still requested, and the texts are refreshed only if the view lives.
        std::weak_ptr<BallWishView> self = selfAs<BallWishView>();
        GameUi::showAlert(TEXT_ASK, [self] {
            BallWish::getInst()->refreshReq(false);
            if (auto v = self.lock()) v->flush(rt::Value(nullptr));
        });
    }
    BallWishUI::show(param);
    flush(rt::Value(nullptr));
}

std::string BallWishView::forecast(const std::array<int32_t, 4>& rates, int32_t bonus) {
    const int32_t sum = rates[0] + rates[1] + rates[2] + rates[3];
    std::string text;
    // Rates {1, 0, 3, 0} have the sum 4 and give 地25%火75%. Skipping the zero shares also keeps
    // four zeros from dividing by a zero sum.
    for (size_t k = 0; k < 4; ++k)
        if (rates[k] > 0)
            text += std::string(_soul_des[k]) + std::to_string(rt::toInt32(rates[k] / static_cast<double>(sum) * 100)) + "%";
    if (text.empty()) return "!!!";
    return "预测: " + text + "  ( 当前时间 " + _soul_des[static_cast<size_t>(bonus & 3)] + "++ )";
}

void BallWishView::flush(const rt::Value&) {
    auto logic = BallWish::getInst();
    btn->setLabel("许愿 " + std::to_string(logic->getCount()) + " / 5");
    const auto& items = logic->getWishType();
    // The three labels need exactly three items; with another number, the hint replaces the first
    // and the rest are blanked, so no old wish stays visible.
    if (items.size() == 3) {
        i1->setText(CItem::getName(items[0]) + "  x25");
        i2->setText(CItem::getName(items[1]) + "  x25");
        i3->setText(CItem::getName(items[2]) + "  x25");
        pre->setText(forecast(logic->getSoulType(), BallWish::getTimeBonusType()));
    } else {
        i1->setText(TEXT_EMPTY);
        i2->setText("");
        i3->setText("");
        pre->setText("");
    }
}

void BallWishView::onClick(rt::Event& e) {
    if (e.currentTarget() == btn.get())
        BallWish::getInst()->getPrise(1);
    else
        BallWish::getInst()->refreshReq(false);
    flush(rt::Value(nullptr));
}

}  // namespace tw
