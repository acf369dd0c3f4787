// Static holder of the stage and of the UI services. Every subsystem reaches
// the scheduler, the deferred layout queue and the display layers through it.
#pragma once

#include <memory>

namespace rt {
class Stage;
class Sprite;
}  // namespace rt

namespace tw {

class RenderManager;
class TimerManager;

class App {
public:
    // The runtime's stage and the layer that holds every screen; set by the
    // start-up of the display.
    static inline std::shared_ptr<rt::Stage> stage;
    static inline std::shared_ptr<rt::Sprite> main_sprite;

    // The UI services, created by initServices in this order:
    //   asset      AssetManager       (not built yet: stays null)
    //   loader     LoaderManager      (not built yet: stays null)
    //   timer      TimerManager       the one scheduler
    //   render     RenderManager      deferred layout
    //   dialog     DialogManager      (not built yet: stays null)
    //   log        LogManager         (not built yet: stays null)
    //   tip        TipManager         (not built yet: stays null)
    //   drag       DragManager        (not built yet: stays null)
    //   lang       LangManager        (not built yet: stays null)
    //   mloader    MassLoaderManager  (not built yet: stays null)
    static inline std::shared_ptr<TimerManager> timer;
    static inline std::shared_ptr<RenderManager> render;

    // Creates the services once, in the order above; later calls do nothing.
    static void initServices();
    // Drops every service (end of the program, and between tests).
    static void disposeServices();
};

}  // namespace tw
