#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mod/core/CoreLogic.h"

using namespace tw;

namespace {
struct CoreLogicTest : ::testing::Test {
    std::vector<std::string> calls;
    rt::Handler a = rt::Handler::fn([this] { calls.push_back("a"); });
    rt::Handler b = rt::Handler::fn([this] { calls.push_back("b"); });
    void SetUp() override { CoreLogic::resetAll(); }
    void TearDown() override { CoreLogic::resetAll(); }
    std::vector<std::string> tick() {
        calls.clear();
        CoreLogic::update();
        return calls;
    }
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(CoreLogicTest, AddedCallbacksRunFromTheNextTickInOrder) {
    EXPECT_EQ(tick(), V{});
    CoreLogic::addUpdateCb(a);
    CoreLogic::addUpdateCb(b);
    CoreLogic::addUpdateCb(a);  // twice in one tick: once
    EXPECT_EQ(tick(), V{});
    EXPECT_EQ(tick(), (V{"a", "b"}));
    EXPECT_EQ(CoreLogic::activeCount(), 2u);
}

TEST_F(CoreLogicTest, WaitingListRules) {
    // Removing what is not active does nothing.
    CoreLogic::removeUpdateCb(a);
    // Added then removed in one tick: active after the tick.
    CoreLogic::addUpdateCb(a);
    CoreLogic::removeUpdateCb(a);
    tick();
    EXPECT_EQ(tick(), V{"a"});
    // Removed then added again in one tick: removed after the tick.
    CoreLogic::removeUpdateCb(a);
    CoreLogic::addUpdateCb(a);
    EXPECT_EQ(tick(), V{"a"});
    EXPECT_EQ(tick(), V{});
}

TEST_F(CoreLogicTest, SelfRemovalAndAdditionDuringTheWalk) {
    rt::Handler self;
    self = rt::Handler::fn([&] {
        calls.push_back("self");
        CoreLogic::removeUpdateCb(self);
        CoreLogic::addUpdateCb(b);
    });
    CoreLogic::addUpdateCb(self);
    CoreLogic::addUpdateCb(a);
    tick();
    EXPECT_EQ(tick(), (V{"self", "a"}));
    EXPECT_EQ(tick(), (V{"a", "b"}));
}
