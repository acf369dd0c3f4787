// The screen as a node: what it registers through ViewBase (frame jobs,
// bindings, listeners) runs while it is shown, pauses while it is hidden and
// goes with it; the services are taken once, and a screen made without them
// is refused at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTest.h"

#include "App.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgPropertyHost.h"
#include "kit/core/components/Button.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/core/Check.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "ui/view/frame/ViewBase.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;

namespace {

// A model with one announcing property.
class ScreenNodeLevel : public DgPropertyHost {
public:
    int32_t value = 1;
    void set(int32_t v) {
        value = v;
        DgBindingUtils::propertyChanged(this, "lvl");
    }
    const DgProperty* findProperty(std::string_view n) const override {
        static const DgPropertyTable<ScreenNodeLevel> t = [] {
            DgPropertyTable<ScreenNodeLevel> t;
            t.add("lvl", [](const ScreenNodeLevel& l) { return rt::Value(l.value); });
            return t;
        }();
        return t.find(n);
    }
};

// A screen that counts what reaches it.
class ScreenNodeProbe : public ViewBase {
public:
    explicit ScreenNodeProbe(ScreenNodeLevel* level) : _level(level) {}
    void initialize() override {
        ViewBase::initialize();
        btn = Component::create<Button>("png.comp.btn_a1", "x");
        addChild(btn);
        every(2, &ScreenNodeProbe::tick);
        bindSetter(&ScreenNodeProbe::onLevel, _level, "lvl");
        on(btn, "select", &ScreenNodeProbe::onSelect);
        on(btn, "select", &ScreenNodeProbe::onSelect);  // twice is once
        on(svc().stage, "click", &ScreenNodeProbe::onStageClick, true);
    }
    void tick() { ++ticks; }
    void onLevel(int v) { levels.push_back(v); }
    void onSelect(rt::Event&) { ++selects; }
    void onStageClick(rt::Event&) { ++stageClicks; }
    void dropSelect() { off(btn, "select", &ScreenNodeProbe::onSelect); }

    std::shared_ptr<Button> btn;
    int ticks = 0, selects = 0, stageClicks = 0;
    std::vector<int> levels;

private:
    ScreenNodeLevel* _level;
};

class ScreenNodeTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        root = std::make_shared<rt::Sprite>();
        App::stage->addChild(root);
        ViewControl::init(root);
        probe = Component::create<ScreenNodeProbe>(&level);
        ViewControl::registerView(901, [p = probe] { return p; });
        ViewControl::registerView(902, [] { return Component::create<ViewBase>(); });
    }
    // A press of the screen's button, a tap somewhere on the stage (its
    // capture phase passes the stage), a change of the model.
    void poke() {
        probe->btn->dispatchEvent("select");
        root->dispatchEvent(std::make_shared<rt::Event>("click", true));
        level.set(level.value + 1);
    }

    ScreenNodeLevel level;
    std::shared_ptr<rt::Sprite> root;
    std::shared_ptr<ScreenNodeProbe> probe;
};

TEST_F(ScreenNodeTest, WhatAScreenRegisteredRunsOnlyWhileItIsShown) {
    ViewControl::switchView(901);
    ASSERT_TRUE(probe->nodeRunning());
    EXPECT_EQ(probe->nodeJobCount(), 1u);
    EXPECT_EQ(probe->nodeListenerCount(), 2u);
    frames(6);
    EXPECT_EQ(probe->ticks, 3) << "every 2 frames";
    poke();
    EXPECT_EQ(probe->selects, 1);
    EXPECT_EQ(probe->stageClicks, 1);
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2})) << "bound at once, then each change";

    ViewControl::switchView(902);
    EXPECT_FALSE(probe->nodeRunning());
    frames(6);
    poke();
    EXPECT_EQ(probe->ticks, 3) << "no job while hidden";
    EXPECT_EQ(probe->selects, 1) << "no listener while hidden";
    EXPECT_EQ(probe->stageClicks, 1);
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2})) << "no binding while hidden";

    ViewControl::switchView(901);
    EXPECT_EQ(probe->levels, (std::vector<int>{1, 2, 3})) << "the value of now, at once";
    frames(2);
    EXPECT_EQ(probe->ticks, 4) << "the job starts anew";
    poke();
    EXPECT_EQ(probe->selects, 2);
    EXPECT_EQ(probe->stageClicks, 2);

    probe->dropSelect();
    ViewControl::switchView(902);
    ViewControl::switchView(901);
    probe->btn->dispatchEvent("select");
    EXPECT_EQ(probe->selects, 2) << "a listener taken off stays off";
}

TEST_F(ScreenNodeTest, NothingItRegisteredOutlivesTheScreen) {
    std::weak_ptr<ScreenNodeProbe> weak = probe;
    ViewControl::switchView(901);
    const int withIt = App::timer->count();
    ASSERT_NE(App::timer->find(rt::Handler(probe.get(), &ScreenNodeProbe::tick)), nullptr);
    ASSERT_TRUE(App::stage->hasEventListener("click"));
    ViewControl::resetAll();
    probe.reset();
    ASSERT_TRUE(weak.expired());
    EXPECT_EQ(App::timer->count(), withIt - 1) << "its job went with it";
    EXPECT_FALSE(App::stage->hasEventListener("click")) << "its listener on the stage went with it";
    level.set(9);  // a binding would reach a dead screen
    frames(4);
}

TEST_F(ScreenNodeTest, AScreenMadeWithoutTheServicesIsRefusedAtOnce) {
    probe.reset();
    ViewControl::resetAll();
    App::disposeServices();
    rt::Misuse::setPolicy(rt::MisusePolicy::Throw);
    EXPECT_THROW(Component::create<ViewBase>(), rt::MisuseError);
    rt::Misuse::setPolicy(rt::MisusePolicy::Abort);
}

// A screen kept past the end of its run holds no service of that run: the
// scheduler and the deferred calls go when the run disposes them.
TEST_F(ScreenNodeTest, AScreenKeptPastItsRunDoesNotKeepItsServices) {
    std::weak_ptr<TimerManager> timer = App::timer;
    ViewControl::switchView(901);
    ViewControl::resetAll();
    App::disposeServices();
    EXPECT_TRUE(timer.expired());
    probe.reset();  // and it goes quietly
}

}  // namespace
