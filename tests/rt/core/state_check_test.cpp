// The registered resets run by phase; per-save values live in the current
// SaveState and go with it; RT_CHECK reacts by the policy in force.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Check.h"
#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"

namespace {

// Three static hooks write to g_stateCheckRuns on each rt::resetProgram(), so a test can read back
// the phase order and the moment the per-save state goes. The hooks stay registered for the whole
// run, so the resets made by MisuseTest append here too, and a test that reads the list clears it
// first. The SaveState tests start with a drop, because the current state outlives a single test.
// The MisuseTest cases collect failed checks through a sink.
std::vector<std::string> g_stateCheckRuns;
rt::PerSave<int> g_stateCheckCounter{5};

struct StateCheckHooks {
    static void runtime() { g_stateCheckRuns.push_back("runtime"); }
    static void game() {
        g_stateCheckRuns.push_back("game");
        // The save's state is still there for the game's resets.
        g_stateCheckRuns.push_back("counter " + std::to_string(g_stateCheckCounter.ref()));
    }
    static void toolkit() { g_stateCheckRuns.push_back("toolkit"); }
    // Registered as runtime, toolkit, game, which is not the order they must run in (game,
    // toolkit, runtime), so running them in registration order would fail the test.
    static inline rt::ResetHook runtimeHook_{rt::ResetPhase::Runtime, &runtime};
    static inline rt::ResetHook toolkitHook_{rt::ResetPhase::Toolkit, &toolkit};
    static inline rt::ResetHook gameHook_{rt::ResetPhase::Game, &game};
};

TEST(Resets, RunPhaseByPhaseWhateverTheRegistrationOrder) {
    // 9 differs from the initial 5: "counter 9" shows that the game hook still saw the old state,
    // and reading 5 afterwards shows that the value was made anew.
    g_stateCheckCounter = 9;
    g_stateCheckRuns.clear();
    rt::resetProgram();
    EXPECT_EQ(g_stateCheckRuns, (std::vector<std::string>{"game", "counter 9", "toolkit", "runtime"}));
    // The save's state was dropped between the game's and the toolkit's.
    EXPECT_EQ(g_stateCheckCounter, 5);
}

TEST(SaveState, ValuesAreMadeOnDemandAndDroppedNewestFirst) {
    rt::SaveState::drop();
    // Static because the destructor of a local struct cannot use the function's automatic
    // variables.
    static std::vector<int> order;
    struct Tracked {
        int id;
        ~Tracked() { order.push_back(id); }
    };
    static rt::PerSave<std::shared_ptr<Tracked>> a;
    static rt::PerSave<std::shared_ptr<Tracked>> b;
    static rt::PerSave<int> n{5};
    static rt::PerSave<std::vector<int>> list;
    EXPECT_EQ(n, 5);
    n += 2;
    ++n.ref();
    EXPECT_EQ(n, 8);
    list.push_back(3);
    for (int v : list) EXPECT_EQ(v, 3);
    EXPECT_EQ(list.size(), 1u);
    // b is assigned before a although it is declared after it, so the expected order {1, 2}
    // follows from first use, not from declaration.
    b = std::make_shared<Tracked>(Tracked{2});
    a = std::make_shared<Tracked>(Tracked{1});
    EXPECT_TRUE(a);
    EXPECT_EQ(a->id, 1);
    // The Tracked temporaries copied into make_shared have already pushed 2 and 1 as they died.
    order.clear();
    rt::SaveState::drop();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));  // a was made last
    EXPECT_EQ(a, nullptr);
    EXPECT_FALSE(a);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(list.empty());
    n = 6;
    rt::SaveState::open();
    EXPECT_EQ(n, 5);
}

TEST(SaveState, AValueAskedForWhileItsStateIsTornDownIsMadeAgainAndDropped) {
    static int made = 0;
    static int gone = 0;
    struct Back;
    static rt::PerSave<std::shared_ptr<Back>> held;
    struct Back {
        Back() { ++made; }
        // The ref() call makes an empty pointer, not a new Back, so made and gone both stay at 1.
        ~Back() {
            ++gone;
            // Asks for another per-save value during the teardown.
            (void)held.ref();
        }
    };
    rt::SaveState::drop();
    held = std::make_shared<Back>();
    rt::SaveState::drop();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(held, nullptr);
}

struct MisuseTest : ::testing::Test {
    std::vector<std::string> lines;
    void SetUp() override {
        rt::Misuse::setSink([this](const std::string& l) { lines.push_back(l); });
    }
    // The sink captures this fixture's address, so it is removed before the fixture dies. The
    // reset lets a site that has already logged log again in the next test.
    void TearDown() override {
        rt::Misuse::setPolicy(rt::MisusePolicy::Abort);
        rt::Misuse::setSink(nullptr);
        rt::resetProgram();
    }
    // Holds the one RT_CHECK the tests share, so calling it twice hits the same site twice.
    static bool guarded(const void* service) {
        if (!RT_CHECK(service, "the service is made")) return false;
        return true;
    }
};

TEST_F(MisuseTest, AHoldingCheckIsTrueUnderEveryPolicy) {
    int x = 1;
    for (auto p : {rt::MisusePolicy::Abort, rt::MisusePolicy::Throw, rt::MisusePolicy::LogOnce}) {
        rt::Misuse::setPolicy(p);
        EXPECT_TRUE(guarded(&x));
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(MisuseTest, TheShippedProgramLogsEachSiteOnceAndGoesOn) {
    rt::Misuse::setPolicy(rt::MisusePolicy::LogOnce);
    EXPECT_FALSE(guarded(nullptr));
    EXPECT_FALSE(guarded(nullptr));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("misuse: the service is made (service)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("state_check_test.cpp:"), std::string::npos) << lines[0];
    // A new start logs again.
    rt::resetProgram();
    EXPECT_FALSE(guarded(nullptr));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(MisuseTest, ThrowPolicyRaisesMisuseError) {
    rt::Misuse::setPolicy(rt::MisusePolicy::Throw);
    EXPECT_THROW(guarded(nullptr), rt::MisuseError);
    EXPECT_TRUE(lines.empty());
}

TEST_F(MisuseTest, ByDefaultAMisuseStopsTheProgramLoudly) {
    // The threadsafe style runs the test binary again for the dying child instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(guarded(nullptr), "misuse: the service is made");
}

}  // namespace
