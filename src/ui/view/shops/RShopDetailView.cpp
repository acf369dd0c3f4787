#include "ui/view/shops/RShopDetailView.h"

#include <cstdio>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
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
    std::string head = lines.empty() ? std::string() : lines[0];
    std::string body = lines.size() > 1 ? lines[1] : std::string();
    // The headline has one line. A first element of more lines (the whole
    // description of 金傀儡x1, 超级罐头, 忠诚丹x15, the packs' two lines)
    // keeps its first line there and opens the body with the rest, in the
    // headline's colour and size, where it wraps and scrolls: nothing is
    // cut. A headline that fits stays as it is. (Every first line of the
    // table fits the headline's width; the shop's test holds them to it.)
    std::string rest;
    if (const size_t nl = head.find('\n'); nl != std::string::npos) {
        rest = head.substr(nl + 1);
        head.resize(nl);
    }
    subtitle->setVisible(!lines.empty());
    if (!lines.empty()) subtitle->setText(head);
    while (!rest.empty() && rest.back() == '\n') rest.pop_back();
    if (!rest.empty()) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(subtitle->color().toInt32()) & 0xFFFFFFu);
        body = "<font color='" + std::string(colour) + "' size='" + rt::numberToString(subtitle->size().toNumber()) +
               "'>" + rt::escapeMarkup(rest) + "</font>" + (body.empty() ? "" : "\n" + body);
    }
    des->setVisible(!body.empty());
    if (!body.empty()) {
        des->setText(body);
        des->scrollTo(1);
    }
    btn->setLabel(rt::numberToString(good["price"].toNumber()) + "Z");
}

void RShopDetailView::onClickBuy(rt::Event& e) {
    if (e.currentTarget() == btn.get() && !_show_conf.isNullish())
        RShopLogic::getInst().buyRProduct(_show_conf["id"].toInt32());
    close();
}

}  // namespace tw
