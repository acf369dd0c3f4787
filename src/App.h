// Static holder of the stage and of the UI services. Every subsystem reaches
// the scheduler, the deferred layout queue and the display layers through it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class Stage;
class Sprite;
class XmlElement;
}  // namespace rt

namespace tw {

class AssetManager;
class DialogManager;
class DragManager;
class LangManager;
class LoaderManager;
class LogManager;
class MassLoaderManager;
class RenderManager;
class TimerManager;
class TipManager;

class App {
public:
    // The runtime's stage and the layer that holds every screen; set by the
    // start-up of the display.
    static inline std::shared_ptr<rt::Stage> stage;
    static inline std::shared_ptr<rt::Sprite> main_sprite;

    // The UI services, created by initServices in this order:
    //   asset      AssetManager       pictures of the asset files by name
    //   loader     LoaderManager      sequential resource loader
    //   timer      TimerManager       the one scheduler
    //   render     RenderManager      deferred layout
    //   dialog     DialogManager      dialog layer (above the screens)
    //   log        LogManager         developer console (top layer)
    //   tip        TipManager         tool-tip layer (above the dialogs)
    //   drag       DragManager        drag and drop
    //   lang       LangManager        texts and their placeholders
    //   mloader    MassLoaderManager  concurrent resource loader
    static inline std::shared_ptr<AssetManager> asset;
    static inline std::shared_ptr<LoaderManager> loader;
    static inline std::shared_ptr<TimerManager> timer;
    static inline std::shared_ptr<RenderManager> render;
    static inline std::shared_ptr<DialogManager> dialog;
    static inline std::shared_ptr<LogManager> log;
    static inline std::shared_ptr<TipManager> tip;
    static inline std::shared_ptr<DragManager> drag;
    static inline std::shared_ptr<LangManager> lang;
    static inline std::shared_ptr<MassLoaderManager> mloader;

    // Creates the services once, in the order above; later calls do nothing.
    static void initServices();
    // Drops every service (end of the program, and between tests).
    static void disposeServices();
    // The services, then the stage and the document class (which unhook from
    // the runtime that still exists), and the stage size back to unset.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Toolkit, &resetAll};

    // --- start-up of the document class ---
    // Stage set-up: frame rate, alignment, the logical stage size, launch
    // parameters copied into Config (display settings only: names of files
    // and addresses are never taken from outside), the service layers, and
    // the optional layout file. `params` are the launch parameters (a plain
    // object of name -> text; null for none).
    static void init(const std::shared_ptr<rt::Sprite>& main, bool fullScreen,
                     const rt::Value& params = rt::Value(nullptr));
    // Empty when `value` is one the launch parameter `name` takes; else why
    // not (an unknown name's message lists the known ones).
    static std::string launchParamProblem(const std::string& name, const rt::Value& value);
    // Computes the logical stage size once: one design side stays fixed, the
    // other follows the screen's aspect.
    static void _initStageWH(bool fullScreen);
    // A url of the plain web scheme unchanged; anything else behind
    // Config.resPath.
    static std::string getResPath(const std::string& url);
    // The loaded layout map becomes the view builder's map.
    static void onUIloadComplete(const std::unordered_map<std::string, std::shared_ptr<rt::XmlElement>>& content);
    static inline int _stage_w = 0;
    static inline int _stage_h = 0;
};

}  // namespace tw
