#include "ui/view/PlayerNameView.h"

#include "db/GameDb.h"
#include "db/XGameDbPlayer.h"
#include "dragon/core/DgCache.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "ui/view/LoginView.h"
#include "ui/view/ViewRegistry.h"
#include "utl/StageClickUtl.h"
#include "utl/StringUtlMine.h"

namespace tw {

TW_POPUP(PopIds::PLAYER_NAME, PlayerNameView)

void PlayerNameView::initialize() {
    PetNameUI::initialize();
    // The panel at y 260, and no bigger than the panel: a tap outside it
    // closes the pop-up.
    fitToContent();
    setY(PANEL_Y);
    btn_clear->setVisible(false);
    _nickname->setMaxChars(StringUtlMine::MAX_NAME_CHARS);
    on(btn_sure, "select", &PlayerNameView::onClick);
}

void PlayerNameView::show(const rt::Value& param) {
    // The node resumes (its button listens again after a hide); it has no
    // bindings to refresh.
    PetNameUI::show(param);
    if (Global::player.ref()) _nickname->setText(Global::player->nickname);
}

void PlayerNameView::onClick(rt::Event&) {
    auto name = LoginView::checkName(_nickname->text(), DgCache::using_index);
    if (!name || !Global::player.ref()) return;
    Global::player->nickname = *name;
    if (GameDb::playerDb.ref()) GameDb::playerDb->changeNickname(*name);
    DgCache::changeCacheNickname(*name, DgCache::using_index);
    Pop::pop("改名成功");
    StageClickUtl::remove(self());
}

}  // namespace tw
