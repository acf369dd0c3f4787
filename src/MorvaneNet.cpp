#include "MorvaneNet.h"

#include <cstdio>
#include <filesystem>

#include "App.h"
#include "dragon/core/DgCache.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/platform/NativeApplication.h"
#include "x2mod/CrashReporter.h"

namespace tw {

MorvaneNet::MorvaneNet(rt::Value params) : params_(std::move(params)) {
    TweenOverwrite::init(2);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &MorvaneNet::onAddToStage));
}

MorvaneNet::~MorvaneNet() {
    if (exitHooked_) {
        rt::NativeApplication::nativeApplication()->removeEventListener(rt::Event::EXITING,
                                                                        rt::Handler(this, &MorvaneNet::onExit));
    }
}

void MorvaneNet::onAddToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &MorvaneNet::onAddToStage));
    // Settings of the build may be replaced by a file in the data directory.
    GameSettings::loadFile(rt::dataDirectory() + "/settings.conf");

    rt::Stage* st = stage();
    st->setStageWidth(640);
    st->setStageHeight(960);
    App::init(std::static_pointer_cast<rt::Sprite>(shared_from_this()), true, params_);
    PlayerSet::ENABLE_GIFT = false;
    PlayerSet::ENABLE_TAOBAO.clear();
    DgCache::init();
    // The advertising object joins here with the advertising subsystem.
    loadAssets();
    auto app = rt::NativeApplication::nativeApplication();
    if (!PlayerSet::DEBUG) {
        app->addEventListener(rt::Event::EXITING, rt::Handler(this, &MorvaneNet::onExit));
        exitHooked_ = true;
    }
    app->executeInBackground = false;
    CrashReporter::start(GameSettings::get("crash_report_key"), "");
    rt::uncaughtErrorEvents().addEventListener("uncaughtError", rt::Handler(&CrashReporter::handleUncaughtError));
    CrashReporter::setStackTraceFunction([](const rt::Value& error) -> rt::Value {
        return error.isString() ? error : rt::Value(nullptr);
    });
}

// STAND-IN until the toolkit's sequential loader (App.loader) lands: each
// file is looked for once more when missing, a file still missing is
// reported as the loader does ("load error:" and its url) and counts as
// done, and completion comes on the next frame, as a loader's would.
void MorvaneNet::loadAssets() {
    int total = 0;
    for (const char* url : {ASSET_COMP, ASSET_NMP}) {
        std::string path = App::getResPath(url);
        bool found = false;
        for (int attempt = 0; attempt < 2 && !found; ++attempt) found = std::filesystem::exists(path);
        if (!found) std::fprintf(stderr, "load error:%s\n", url);
        loadProgress(++total / 2.0);
    }
    App::timer->doFrameOnce(1, rt::Handler(this, &MorvaneNet::loadComplete));
}

void MorvaneNet::loadProgress(double) {}

void MorvaneNet::loadComplete() {
    if (loaded_) return;
    loaded_ = true;
    App::timer->doFrameLoop(1, rt::Handler(&CoreLogic::update), {}, true);
    App::timer->doFrameLoopOptimose(30, rt::Handler(&DgCache::tick), {}, true, false);
    // The screen registry takes the document object as its root here once
    // the screens land.
    Global::initGlobal();
}

void MorvaneNet::onExit(rt::Event&) { DgCache::onExit(); }

void MorvaneNet::shutdown() {
    App::disposeServices();
    Tween::resetEngine();
}

}  // namespace tw
