// STAND-IN: see BasicView.h.
#include "ui/view/BasicView.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"

namespace tw {

BasicView::BasicView() {
    Global::init();
    player_line = addLabel("", 30, 40, 580, 80, 28, 0xffe8a0);
    log_text = addLabel("", 30, 140, 580, 780, 20, 0xffffff);
    if (!Global::_inited) return;
    DgBindingUtils::bindSetter(rt::Handler(this, &BasicView::_flushMsg), &Log::statics(), "msg");
    if (Global::player) {
        DgBindingUtils::bindSetter(rt::Handler(this, &BasicView::flushPlayer), Global::player.get(), "lvl");
        DgBindingUtils::bindSetter(rt::Handler(this, &BasicView::flushPlayer), &Global::statics(), "gold");
    }
}

BasicView::~BasicView() {
    DgBindingUtils::unbindSetter(rt::Handler(this, &BasicView::_flushMsg), &Log::statics(), "msg");
    if (Global::player)
        DgBindingUtils::unbindSetter(rt::Handler(this, &BasicView::flushPlayer), Global::player.get(), "lvl");
    DgBindingUtils::unbindSetter(rt::Handler(this, &BasicView::flushPlayer), &Global::statics(), "gold");
}

void BasicView::show(const rt::Value&) { flushPlayer(); }

void BasicView::flushPlayer(const rt::Value&) {
    if (!Global::player) return;
    player_line->setText(Global::player->nickname + "  Lv." + rt::numberToString(Global::player->lvl()) +
                         "  石币 " + rt::numberToString(Global::gold()));
}

void BasicView::_flushMsg(const rt::Value&) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    log_text->setHtmlText(rt::join(Log::msg, "<br>"));
    log_text->setScrollV(log_text->maxScrollV());
}

StandInFightView::StandInFightView() { addLabel("战斗", 30, 40, 580, 60, 28); }

}  // namespace tw
