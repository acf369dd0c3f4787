// The key handler of the application: the device's back key asks to leave
// the game (an open alert is closed instead); other keys are ignored.
#pragma once

namespace rt {
class Event;
}

namespace tw {

void handleKeys(rt::Event& e);

}  // namespace tw
