#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Uncaught.h"

// A fresh engine on a hand-driven clock for every test.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
        tw::Tween::resetEngine();
        tw::TweenOverwrite::mode = 0;
        tw::TweenOverwrite::enabled = false;
    }
    void TearDown() override {
        tw::Tween::resetEngine();
        rt::setClock(std::make_shared<rt::SystemClock>());
        rt::setUncaughtErrorSink(nullptr);
    }
    // One frame: the clock moves by ms, then the runtime's frame event.
    void frame(int64_t ms = 0) {
        clock->advance(ms);
        rt::broadcastEvent(rt::Event::ENTER_FRAME);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static rt::Value fn(std::function<void()> f) { return rt::Value(rt::Handler::fn(std::move(f))); }

    std::shared_ptr<rt::ManualClock> clock;
};
