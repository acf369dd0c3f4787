// The screen registry (history, going back, forced re-show, temporary
// screens, ids without a class, the bottom help bar, the screen event) and
// the pop-up registry (falsy parameters, caching, ids without a class).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "App.h"
#include "Config.h"
#include "iterface/IUnCacheView.h"
#include "kit/core/components/Label.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "motion/Tween.h"
#include "rt/display/Sprite.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/BottomDarkBarView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewBase.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// A screen that remembers the parameters it was shown with.
class RecView : public ViewBase {
public:
    std::string className() const override { return "RecView"; }
    // The base class shows the screen first, then the parameter is kept as text so tests can
    // compare whole lists of calls. A null parameter is stored as "null" and the number 2 as "2".
    void show(const rt::Value& param) override {
        ViewBase::show(param);
        shows.push_back(param.isNullish() ? "null" : param.toString());
    }
    std::vector<std::string> shows;
};

// Adds nothing but the IUnCacheView marker. The PopUps test registers it to see that a pop-up with
// this interface is built again on the next call.
class UnCachedView : public RecView, public IUnCacheView {};

class ViewControlTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        App::main_sprite = std::make_shared<rt::Sprite>();
        stage().addChild(App::main_sprite);
        stage().addChild(App::dialog);
        root = std::make_shared<rt::Sprite>();
        stage().addChild(root);
        ViewControl::init(root);
        // One instance per id, and the factory hands back that same pointer. Tests can therefore
        // compare ViewControl::current() with v(id) by identity.
        for (int id : {ViewControl::VIEW_BASIC, 15, 18, 28, 35, 901}) {
            auto v = Component::create<RecView>();
            views[id] = v;
            ViewControl::registerView(id, [v] { return v; });
        }
        // Unlike the ids above, 30 builds a new screen on each factory call. temps keeps them
        // alive and in order, so a test can tell the first from the second.
        ViewControl::registerView(30, [this] {
            auto v = Component::create<RecView>();
            temps.push_back(v);
            return v;
        });
        GameEventCenter::inst().addEventListener("uiViewChange", changes);
    }
    void TearDown() override {
        // The listener calls into this fixture, so it has to be removed before the fixture goes
        // away. The handler is a member because the same one is needed to register and to remove.
        GameEventCenter::inst().removeEventListener("uiViewChange", changes);
        StageClickUtl::resetAll();
        PopViewControll::resetAll();
        ViewControl::resetAll();
        SUIHelp::resetAll();
        Tween::resetEngine();
        App::main_sprite.reset();
        KitFixture::TearDown();
    }
    // The map is read with operator[], so an id that SetUp did not register gives a null pointer
    // and leaves an empty entry behind. Use registered ids.
    std::shared_ptr<RecView> v(int id) { return views[id]; }

    std::shared_ptr<rt::Sprite> root;
    std::map<int, std::shared_ptr<RecView>> views;
    std::vector<std::shared_ptr<RecView>> temps;
    std::vector<int> heard;
    rt::Handler changes = rt::Handler::fn([this](rt::Value e) { heard.push_back(e.native<VGameEvent>()->etype); });
};

TEST_F(ViewControlTest, HistoryAndGoingBack) {
    struct Step {
        const char* what;
        int id;  // 0: pop
        bool push;
        int cur;
        std::vector<int> history;
    };
    // The steps run in order and each starts from the state the one before left. Going from 15 to
    // 18 with history {1} records 15 and gives {1, 15}; the pop after it takes 15 off again and
    // shows it.
    const std::vector<Step> steps = {
        {"home", 1, true, 1, {}},
        {"home to 15", 15, true, 15, {1}},
        {"15 to 18", 18, true, 18, {1, 15}},
        {"back to 15", 0, false, 15, {1}},
        {"back home", 0, false, 1, {}},
        {"empty history goes home", 0, false, 1, {}},
        {"without history the left screen is not recorded", 15, false, 15, {}},
        {"18 records 15", 18, true, 18, {15}},
        {"entering home empties the history", 1, true, 1, {}},
        {"an id without a class keeps the current screen", 77, true, 1, {}},
    };
    // Ten steps lead to eight events: the pop with an empty history finds home already shown, and
    // id 77 has no class. Keep the expected event list below in step with the table when adding a
    // step.
    for (const Step& s : steps) {
        if (s.id == 0)
            ViewControl::pop();
        else
            ViewControl::switchView(s.id, rt::Value(nullptr), s.push);
        EXPECT_EQ(ViewControl::cur_view(), s.cur) << s.what;
        EXPECT_EQ(ViewControl::history(), s.history) << s.what;
        EXPECT_EQ(ViewControl::current(), v(s.cur)) << s.what;
        EXPECT_EQ(v(s.cur)->parent(), root.get()) << s.what;
    }
    // The last child of the root is drawn on top, so the shown screen must have the highest index.
    EXPECT_EQ(root->getChildIndex(v(1).get()), root->numChildren() - 1) << "the shown screen is on top";
    EXPECT_EQ(root->getChildAt(0).get(), static_cast<rt::DisplayObject*>(ViewControl::bottomBar().get())) << "the bar stays first";
    int onStage = 0;
    // Counts the parents of the fixture's own screens, so a screen left on the root after a switch
    // would make the sum 2.
    for (auto& [id, view] : views) onStage += view->parent() ? 1 : 0;
    EXPECT_EQ(onStage, 1) << "one screen at a time";
    // Events: one per real switch, none for the id without a class.
    EXPECT_EQ(heard, (std::vector<int>{1, 15, 18, 15, 1, 15, 18, 1}));
}

TEST_F(ViewControlTest, SwitchingToTheCurrentScreen) {
    ViewControl::switchView(15, rt::Value("a"));
    // The first switch has sent its event. Clearing the list here lets the final check speak for
    // the repeated calls alone.
    heard.clear();
    // The last argument forces a re-show. This call has a parameter but no force, the next has
    // force but a null parameter, and neither may reach show().
    ViewControl::switchView(15, rt::Value("b"), true, false);
    ViewControl::switchView(15, rt::Value(nullptr), true, true);
    EXPECT_EQ(v(15)->shows, (std::vector<std::string>{"a"})) << "no force or no param: nothing";
    ViewControl::switchView(15, rt::Value("c"), true, true);
    EXPECT_EQ(v(15)->shows, (std::vector<std::string>{"a", "c"})) << "forced with a param: shown again";
    EXPECT_TRUE(heard.empty()) << "no event";
    EXPECT_TRUE(ViewControl::history().empty());
}

TEST_F(ViewControlTest, TemporaryScreensAreFreshAndGoBack) {
    ViewControl::switchView(1);
    ViewControl::switchTempView(30, rt::Value(2));
    // Stops the test here if no screen was made, since temps[0] is read right after.
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(ViewControl::cur_view(), 30);
    EXPECT_EQ(ViewControl::current(), temps[0]);
    EXPECT_FALSE(v(1)->parent());
    EXPECT_EQ(temps[0]->shows, (std::vector<std::string>{"2"}));
    EXPECT_EQ(heard, (std::vector<int>{1})) << "temporary screens send no event";
    // Home was recorded when the temporary screen opened, so one pop leads back to it although the
    // switch sent no event.
    ViewControl::pop();  // the close button of the temporary screen
    EXPECT_EQ(ViewControl::cur_view(), 1);
    EXPECT_EQ(ViewControl::current(), v(1)) << "the home screen's own instance";
    EXPECT_FALSE(temps[0]->parent()) << "the temporary screen is dropped";
    ViewControl::switchTempView(30, rt::Value(3));
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]) << "made anew each time";
    // After the failed switch the second temporary screen stays current, so the expected id is 30
    // and not 1.
    ViewControl::switchTempView(99, rt::Value(3));
    EXPECT_EQ(ViewControl::cur_view(), 30) << "an id without a class does nothing";
}

TEST_F(ViewControlTest, BottomBarShowsTheScreensHelp) {
    // The bar is fetched once and read again after every switch below, so its label has to be
    // updated in place.
    auto bar = ViewControl::bottomBar();
    ASSERT_TRUE(bar);
    ViewControl::switchView(35);  // caption and text
    EXPECT_TRUE(bar->lb->visible());
    EXPECT_EQ(bar->lb->text(), "每天重置贝壳币购买价格");
    EXPECT_EQ(bar->lb->toolTip().toString(), "每个贝壳币每天分红5000石币");
    ViewControl::switchView(28);  // no caption: the default one
    EXPECT_TRUE(bar->lb->visible());
    EXPECT_EQ(bar->lb->text(), "帮助");
    ViewControl::switchView(901);  // no help
    EXPECT_FALSE(bar->lb->visible());
}

TEST_F(ViewControlTest, PopUps) {
    int made = 0;
    std::shared_ptr<RecView> pet;
    // The factory captures local variables by reference, so it may run only while this test body
    // does. made counts how often the registry had to build the pop-up.
    PopViewControll::registerView(PopViewControll::PET_SELECT, [&] {
        ++made;
        pet = Component::create<RecView>();
        return pet;
    });
    // Null, 0, false and the empty string are tried in turn. The factory must not even run for
    // them, which is why made is checked and not just the stage.
    for (const rt::Value& falsy : {rt::Value(nullptr), rt::Value(0), rt::Value(false), rt::Value("")})
        PopViewControll::call(PopViewControll::PET_SELECT, falsy);
    EXPECT_EQ(made, 0) << "a falsy parameter does nothing";

    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value("a"));
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(pet->parent());
    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value("b"));
    EXPECT_EQ(made, 1) << "cached";
    EXPECT_EQ(pet->shows, (std::vector<std::string>{"a"})) << "an open pop-up is not shown again";
    // Closing takes the pop-up off the stage but keeps it in the cache. The next call shows the
    // same object with "c", and made stays 1.
    PopViewControll::pop(PopViewControll::PET_SELECT);
    EXPECT_FALSE(pet->parent());
    PopViewControll::call(PopViewControll::PET_SELECT, rt::Value("c"));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pet->shows, (std::vector<std::string>{"a", "c"}));

    // An id without a class shows nothing and is not remembered as empty: a
    // class registered later opens.
    PopViewControll::call(PopViewControll::BLESS_STONE, rt::Value(1));
    // A null entry kept in the cache would hide the class that is registered next.
    EXPECT_FALSE(PopViewControll::cached(PopViewControll::BLESS_STONE));
    std::shared_ptr<RecView> bless;
    PopViewControll::registerView(PopViewControll::BLESS_STONE, [&] { return bless = Component::create<RecView>(); });
    PopViewControll::call(PopViewControll::BLESS_STONE, rt::Value(1));
    ASSERT_TRUE(bless);
    EXPECT_TRUE(bless->parent());

    // Uncached pop-ups are new on every call.
    int pools = 0;
    PopViewControll::registerView(PopViewControll::PET_TALENT_POOL, [&] {
        ++pools;
        return Component::create<UnCachedView>();
    });
    PopViewControll::call(PopViewControll::PET_TALENT_POOL, rt::Value(1));
    // The first pop-up is still open here. A cached class would ignore this call, as "b" was
    // ignored above, while this one is built a second time.
    PopViewControll::call(PopViewControll::PET_TALENT_POOL, rt::Value(1));
    EXPECT_EQ(pools, 2);
    EXPECT_FALSE(PopViewControll::cached(PopViewControll::PET_TALENT_POOL));
}

}  // namespace
