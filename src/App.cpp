#include "App.h"

#include "kit/core/managers/RenderManager.h"
#include "kit/core/managers/TimerManager.h"

namespace tw {

void App::initServices() {
    if (timer) return;
    timer = std::make_shared<TimerManager>();
    render = std::make_shared<RenderManager>();
}

void App::disposeServices() {
    // Reverse order of creation.
    render.reset();
    timer.reset();
}

}  // namespace tw
