// The whole game in-process: a data directory of its own, a hand-stepped
// clock, a stage with the document class, the age-verification extension,
// and every static of the game put back between runs, so a test (or a
// benchmark) can start the game, play, "quit" and start it again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "Config.h"
#include "MorvaneNet.h"
#include "TapSDK/TapSDK.h"
#include "TempDir.h"
#include "com/tarnwick/tap/TapAne.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/SaveEnv.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgObjectPool.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/mob/AdConfig.h"
#include "mod/mob/BaseAds.h"
#include "mod/player/PetsBag.h"
#include "mod/vip/VIPLogic.h"
#include "motion/Tween.h"
#include "rt/core/Clock.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"
#include "rt/platform/NativeApplication.h"
#include "rt/platform/Services.h"
#include "ui/SUIHelp.h"
#include "ui/view/AlertView.h"
#include "ui/view/AlertYesNoView.h"
#include "ui/view/LoginView.h"
#include "ui/view/UsrDocView.h"
#include "ui/view/ViewControl.h"
#include "utl/StageClickUtl.h"
#include "utl/StringUtlMine.h"
#include "utl/TimeHelp.h"
#include "x2mod/CrashReporter.h"
#include "x2mod/TapAntiAddiction.h"

namespace shell2 {

class GameRun {
public:
    // 2026-01-01 00:00 UTC.
    static constexpr double kWall = 1767225600000.0;

    explicit GameRun(const std::string& dataDir) : dataDir_(dataDir) {
        rt::setDataDirectory(dataDir_);
        rt::setStorageWarningSink([](const std::string&) {});
        tw::TapSDK::registerExtension();
        clock = std::make_shared<rt::ManualClock>(0, kWall);
        rt::setClock(clock);
        resetStatics();
    }
    ~GameRun() {
        quit();
        resetStatics();
        tw::TapSDK::unregisterExtension();
        rt::setStorageWarningSink(nullptr);
        rt::setClock(std::make_shared<rt::SystemClock>());
    }

    // Starts the game on a fresh stage and runs until the asset files are in.
    void boot() {
        stage = std::make_shared<rt::Stage>(640, 960);
        root = std::make_shared<tw::MorvaneNet>();
        stage->addChild(root);
        for (int i = 0; i < 600 && !root->loaded(); ++i) frame();
    }
    // The game quits (what the exit hook writes is written) and every static
    // goes back to a fresh process; the files stay.
    void quit() {
        if (!stage) return;
        rt::NativeApplication::nativeApplication()->exit(0);
        stage.reset();
        root.reset();
        resetStatics();
    }
    // A new launch after `wallMs` of device time (possibly negative: the
    // device clock set back), with the runtime's timer from 0 again.
    void relaunch(double wallShiftMs = 60000) {
        double wall = clock->wallMs() + wallShiftMs;
        quit();
        clock = std::make_shared<rt::ManualClock>(0, wall);
        rt::setClock(clock);
        boot();
    }

    void frame(int64_t ms = 33) {
        clock->advance(ms);
        rt::pollServices();
        if (stage) stage->runFrame();
    }
    void frames(int n, int64_t ms = 33) {
        for (int i = 0; i < n; ++i) frame(ms);
    }

    // The agreement dialog, if shown.
    std::shared_ptr<tw::UsrDocView> agreement() const {
        auto* list = tw::StageClickUtl::watchList();
        if (!list) return nullptr;
        for (auto& v : *list)
            if (auto d = std::dynamic_pointer_cast<tw::UsrDocView>(v)) return d;
        return nullptr;
    }
    void acceptAgreement() {
        auto d = agreement();
        if (!d) return;
        d->toggleTick();
        d->agree();
    }
    // From the first-start screen: a new character in slot 1, through the
    // age gate, into the loaded game.
    void createFirstCharacter(const std::string& name = "阿宝") {
        auto v = std::dynamic_pointer_cast<tw::Login2View>(tw::ViewControl::current());
        if (!v) return;
        v->nick1->setText(name);
        v->getTextAndLogin();
        for (int i = 0; i < 10 && tw::ViewControl::cur_view() != tw::ViewControl::VIEW_BASIC; ++i) frame();
    }
    // From the save-slot screen: enter slot n.
    void enterSlot(int n) {
        auto v = std::dynamic_pointer_cast<tw::LoginView>(tw::ViewControl::current());
        if (!v) return;
        v->getTextAndLogin(n);
        for (int i = 0; i < 10 && tw::ViewControl::cur_view() != tw::ViewControl::VIEW_BASIC; ++i) frame();
    }
    // A fresh installation up to a loaded new save in slot 1.
    void newGame(const std::string& name = "阿宝") {
        boot();
        acceptAgreement();
        createFirstCharacter(name);
    }

    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->text());
        return out;
    }

    // Every static of the game back to its start value.
    static void resetStatics() {
        tw::Global::resetAll();
        tw::ViewControl::resetAll();
        tw::StageClickUtl::resetAll();
        tw::SUIHelp::resetAll();
        tw::TapAne::resetInst();
        tw::TapAntiAddiction::resetAll();
        tw::TapSDK::resetAll();
        tw::TimeHelp::resetAll();
        tw::DailyLogic::resetAll();
        tw::ExtGlobal::resetAll();
        tw::AttrCenter::resetInst();
        tw::DgObjectPool::resetAll();
        tw::Log::resetAll();
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::PetsBag::resetAll();
        tw::Advanture::resetAll();
        tw::OffLineFight::credited.clear();
        tw::AlertView::resetAll();
        tw::AlertYesNoView::resetAll();
        tw::AdConfig::inits = tw::AdConfig::fetches = 0;
        tw::BaseAds::paused = false;
        tw::BaseAds::banners = 0;
        tw::VIPLogic::SUPER_VIP.v(0);
        tw::DropItemsPlug::getInst()->reset();
        tw::MapIncident::inst()->reset();
        tw::StringUtlMine::sensitive_plug.reset();
        tw::PlayerSet::resetAll();
        tw::CoreLogic::resetAll();
        tw::GameDb::close();
        tw::GameDb::ban = false;
        tw::GameDb::damaged = false;
        tw::FileDbHelp::inst.reset();
        tw::SaveEnv::reset();
        tw::DgCache::shutdown();
        tw::CrashReporter::reset();
        tw::GameSettings::reset();
        tw::MorvaneNet::shutdown();
        tw::App::stage.reset();
        tw::App::main_sprite.reset();
        tw::App::_stage_w = tw::App::_stage_h = 0;
        tw::Config::stage_w = tw::Config::stage_h = 0;
        rt::SharedObject::resetAll();
        rt::NativeApplication::nativeApplication()->reset();
    }

    std::shared_ptr<rt::ManualClock> clock;
    std::shared_ptr<rt::Stage> stage;
    std::shared_ptr<tw::MorvaneNet> root;

private:
    std::string dataDir_;
};

}  // namespace shell2
