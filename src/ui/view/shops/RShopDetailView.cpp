#include "ui/view/shops/RShopDetailView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"

namespace tw {

void RShopDetailView::initialize() {
    RShopDetailUI::initialize();
    on(btn, rt::Event::SELECT, &RShopDetailView::onClickBuy);
}

void RShopDetailView::flush(const rt::Value& good) {
    _show_conf = good;
    title->setText(good["name"].toString());
    const std::vector<std::string> lines = RShopLogic::getInst().getDes(rt::numberToString(good["id"].toNumber()));
    subtitle->setVisible(!lines.empty());
    if (!lines.empty()) subtitle->setText(lines[0]);
    des->setVisible(lines.size() > 1);
    if (lines.size() > 1) des->setText(lines[1]);
    btn->setLabel(rt::numberToString(good["price"].toNumber()) + "Z");
}

void RShopDetailView::onClickBuy(rt::Event& e) {
    if (e.currentTarget() == btn.get() && !_show_conf.isNullish())
        RShopLogic::getInst().buyRProduct(_show_conf["id"].toInt32());
    close();
}

}  // namespace tw
