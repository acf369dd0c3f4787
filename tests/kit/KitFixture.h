#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "App.h"
#include "kit/core/managers/RenderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/core/Clock.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Stage.h"

// A stage, the UI services and a hand-driven clock for every test; a frame
// is the runtime's frame (enterFrame, timers, render).
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::App::initServices();
    }
    void TearDown() override {
        tw::App::disposeServices();
        tw::App::stage.reset();
        rt::setClock(std::make_shared<rt::SystemClock>());
        rt::setUncaughtErrorSink(nullptr);
    }
    void frame(int64_t ms = 33) {
        clock->advance(ms);
        tw::App::stage->runFrame();
    }
    rt::Stage& stage() { return *tw::App::stage; }

    std::shared_ptr<rt::ManualClock> clock;
};
