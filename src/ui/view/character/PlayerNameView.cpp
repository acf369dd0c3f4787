#include "ui/view/character/PlayerNameView.h"

#include "db/GameDb.h"
#include "db/XGameDbPlayer.h"
#include "dragon/core/DgCache.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "ui/view/frame/ViewRegistry.h"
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
    on(btn_sure, "select", &PlayerNameView::onClick);
}

void PlayerNameView::show(const rt::Value& param) {
    // The node resumes (its button listens again after a hide); it has no
    // bindings to refresh.
    PetNameUI::show(param);
    if (Global::player.ref()) _nickname->setText(Global::player->nickname);
}

void PlayerNameView::onClick(rt::Event&) {
    // Renaming has checks of its own: the characters and the length of the
    // typed text (an empty one is too short: "名字太长了"), then the cleaning.
    // The other slots' names and the clock are not looked at.
    const std::string text = _nickname->text();
    if (!StringUtlMine::checkBadString(text)) {
        Pop::pop("禁止使用以下字符\n'%?*=");
        return;
    }
    if (!StringUtlMine::checkNameLen(text)) {
        Pop::pop("名字太长了");
        return;
    }
    if (!Global::player.ref()) return;
    const std::string name = StringUtlMine::clearEmoji(text);
    Global::player->nickname = name;
    if (GameDb::playerDb.ref()) GameDb::playerDb->changeNickname(name);
    DgCache::changeCacheNickname(name, DgCache::using_index);
    Pop::pop("改名成功");
    StageClickUtl::remove(self());
}

}  // namespace tw
