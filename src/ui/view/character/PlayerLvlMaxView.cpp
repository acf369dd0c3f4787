/*
 * Fills the level cap confirmation from the caller's record and holds the caller's function until
 * the button is tapped. Both lines use the player's present level, as the record supplies only
 * rebirths, average and cap.
 */
#include "ui/view/character/PlayerLvlMaxView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::PLAYER_LVMAX, PlayerLvlMaxView)

void PlayerLvlMaxView::initialize() {
    PlayerLvlMaxUI::initialize();
    setY(PANEL_Y);
    on(btn1, "select", &PlayerLvlMaxView::onClick);
}

std::string PlayerLvlMaxView::line(int32_t age, int32_t lvl, double avg, int32_t maxRaise) {
    // An average of 72.46 with a raise of 20 reads 72.5/160.
    return langFormat(TEXT_LINE, age, lvl, rt::toFixed(avg, 1), static_cast<double>(maxRaise) + 140);
}

void PlayerLvlMaxView::show(const rt::Value& param) {
    // Undoes the pause made by hide, so the button listens again when the pop-up is reused.
    resumeNode();
    const rt::Value data = param.isObject() ? param["data"] : rt::Value(nullptr);
    if (data.isNullish()) {
        StageClickUtl::remove(selfAs<PlayerLvlMaxView>());
        return;
    }
    _cb = param["cb"];
    t3->setText(param["con"].toString());
    Player* p = Global::player.ref().get();
    const int32_t lvl = p ? p->lvl() : 0;
    t0->setText(line(p ? p->age() : 0, lvl, data["old_avg"].toNumber(), data["old_maxlv"].toInt32()));
    t1->setText(line(data["age"].toInt32(), lvl, data["avg"].toNumber(), data["maxlv"].toInt32()));
    t2->setText("返还地水火风珠子各" + data["ball"].toString());
}

void PlayerLvlMaxView::hide() { pauseNode(); }

void PlayerLvlMaxView::onClick(rt::Event&) {
    // Once per showing.
    rt::Value cb = _cb;
    // Cleared before the call, so a second tap arriving while the function runs finds nothing to
    // call.
    _cb = rt::Value(nullptr);
    if (cb.isFunction()) cb.call();
    StageClickUtl::remove(selfAs<PlayerLvlMaxView>());
}

}  // namespace tw
