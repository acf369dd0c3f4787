#include "MorvaneNet.h"

#include <cstdio>
#include <cstdlib>

#include "App.h"
#include "GameHooks.h"
#include "com/adsqv/gtd/XAdsBase.h"
#include "dragon/core/DgCache.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/mob/VelqAdsIOS.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/SaveState.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/AlertYesNoView.h"
#include "ui/view/frame/ViewControl.h"
#include "x2mod/CrashReporter.h"

namespace tw {

MorvaneNet::MorvaneNet(rt::Value params) : params_(std::move(params)) {
    GameHooks::install();
    TweenOverwrite::init(2);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &MorvaneNet::onAddToStage));
}

void MorvaneNet::onAddToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &MorvaneNet::onAddToStage));
    // Settings of the build may be replaced by a file in the data directory.
    GameSettings::loadFile(rt::dataDirectory() + "/settings.conf");
    // The launcher names this run's local server above the file: this
    // user's own, wherever it had to listen, or none.
    const std::string problem = GameSettings::applyLocalServer(std::getenv(GameSettings::kLocalServerVariable));
    if (!problem.empty()) std::fprintf(stderr, "tarnwick: %s\n", problem.c_str());

    rt::Stage* st = stage();
    st->setStageWidth(640);
    st->setStageHeight(960);
    App::init(std::static_pointer_cast<rt::Sprite>(shared_from_this()), true, params_);
    PlayerSet::ENABLE_GIFT = false;
    PlayerSet::ENABLE_TAOBAO.clear();
    DgCache::init();
    BaseAds::one = std::make_shared<VelqAdsIOS>();
    loadAssets();
    auto app = rt::NativeApplication::nativeApplication();
    if (!PlayerSet::DEBUG) {
        // Removed with this object (a ListenerOwner).
        app->addEventListener(rt::Event::EXITING, rt::Handler(this, &MorvaneNet::onExit));
    }
    app->executeInBackground = false;
    CrashReporter::start(GameSettings::get("crash_report_key"), "");
    rt::uncaughtErrorEvents().addEventListener("uncaughtError", rt::Handler(&CrashReporter::handleUncaughtError));
    CrashReporter::setStackTraceFunction([](const rt::Value& error) -> rt::Value {
        return error.isString() ? error : rt::Value(nullptr);
    });
}

// The two asset files go through the toolkit's sequential loader: a file
// that fails is tried once more, then reported and counted as done, and the
// completion runs once after the last.
void MorvaneNet::loadAssets() {
    App::loader->loadAssets(rt::ValueArray{rt::Value(ASSET_COMP), rt::Value(ASSET_NMP)},
                            Handler(rt::Handler(this, &MorvaneNet::loadComplete)),
                            Handler(rt::Handler(this, &MorvaneNet::loadProgress)), Handler(), true);
}

void MorvaneNet::loadProgress(double) {}

void MorvaneNet::loadComplete() {
    if (loaded_) return;
    loaded_ = true;
    App::timer->doFrameLoop(1, rt::Handler(&CoreLogic::update), {}, true);
    App::timer->doFrameLoopOptimose(30, rt::Handler(&DgCache::tick), {}, true, false);
    ViewControl::init(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()));
    Global::initGlobal();
}

void MorvaneNet::onExit(rt::Event&) { DgCache::onExit(); }

void MorvaneNet::shutdown() {
    // The open save's objects go first, while the services they unhook from
    // still run.
    rt::SaveState::drop();
    // Components kept by the screen helpers and the alerts go before the
    // services they were built with.
    SUIHelp::resetAll();
    AlertView::resetAll();
    AlertYesNoView::resetAll();
    // The advertising network's wrapper holds its extension context, whose
    // finalizer reads the extension's process-wide state: it goes now. Left
    // to the static destructors it could outlive that state (a crash at
    // every exit once a banner had been shown).
    XGDTAd::resetInst();
    // The stage and the document class go with the services, while the
    // runtime they unhook from still exists (held in statics they would
    // outlive it).
    App::resetAll();
    Tween::resetEngine();
}

}  // namespace tw
