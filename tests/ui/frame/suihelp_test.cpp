// The screen helpers: tall-screen offsets, hold-to-repeat, the shake, the
// input lock with its counter, the button menu, a list kept on a row, and
// the screen base's close button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "App.h"
#include "Config.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "game/ui/EquipSelectUI.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "rt/display/Sprite.h"
#include "rt/io/Xml.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/MsgPopBtnsView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/ViewBase.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Each test runs against a fresh main sprite and cleared helper state, drives the code by
// dispatching events or stepping frames, then reads back positions, counters and visibility. The
// helpers, the screen control and the tween engine keep static state shared by the whole process,
// so the fixture clears it around each test; without that, one test's lock, menu or stage size
// would leak into the next. Time moves only when a test steps frames, which makes the repeat and
// shake results exact.
class SUIHelpTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The offset test reads and moves this sprite through App, so it has to exist before a
        // test body runs. The base SetUp comes first because stage() is used on the next line.
        App::main_sprite = std::make_shared<rt::Sprite>();
        stage().addChild(App::main_sprite);
        SUIHelp::resetAll();
    }
    void TearDown() override {
        SUIHelp::resetAll();
        StageClickUtl::resetAll();
        ViewControl::resetAll();
        Pop::resetAll();
        Tween::resetEngine();
        // The stage size is plain static data that no resetAll call here is relied on to clear, so
        // it is zeroed by hand.
        Config::stage_w = 0;
        Config::stage_h = 0;
        App::main_sprite.reset();
        KitFixture::TearDown();
    }
    // Writes the configured size only. Offsets follow once SUIHelp::calStageWH() has run, so a
    // test calls that afterwards.
    static void setStage(int w, int h) {
        Config::stage_w = w;
        Config::stage_h = h;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(SUIHelpTest, TallScreenOffsets) {
    struct Row {
        int w, h;
        bool higher;
        int adsH, topOff, higherNum;
        int off;
        double bottomY;  // of a component 120 high
    };
    // In these rows higherNum is h - 960 - adsH - topOff: 1386 - 960 - 100 - 50 = 276, and for the
    // stage that is not tall 960 - 960 - 100 = -100. The bottom position subtracts the banner and
    // top offset only on a tall stage: 1386 - 120 - 100 - 50 = 1116, but 960 - 120 - 10 = 830 for
    // 720x960, where just the caller's offset counts.
    const Row rows[] = {
        {640, 1386, true, 100, 50, 276, 0, 1116},
        {640, 1138, true, 100, 0, 78, 0, 1138 - 120 - 100},
        {640, 1210, true, 100, 0, 150, 0, 1210 - 120 - 100},
        {720, 960, false, 100, 0, -100, 10, 830},
        // A wider tall stage keeps a banner of its own width's height.
        {960, 1500, true, 150, 50, 340, 0, 1500 - 120 - 150 - 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        // The rows share one fixture, so both the static offsets and the sprite's y go back to
        // their start; otherwise a row expecting offset 0 could pass or fail on the previous row's
        // 50.
        SUIHelp::resetAll();
        App::main_sprite->setY(0);
        setStage(r.w, r.h);
        SUIHelp::calStageWH();
        EXPECT_EQ(SUIHelp::Higher(), r.higher);
        EXPECT_EQ(SUIHelp::_ADS_H, r.adsH);
        EXPECT_EQ(SUIHelp::Top_Off_Y, r.topOff);
        EXPECT_EQ(App::main_sprite->y(), r.topOff);
        EXPECT_EQ(SUIHelp::higherNum(), r.higherNum);
        auto c = Component::create<Component>();
        c->setSize(100, 120);
        SUIHelp::superBottom(*c, r.off);
        EXPECT_EQ(c->y(), r.bottomY);
    }
}

TEST_F(SUIHelpTest, HoldRepeatsEveryDelayFramesUntilReleasedOrLeft) {
    auto btn = Component::create<Button>();
    int calls = 0;
    rt::Handler cb = rt::Handler::fn([&calls] { ++calls; });
    SUIHelp::addIntervalClick(btn, 5, cb);

    btn->dispatchEvent("mouseDown");
    frames(12);
    EXPECT_EQ(calls, 2) << "after 5 and 10 frames; the press itself calls nothing";
    btn->dispatchEvent("mouseUp");
    frames(12);
    EXPECT_EQ(calls, 2);

    // A new press starts again; sliding off stops it.
    btn->dispatchEvent("mouseDown");
    // Exactly one delay after the new press gives exactly one call, so the two frames left over
    // from the first hold (12 - 10) are not carried over.
    frames(5);
    EXPECT_EQ(calls, 3);
    btn->dispatchEvent("mouseOut");
    frames(10);
    EXPECT_EQ(calls, 3);
    // A release without a press does nothing; a second press while held
    // does not start a second loop.
    btn->dispatchEvent("mouseUp");
    btn->dispatchEvent("mouseDown");
    btn->dispatchEvent("mouseDown");
    frames(5);
    // One loop adds a single call in five frames, 3 to 4; a second loop running beside it would
    // have made 5.
    EXPECT_EQ(calls, 4);
}

TEST_F(SUIHelpTest, HoldHelperGoesWithItsButton) {
    int calls = 0;
    rt::Handler cb = rt::Handler::fn([&calls] { ++calls; });
    {
        // This block holds the test's only reference to the button, so leaving it destroys the
        // button unless the helper keeps it alive. No mouseUp or mouseOut is sent, so the
        // destruction alone has to end the repetition.
        auto btn = Component::create<Button>();
        SUIHelp::addIntervalClick(btn, 2, cb);
        btn->dispatchEvent("mouseDown");
        frames(2);
        EXPECT_EQ(calls, 1);
        // The timer entry is found by the caller's own handler, which is why the same cb can be
        // looked up again after the button is gone.
        EXPECT_TRUE(App::timer->find(cb));
    }
    // The button died while held: its repetition stopped with it.
    EXPECT_FALSE(App::timer->find(cb));
    // Six frames at a delay of 2 would bring three more calls if the timer entry had survived.
    frames(6);
    EXPECT_EQ(calls, 1);
}

TEST_F(SUIHelpTest, ShakeReturnsToItsPlaceAndDoesNotDrift) {
    auto c = Component::create<Component>();
    c->setX(100);
    stage().addChild(c);
    SUIHelp::xBounce(c);
    // The shake starts by jumping 30 to the left, 100 - 30 = 70, and then eases back to the
    // starting x.
    EXPECT_EQ(c->x(), 70);
    frames(5);
    EXPECT_GT(c->x(), 70);
    // Again while bouncing: the running bounce completes first.
    SUIHelp::xBounce(c);
    // Had the second shake taken the current x as its resting place, it would have started below
    // 70 and ended short of 100. Completing the first one puts x back at 100 before the new jump.
    EXPECT_EQ(c->x(), 70);
    frames(30);
    EXPECT_EQ(c->x(), 100);
}

TEST_F(SUIHelpTest, InputLockAndCounter) {
    SUIHelp::lockStage("服务器通信中");
    EXPECT_FALSE(stage().mouseChildren());
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText(), "服务器通信中");
    // The panel and the counter are two separate holds on the stage's mouseChildren. Touches
    // return only when the panel is hidden and the counter is 0, whichever is released last.
    SUIHelp::stageLockAdd(1);
    SUIHelp::unlockStage();
    EXPECT_FALSE(SUIHelp::locked()) << "the panel hides";
    EXPECT_FALSE(stage().mouseChildren()) << "the counter still holds a lock";
    SUIHelp::stageLockAdd(-1);
    EXPECT_TRUE(stage().mouseChildren());

    // Two locks, one release: still blocked.
    SUIHelp::stageLockAdd(1);
    SUIHelp::stageLockAdd(1);
    SUIHelp::stageLockAdd(-1);
    EXPECT_FALSE(stage().mouseChildren());
    EXPECT_EQ(SUIHelp::lockCount(), 1);
    SUIHelp::stageLockAdd(-1);
    EXPECT_TRUE(stage().mouseChildren());
}

TEST_F(SUIHelpTest, InputLockMends) {
    // The counter's release does not give touches back under a shown panel.
    SUIHelp::lockStage("请稍后");
    SUIHelp::stageLockAdd(1);
    SUIHelp::stageLockAdd(-1);
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_FALSE(stage().mouseChildren());
    SUIHelp::unlockStage();
    EXPECT_TRUE(stage().mouseChildren());

    // More releases than locks leave the counter at 0, so the next lock holds.
    SUIHelp::stageLockAdd(-1);
    SUIHelp::stageLockAdd(-1);
    EXPECT_EQ(SUIHelp::lockCount(), 0);
    EXPECT_TRUE(stage().mouseChildren());
    // Without the stop at 0 the counter would stand at -2 here, and this lock would only raise it
    // to -1, leaving the stage open.
    SUIHelp::stageLockAdd(1);
    EXPECT_FALSE(stage().mouseChildren());
    SUIHelp::stageLockAdd(-1);
    EXPECT_TRUE(stage().mouseChildren());
}

// A menu entry whose callback records "label:data:dy".
rt::Value menuEntry(std::vector<std::string>& got, const std::string& lb, int dy) {
    // The handler keeps a reference to got, so that vector must outlive any press on the entry.
    // Its first argument is the menu's data and its second the entry's dy, so a press on y with
    // data pet records "y:pet:8".
    return rt::Value::object({{"lb", lb},
                              {"cb", rt::Value(rt::Handler::fn([&got, lb](rt::Value d, rt::Value e) {
                                   got.push_back(lb + ":" + d.toString() + ":" + e.toString());
                               }))},
                              {"dy", dy}});
}

TEST_F(SUIHelpTest, ButtonMenu) {
    // The menu counts as on the stage only if the dialog layer it opens in is there too, and the
    // checks of menu->stage() depend on that.
    stage().addChild(App::dialog);
    std::vector<std::string> got;
    auto entry = [&got](const std::string& lb, int dy) { return menuEntry(got, lb, dy); };
    rt::ValueArray four{entry("a", 1), entry("b", 2), entry("c", 3), entry("d", 4)};
    SUIHelp::popBtn(rt::Value::array(four), true, rt::Value("pet"));
    // This returns the same menu that popBtn has just shown, rebuilt with the same entries, so the
    // test can hold on to it through the later calls.
    auto menu = SUIHelp::getPopBtnUI(rt::Value::array(four), true);
    ASSERT_TRUE(menu->stage());
    EXPECT_EQ(menu->y(), 500);
    EXPECT_EQ(menu->height(), 300);
    const auto& b = menu->buttons();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[3]->label(), "d");
    // Buttons stand three to a row, 190 apart across and 90 apart down, from x 50 and y 40. The
    // fourth therefore opens the second row at x 50, y 40 + 90 = 130.
    EXPECT_EQ(b[1]->x(), 240);
    EXPECT_EQ(b[3]->x(), 50);
    EXPECT_EQ(b[3]->y(), 130);
    EXPECT_EQ(b[3]->width(), 175);

    // A rebuild while shown keeps the data; fewer entries hide the rest.
    rt::ValueArray two{entry("x", 7), entry("y", 8)};
    SUIHelp::popBtn(rt::Value::array(two), true, rt::Value("other"));
    EXPECT_EQ(menu->data().toString(), "pet");
    // Surplus buttons are hidden, not removed, so index 2 can still be read after a rebuild with
    // two entries.
    EXPECT_FALSE(b[2]->visible());
    b[1]->dispatchEvent("select");
    EXPECT_EQ(got, std::vector<std::string>{"y:pet:8"});
    EXPECT_FALSE(menu->stage()) << "closed before the callback";

    // Shown with a falsy data value, presses are ignored.
    SUIHelp::popBtn(rt::Value::array(two), false, rt::Value(0));
    b[0]->dispatchEvent("select");
    EXPECT_EQ(got.size(), 1u);

    // Ten entries or more: a taller panel higher up.
    rt::ValueArray ten;
    for (int i = 0; i < 10; ++i) ten.push_back(entry("e" + std::to_string(i), i));
    SUIHelp::getPopBtnUI(rt::Value::array(ten));
    EXPECT_EQ(menu->y(), 400);
    EXPECT_EQ(menu->height(), 420);
    // Index 9 falls in the fourth row, since 9 / 3 = 3, which gives y 310.
    EXPECT_EQ(menu->buttons()[9]->y(), 40 + 3 * 90);

    // An empty menu hides every button and keeps the panel's last size.
    SUIHelp::getPopBtnUI(rt::Value::array({}));
    EXPECT_EQ(menu->y(), 400);
    EXPECT_EQ(menu->height(), 420);
    for (auto& btn : menu->buttons()) EXPECT_FALSE(btn->visible());
}

TEST_F(SUIHelpTest, MessageButtonMenu) {
    stage().addChild(App::dialog);
    std::vector<std::string> got;
    auto entry = [&got](const std::string& lb, int dy) { return menuEntry(got, lb, dy); };
    auto menu = Component::create<MsgPopBtnsView>();
    // These are the position and size before any entries are given; building the three buttons
    // below replaces them with 500 and 300.
    EXPECT_EQ(menu->y(), 320);
    EXPECT_EQ(menu->height(), 380);
    menu->popView("选一个", rt::Value::array({entry("a", 1), entry("b", 2), entry("c", 3)}));
    ASSERT_TRUE(menu->stage());
    EXPECT_EQ(menu->_lb->text(), "选一个");
    EXPECT_EQ(menu->_lb->x(), 20);
    EXPECT_EQ(menu->_lb->y(), 40);
    ASSERT_EQ(menu->buttons().size(), 3u);
    // The first row of the plain menu is at y 40, where this one has its message, so the buttons
    // begin 120 lower.
    EXPECT_EQ(menu->buttons()[0]->y(), 160) << "below the message";
    EXPECT_EQ(menu->y(), 500);
    EXPECT_EQ(menu->height(), 300);
    menu->buttons()[2]->dispatchEvent("select");
    EXPECT_EQ(got, std::vector<std::string>{"c:1:3"}) << "data 1 and the entry's dy";
    EXPECT_FALSE(menu->stage());
}

// A minimal screen whose only content is a close button. The test class adds no click handling of
// its own, so whatever a press does comes from ViewBase.
class CloseUI : public ViewBase {
public:
    void createChildren() override {
        createView(rt::parseXml(R"(<ViewBase><Button var="btnClose" width="80" height="80"/></ViewBase>)"));
    }
    std::shared_ptr<Button> btnClose;
    static const rt::PropertyTable& classProperties() {
        // The name given to addField must match the var in the markup, as that is how the created
        // button reaches the btnClose field. The table is built once and chains to the base table,
        // so inherited properties still resolve.
        static const rt::PropertyTable t =
            rt::PropertyTable(&ViewBase::classProperties()).addField("btnClose", &CloseUI::btnClose);
        return t;
    }
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

TEST_F(SUIHelpTest, ScreenBaseCloseButtonGoesBackOrHome) {
    auto root = std::make_shared<rt::Sprite>();
    stage().addChild(root);
    ViewControl::init(root);
    auto a = Component::create<CloseUI>();
    auto b = Component::create<CloseUI>();
    // This flag decides where the close button leads: with it false the screen goes to VIEW_BASIC,
    // while a screen with the default goes back to the one before.
    b->_pop_ = false;
    // The first two factories hand out instances the test already holds, so their parent and
    // button can be checked directly; 903 makes a new screen and is reached through current().
    ViewControl::registerView(901, [a] { return a; });
    ViewControl::registerView(902, [b] { return b; });
    ViewControl::registerView(903, [] { return Component::create<CloseUI>(); });
    ViewControl::switchView(901);
    ViewControl::switchView(903);
    std::static_pointer_cast<CloseUI>(ViewControl::current())->btnClose->dispatchEvent("select");
    EXPECT_EQ(ViewControl::cur_view(), 901) << "back in the history";
    EXPECT_EQ(a->parent(), root.get());
    // Screen 901 is shown just before 902, so a step back in the history would end at 901 and
    // could not be mistaken for the jump home.
    ViewControl::switchView(902);
    EXPECT_FALSE(a->parent()) << "hidden screens leave the display list";
    int home = 0;
    ViewControl::registerView(ViewControl::VIEW_BASIC, [&home]() -> std::shared_ptr<rt::DisplayObject> {
        ++home;
        return Component::create<CloseUI>();
    });
    b->btnClose->dispatchEvent("select");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_EQ(home, 1);
}

// A row selected by a button is scrolled to by whole lines, as few as
// needed: a row above the window becomes its first line, one below its
// last, a row already whole in the window moves nothing.
TEST_F(SUIHelpTest, KeepInViewScrollsByWholeLinesAsLittleAsNeeded) {
    auto ui = Component::create<EquipSelectUI>();
    stage().addChild(ui);
    List& list = *ui->bag_list;
    rt::ValueArray rows;
    for (int i = 0; i < 30; ++i) rows.push_back(rt::Value(i));
    list.setArray(rt::Value::array(std::move(rows)));  // fifteen lines of two, five shown
    auto bar = list.scrollBar();
    ASSERT_TRUE(bar);
    const double line = list.cellSize();
    ASSERT_GT(line, 0);
    struct Case {
        double from;
        int index;
        double to;
    };
    for (const Case& c : {Case{0, 9, 0}, Case{0, 10, 1 * line}, Case{0, 29, 10 * line}, Case{10 * line, 4, 2 * line},
                          Case{2.5 * line, 4, 2 * line}, Case{2.5 * line, 15, 3 * line}, Case{2.5 * line, 9, 2.5 * line},
                          Case{3 * line, -1, 3 * line}, Case{3 * line, 30, 3 * line}}) {
        SCOPED_TRACE("from " + std::to_string(c.from / line) + " lines, row " + std::to_string(c.index));
        bar->setValue(c.from);
        SUIHelp::keepInView(list, c.index);
        EXPECT_EQ(bar->value(), c.to);
        // The first index drawn is the whole number of lines scrolled past times two, so an offset
        // of 2.5 lines starts at row 4.
        EXPECT_EQ(list.startIndex(), static_cast<int>(c.to / line) * 2);
    }
    // A list that shows all its rows has nothing to scroll.
    list.setArray(rt::Value::array({rt::Value(1), rt::Value(2)}));
    SUIHelp::keepInView(list, 1);
    // The last case left the bar at three lines, so 0 also shows that the old offset does not
    // outlast the shorter list.
    EXPECT_EQ(bar->value(), 0);
}

}  // namespace
