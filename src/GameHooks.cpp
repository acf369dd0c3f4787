#include "GameHooks.h"

#include "App.h"
#include "dragon/core/DgFrameLoops.h"
#include "handleKeys.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/core/GameUi.h"
#include "mod/gift/GiftSpecialCode.h"
#include "mod/rebirth/RebirthPlug.h"
#include "ui/SUIHelp.h"
#include "ui/view/AlertView.h"
#include "ui/view/AlertYesNoView.h"
#include "ui/view/DiaView.h"
#include "ui/view/PopBkListView.h"
#include "ui/view/PopViewControll.h"
#include "ui/view/UsrDocView.h"
#include "ui/view/ViewControl.h"

namespace tw {

void GameHooks::install() {
    // App::timer is read at each call: services are made and dropped again
    // (a new start, tests), and without them nothing is scheduled.
    DgFrameLoops::start = [](int frames, const rt::Handler& job) {
        if (!App::timer) return false;
        App::timer->doFrameLoopOptimose(frames, job);
        return true;
    };
    DgFrameLoops::stop = [](const rt::Handler& job) {
        if (App::timer) App::timer->clearTimer(TimerKey(job));
    };

    GameUi::alert = [](const std::string& text, std::function<void()> onOk) { AlertView::show(text, std::move(onOk)); };
    GameUi::alertYesNo = [](const std::string& text, std::function<void(bool)> onAnswer) {
        AlertYesNoView::show(text, std::move(onAnswer));
    };
    GameUi::addBackground = [] { SUIHelp::addBg(); };
    GameUi::lockStage = [](const std::string& text) { SUIHelp::lockStage(text); };
    GameUi::unlockStage = [] { SUIHelp::unlockStage(); };
    GameUi::switchView = [](int id, const rt::Value& param) { ViewControl::switchView(id, param); };
    GameUi::stageLock = [](int delta) { SUIHelp::stageLockAdd(delta); };
    GameUi::backView = [] { ViewControl::pop(); };
    GameUi::currentView = [] { return ViewControl::cur_view(); };
    GameUi::consentScreen = [](std::function<void()> onAccept) -> std::shared_ptr<rt::DisplayObject> {
        return Component::create<UsrDocView>(std::move(onAccept));
    };
    GameUi::keyHandler = rt::Handler(&handleKeys);
    BkDbScreens::install();
    // The story's speech bubble for the zone boss and the rebirth steps.
    MapLogic::showDialogue = [](int32_t id, std::function<void()> next) {
        DiaView::showByID(id, std::move(next));
    };
    RebirthPlug::dialogue = [](int32_t id) { DiaView::showByID(id); };
    GiftSpecialCode::openNameChange = [] { PopViewControll::call(PopIds::PLAYER_NAME, rt::Value::object({})); };
}

}  // namespace tw
