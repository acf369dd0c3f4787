// Shared set-up of the toast tests: a stage with the UI services (toasts
// are toolkit components and lay out through App.render), a hand-stepped
// clock, the tween engine in its game mode and no toasts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/display/Stage.h"

struct PopFixture : ::testing::Test {
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(0);
    void SetUp() override {
        rt::setClock(clock);
        tw::Tween::resetEngine();
        tw::TweenOverwrite::init(2);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::App::initServices();
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::DgObjectPool::resetAll();
    }
    void TearDown() override {
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::Tween::resetEngine();
        tw::App::disposeServices();
        tw::App::stage.reset();
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    // Runs frames of 1/30 s until `seconds` have passed.
    void runFor(double seconds) {
        int frames = static_cast<int>(std::lround(seconds * 30));
        for (int i = 0; i < frames; ++i) {
            clock->advance(1000 / 30 + (i % 3 == 0 ? 1 : 0));
            rt::broadcastEvent(rt::Event::ENTER_FRAME);
        }
    }
    bool onStage(const std::shared_ptr<rt::DisplayObject>& d) { return d->parent() == tw::App::stage.get(); }
};
