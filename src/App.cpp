#include "App.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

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
#include "rt/core/Str.h"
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

// The Config settings a launch parameter may replace, by name, each with the
// values it accepts. Names of files and addresses (resPath, uiPath) are
// deliberately absent: a launch parameter must not redirect what the program
// loads.
struct AppLaunchSetting {
    const char* name;
    bool flag;  // true/false; otherwise a whole number from min to max
    int32_t min;
    int32_t max;
    void (*set)(const rt::Value& v);
};

constexpr AppLaunchSetting kAppLaunchSettings[] = {
    // Frames a second: the scheduler and the tweens run on it.
    {"GAME_FPS", false, 1, 120, [](const rt::Value& v) { Config::GAME_FPS = v.toInt32(); }},
    {"MOVIE_INTERVAL", false, 1, 10000, [](const rt::Value& v) { Config::MOVIE_INTERVAL = v.toInt32(); }},
    {"stage_w", false, 1, 8192, [](const rt::Value& v) { Config::stage_w = v.toInt32(); }},
    {"stage_h", false, 1, 8192, [](const rt::Value& v) { Config::stage_h = v.toInt32(); }},
    {"_DESIGEN_W", false, 1, 8192, [](const rt::Value& v) { Config::_DESIGEN_W = v.toInt32(); }},
    {"_DESIGEN_H", false, 1, 8192, [](const rt::Value& v) { Config::_DESIGEN_H = v.toInt32(); }},
    {"tipDelay", false, 0, 60000, [](const rt::Value& v) { Config::tipDelay = v.toInt32(); }},
    {"tipFollowMove", true, 0, 1, [](const rt::Value& v) { Config::tipFollowMove = v.toBoolean(); }},
    {"touchScrollEnable", true, 0, 1, [](const rt::Value& v) { Config::touchScrollEnable = v.toBoolean(); }},
    {"mouseWheelEnable", true, 0, 1, [](const rt::Value& v) { Config::mouseWheelEnable = v.toBoolean(); }},
};

const AppLaunchSetting* appLaunchSetting(const std::string& name) {
    for (const auto& s : kAppLaunchSettings)
        if (name == s.name) return &s;
    return nullptr;
}

// The value the setting takes, or null when the text is not one it accepts:
// a flag is "true" or "false" (any other text would read as true); a number
// is decimal digits within the setting's range, never clamped.
rt::Value appLaunchValue(const AppLaunchSetting& s, const rt::Value& v) {
    if (s.flag) {
        if (v.isBool()) return v;
        if (v.isString() && (v.toString() == "true" || v.toString() == "false")) return rt::Value(v.toString() == "true");
        return rt::Value(nullptr);
    }
    double n;
    if (v.isNumber()) {
        n = v.asNumber();
    } else if (v.isString()) {
        const std::string t = v.toString();
        if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return rt::Value(nullptr);
        n = std::stod(t);
    } else {
        return rt::Value(nullptr);
    }
    if (!(n >= s.min && n <= s.max) || n != std::trunc(n)) return rt::Value(nullptr);
    return rt::Value(n);
}

}  // namespace

std::string App::launchParamProblem(const std::string& name, const rt::Value& value) {
    const AppLaunchSetting* s = appLaunchSetting(name);
    if (!s) {
        std::string known;
        for (const auto& k : kAppLaunchSettings) known += (known.empty() ? "" : ", ") + std::string(k.name);
        return "unknown launch parameter " + rt::clipForMessage(name) + " (known: " + known + ")";
    }
    if (!appLaunchValue(*s, value).isNullish()) return {};
    if (s->flag) return name + " must be true or false";
    return name + " must be a whole number from " + std::to_string(s->min) + " to " + std::to_string(s->max);
}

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
        // Other names are ignored, and so is a value the setting does not
        // take (the command line refuses both before the game starts).
        for (const auto& [name, value] : params.asObject()->entries()) {
            const AppLaunchSetting* setting = appLaunchSetting(name);
            if (!setting) continue;
            rt::Value v = appLaunchValue(*setting, value);
            if (!v.isNullish()) setting->set(v);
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
