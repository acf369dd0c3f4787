// Shared set-up of the shell II tests: a hand-stepped clock, the UI
// services, a stage for toasts, a temporary storage directory for save
// slots, and the game's statics back at their start values.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GameHooks.h"
#include "TempDir.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/SaveEnv.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Timer.h"
#include "rt/display/Stage.h"

namespace shell2 {

// Sets TZ for the life of the object (tzset so localtime_r sees it).
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTz() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

class ShellTest : public ::testing::Test {
protected:
    // 2026-01-01 00:00 UTC on the wall clock, 0 on the timer.
    static constexpr double kWall = 1767225600000.0;

    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(0, kWall);
        rt::setClock(clock);
        tw::Tween::resetEngine();
        tw::TweenOverwrite::init(2);
        tw::App::initServices();
        tw::GameHooks::install();  // the shell's wiring of the lower layers
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::Pop::resetAll();
        tw::SaveEnv::reset();
        tw::SaveEnv::dataDir = dir.path();
        tw::SaveEnv::usingIndex = [this] { return slot; };
        tw::SaveEnv::notice = [this](const std::string& t) { notices.push_back(t); };
        tw::Global::start_time = rt::dateNow() - static_cast<double>(rt::getTimer());
    }
    void TearDown() override {
        tw::GameDb::close();
        tw::GameDb::ban = false;
        tw::FileDbHelp::inst.reset();
        tw::SaveEnv::reset();
        tw::Pop::resetAll();
        tw::Tween::resetEngine();
        tw::App::stage.reset();
        tw::App::disposeServices();
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    // One frame of ms milliseconds: the scheduler and the system timers.
    void frame(int64_t ms = 33) {
        clock->advance(ms);
        rt::broadcastEvent(rt::Event::ENTER_FRAME);
        rt::Timer::runDue();
    }
    void frames(int n, int64_t ms = 33) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    std::unique_ptr<tw::GameDb> openSlot(int s = 1) {
        slot = s;
        auto db = std::make_unique<tw::GameDb>();
        if (tw::GameDb::isOpen()) {
            EXPECT_TRUE(tw::GameDb::checkVerAccess());
        }
        return db;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->text());
        return out;
    }

    tw::peers::TempDir dir;
    std::shared_ptr<rt::ManualClock> clock;
    int slot = 1;
    std::vector<std::string> notices;
};

}  // namespace shell2
