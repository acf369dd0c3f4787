#include "App.h"

#include <cstdio>
#include <functional>
#include <map>

#include "Config.h"
#include "kit/core/components/View.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/DragManager.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/MassLoaderManager.h"
#include "kit/core/managers/RenderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/managers/TipManager.h"
#include "rt/core/Int32.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"

namespace tw {

void App::initServices() {
    if (timer) return;
    asset = std::make_shared<AssetManager>();
    loader = std::make_shared<LoaderManager>();
    timer = std::make_shared<TimerManager>();
    render = std::make_shared<RenderManager>();
    dialog = std::make_shared<DialogManager>();
    log = std::make_shared<LogManager>();
    tip = std::make_shared<TipManager>();
    drag = std::make_shared<DragManager>();
    lang = std::make_shared<LangManager>();
    mloader = std::make_shared<MassLoaderManager>();
}

void App::disposeServices() {
    // Reverse order of creation.
    mloader.reset();
    lang.reset();
    drag.reset();
    if (tip && tip->parent()) tip->parent()->removeChild(tip.get());
    tip.reset();
    if (log && log->parent()) log->parent()->removeChild(log.get());
    log.reset();
    if (dialog && dialog->parent()) dialog->parent()->removeChild(dialog.get());
    dialog.reset();
    render.reset();
    timer.reset();
    loader.reset();
    asset.reset();
}

void App::resetAll() {
    disposeServices();
    main_sprite.reset();
    stage.reset();
    _stage_w = _stage_h = 0;
}

namespace {

// The Config settings a launch parameter may replace, by name. Names of
// files and addresses (resPath, uiPath) are deliberately absent: a launch
// parameter must not redirect what the program loads.
const std::map<std::string, std::function<void(const rt::Value&)>>& launchSettings() {
    static const std::map<std::string, std::function<void(const rt::Value&)>> m = {
        {"GAME_FPS", [](const rt::Value& v) { Config::GAME_FPS = v.toInt32(); }},
        {"MOVIE_INTERVAL", [](const rt::Value& v) { Config::MOVIE_INTERVAL = v.toInt32(); }},
        {"stage_w", [](const rt::Value& v) { Config::stage_w = v.toInt32(); }},
        {"stage_h", [](const rt::Value& v) { Config::stage_h = v.toInt32(); }},
        {"_DESIGEN_W", [](const rt::Value& v) { Config::_DESIGEN_W = v.toInt32(); }},
        {"_DESIGEN_H", [](const rt::Value& v) { Config::_DESIGEN_H = v.toInt32(); }},
        {"tipDelay", [](const rt::Value& v) { Config::tipDelay = v.toInt32(); }},
        {"tipFollowMove", [](const rt::Value& v) { Config::tipFollowMove = v.toBoolean(); }},
        {"touchScrollEnable", [](const rt::Value& v) { Config::touchScrollEnable = v.toBoolean(); }},
        {"mouseWheelEnable", [](const rt::Value& v) { Config::mouseWheelEnable = v.toBoolean(); }},
    };
    return m;
}

}  // namespace

void App::init(const std::shared_ptr<rt::Sprite>& main, bool fullScreen, const rt::Value& params) {
    initServices();
    main_sprite = main;
    if (main && main->stage()) {
        stage = std::static_pointer_cast<rt::Stage>(main->stage()->shared_from_this());
    }
    if (stage) {
        stage->setAlign("TL");
        stage->setStageFocusRect(false);
    }
    _initStageWH(fullScreen);
    if (params.isObject()) {
        for (const auto& [name, value] : params.asObject()->entries()) {
            auto it = launchSettings().find(name);
            if (it != launchSettings().end()) it->second(value);
        }
    }
    // After the launch parameters, so GAME_FPS among them takes effect.
    if (stage) stage->setFrameRate(Config::GAME_FPS);
    // The dialog, tip and log layers join the stage here, in that order, as
    // the toolkit builds them.
    if (stage && dialog) stage->addChild(dialog);
    if (stage && tip) stage->addChild(tip);
    if (stage && log) stage->addChild(log);
    if (!Config::uiPath.empty()) {
        // Layouts are compiled in: a packed layout file is never loaded, so
        // no file from outside can replace what the screens are built from.
        std::fprintf(stderr, "tarnwick: layout file %s ignored (layouts are compiled in)\n", Config::uiPath.c_str());
    }
}

void App::_initStageWH(bool fullScreen) {
    if (_stage_w != 0 || _stage_h != 0) return;
    if (!stage) return;
    double w = fullScreen ? stage->fullScreenWidth() : stage->stageWidth();
    double h = fullScreen ? stage->fullScreenHeight() : stage->stageHeight();
    if (w <= 0 || h <= 0) {
        w = Config::_DESIGEN_W;
        h = Config::_DESIGEN_H;
    }
    if (w / h <= 640.0 / 960.0) {
        _stage_w = 640;
        _stage_h = rt::toInt32(h * 640 / w);
    } else {
        _stage_h = 960;
        _stage_w = rt::toInt32(w * 960 / h);
    }
    Config::stage_h = _stage_h;
    Config::stage_w = _stage_w;
    stage->setScaleMode("showAll");
}

std::string App::getResPath(const std::string& url) {
    if (url.rfind("http://", 0) == 0) return url;
    return Config::resPath + url;
}

void App::onUIloadComplete(const std::unordered_map<std::string, std::shared_ptr<rt::XmlElement>>& content) {
    for (const auto& [name, xml] : content) View::xmlMap()[name] = xml;
}

}  // namespace tw
