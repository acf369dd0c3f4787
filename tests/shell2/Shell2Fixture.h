// Shared set-up of the shell II tests: the common fixture (a hand-stepped
// clock, the UI services, a stage for toasts, the whole program reset) and a
// temporary storage directory for save slots.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GameHooks.h"
#include "GameTest.h"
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

class ShellTest : public tw::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        tw::SaveEnv::dataDir = dir.path();
        tw::SaveEnv::usingIndex = [this] { return slot; };
        tw::SaveEnv::notice = [this](const std::string& t) { notices.push_back(t); };
        tw::Global::start_time = rt::dateNow() - static_cast<double>(rt::getTimer());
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
        // The messages set aside from the short toasts (shown or waiting)
        // first: the last is the latest short toast.
        std::vector<std::string> out = tw::Pop::asideTexts();
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->text());
        return out;
    }

    tw::peers::TempDir dir;
    int slot = 1;
    std::vector<std::string> notices;
};

}  // namespace shell2
