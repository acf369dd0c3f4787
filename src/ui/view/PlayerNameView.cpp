#include "ui/view/PlayerNameView.h"

#include "db/GameDb.h"
#include "db/XGameDbPlayer.h"
#include "dragon/core/DgCache.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "ui/view/LoginView.h"
#include "utl/StageClickUtl.h"
#include "utl/StringUtlMine.h"

namespace tw {

void PlayerNameView::initialize() {
    PetNameUI::initialize();
    btn_clear->setVisible(false);
    _nickname->setMaxChars(StringUtlMine::MAX_NAME_CHARS);
    btn_sure->addEventListener("select", rt::Handler(this, &PlayerNameView::onClick));
}

void PlayerNameView::show(const rt::Value&) {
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
