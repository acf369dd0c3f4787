// The shop and settings screens' fixture: a screen over the game
// (ScreenTest) one frame after the load's notices, with the fake game
// server (game_peer.py) for the gift codes and the diamond shop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "kit/core/managers/AssetManager.h"

namespace tw::test {

class ShopScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid8"));
        game->frame();
    }
    // The fake game server with the reply script, past the request layer's
    // one-second guard after loading. False when python3 is missing.
    bool startServer(const std::string& script) {
        if (!InGameTest::startServer(script)) return false;
        game->frames(40);
        return true;
    }
};

}  // namespace tw::test
