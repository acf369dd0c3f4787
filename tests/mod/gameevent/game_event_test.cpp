/*
 * Sends events through the one shared GameEventCenter and records in order what two listeners
 * hear, one on the general event name and one on the name ending in 23. Both are detached at the
 * end, because the bus outlives the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"

using namespace tw;

TEST(GameEvent, KindsAndSpecialEvents) {
    auto& bus = GameEventCenter::inst();
    std::vector<std::string> heard;
    auto plain = rt::Handler::fn([&](rt::Value e) {
        auto ev = e.native<VGameEvent>();
        heard.push_back("plain:" + std::to_string(ev->etype) + ":" + ev->data.toString());
    });
    auto special = rt::Handler::fn([&](rt::Value e) {
        heard.push_back("23:" + std::to_string(e.native<VGameEvent>()->etype));
    });
    // No listener yet: nothing happens.
    EXPECT_NO_THROW(bus.createEvent(11, rt::Value(nullptr)));
    bus.addEventListener(VGameEvent::EVENT_NAME, plain);
    bus.addEventListener("NXGameEvent23", special);
    bus.createSpecealEvent(VGameEvent::ETYPE_PLAYER_LVL, rt::Value(nullptr));
    bus.createEvent(VGameEvent::ETYPE_STRENGTH_EQP, rt::Value(false));
    // Neither listener may hear this one: the list below holds two entries for three events. The
    // special event likewise skips the general listener.
    bus.createUIEvent("uiViewChange", 5, rt::Value(nullptr));
    EXPECT_EQ(heard, (std::vector<std::string>{"23:23", "plain:14:false"}));
    bus.removeEventListener(VGameEvent::EVENT_NAME, plain);
    bus.removeEventListener("NXGameEvent23", special);
    EXPECT_FALSE(bus.hasEventListener(VGameEvent::EVENT_NAME));
}
