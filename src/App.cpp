#include "App.h"

#include "kit/core/managers/TimerManager.h"

namespace tw {

void App::initServices() {
    if (timer) return;
    timer = std::make_shared<TimerManager>();
}

void App::disposeServices() {
    // Reverse order of creation.
    timer.reset();
}

}  // namespace tw
