/*
 * Checks how the button family reacts to pointer input, selection, disabling, captions and data
 * sources, on skins painted as three plain colour bands. Because the bands are red, green and
 * blue, one pixel of the picture shown tells which state frame is up: 0 normal, 1 hover, 2
 * pressed. Tests create a component, usually add it to the stage, send pointer input in stage
 * coordinates, and step a frame by hand before they read pixels. Clicks are observed through a
 * bound click handler, through the SELECT event, or both.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/StageInspect.h"
#include "rt/display/TextField.h"

namespace {

using tw::Button;
using tw::CheckBox;
using tw::Component;
using tw::LinkButton;
using tw::RadioButton;

constexpr uint32_t kNormal = 0xFFFF0000, kHover = 0xFF00FF00, kPressed = 0xFF0000FF;

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Three 90 x 40 state frames stacked: red, green, blue.
        define("png.comp.btn_test", bands(90, 120, {kNormal, kHover, kPressed}));
        // Three bands in 120 rows give 40 x 40 frames, the box size that the caption position
        // 45,10 in the check box test is computed from.
        define("png.comp.checkbox", bands(40, 120, {kNormal, kHover, kPressed}));
    }
    // The colour in the middle of the frame shown.
    static uint32_t shownColor(const Button& b) {
        // The middle pixel stays inside the band colour whatever size the skin is drawn at. With
        // no picture the result is 0, which cannot be mistaken for a state since the three colours
        // are opaque.
        const auto& d = b.bitmap()->bitmapData();
        return d ? d->getPixel32(d->width() / 2, d->height() / 2) : 0;
    }
    // Receives the argument bound into the click handler, not an event, so a test can check both
    // how often the handler ran and what it was given.
    struct Clicks {
        int calls = 0;
        std::vector<int> args;
        void on(int tag) {
            ++calls;
            args.push_back(tag);
        }
    };
};

TEST_F(ButtonTest, SkinIsCutIntoThreeStateFramesAndMeasuresAsOne) {
    auto b = Component::create<Button>("png.comp.btn_test", "确定");
    // The size is already that of one frame, 120 / 3 = 40 high, before any frame has been stepped;
    // the pixel is read only after frame().
    EXPECT_EQ(b->width(), 90);
    EXPECT_EQ(b->height(), 40);
    ASSERT_TRUE(b->bitmap()->clips());
    EXPECT_EQ(b->bitmap()->clips()->size(), 3u);
    frame();
    EXPECT_EQ(shownColor(*b), kNormal);
    EXPECT_EQ(b->label(), "确定");
    EXPECT_EQ(b->btnLabel()->textField()->text(), "确定");
}

TEST_F(ButtonTest, FramesFollowThePointerAndAClickIsReportedOnce) {
    auto b = Component::create<Button>("png.comp.btn_test", "go");
    b->setPosition(100, 100);
    stage().addChild(b);
    Clicks clicks;
    b->setClickHandler(std::make_shared<tw::Handler>(rt::Handler(&clicks, &Clicks::on), rt::Args{7}));
    EventCounter selects;
    b->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
    frame();

    // The button covers x 100 to 190 and y 100 to 140, so 120,110 is inside and 20,20 outside. The
    // order matters: each step starts from the state the one before left, and a release over the
    // button goes back to hover, not to normal.
    struct Step {
        const char* what;
        int x, y;
        int state;
        uint32_t color;
    } steps[] = {{"over", 120, 110, 1, kHover},
                 {"press", 120, 110, 2, kPressed},
                 {"release", 120, 110, 1, kHover},
                 {"leave", 20, 20, 0, kNormal}};
    for (const auto& s : steps) {
        std::string what = s.what;
        if (what == "over" || what == "leave") move(s.x, s.y);
        else if (what == "press") press(s.x, s.y);
        else release(s.x, s.y);
        frame();
        EXPECT_EQ(b->state(), s.state) << what;
        EXPECT_EQ(shownColor(*b), s.color) << what;
        // The caption takes the colour of the state.
        EXPECT_EQ(b->btnLabel()->textField()->defaultTextFormat().color,
                  tw::Styles::buttonLabelColors[static_cast<size_t>(s.state)].toUint32())
            << what;
    }
    // One press and release inside gives one handler call, carrying the bound 7, and one SELECT
    // event; moving over and leaving add nothing.
    EXPECT_EQ(clicks.calls, 1);
    EXPECT_EQ(clicks.args, std::vector<int>{7});
    EXPECT_EQ(selects.count, 1);
}

TEST_F(ButtonTest, SelectedAndDisabledButtonsIgnoreThePointer) {
    auto b = Component::create<Button>("png.comp.btn_test");
    stage().addChild(b);
    Clicks clicks;
    b->setClickHandler(std::make_shared<tw::Handler>(rt::Handler(&clicks, &Clicks::on), rt::Args{1}));
    b->setSelected(true);
    frame();
    EXPECT_EQ(shownColor(*b), kPressed);
    tap(10, 10);
    // Leaving would put an ordinary button back to state 0; a selected one has to stay on frame 2.
    move(300, 300);
    frame();
    EXPECT_EQ(b->state(), 2);
    EXPECT_EQ(clicks.calls, 0);

    b->setSelected(false);
    b->setDisabled(true);
    frame();
    EXPECT_EQ(b->state(), 0);
    tap(10, 10);
    frame();
    EXPECT_EQ(b->state(), 0);
    EXPECT_EQ(clicks.calls, 0);
    bool grey = false;
    // Only the presence of a colour matrix filter is checked, not its values.
    for (const auto& f : b->filterList()) grey = grey || std::dynamic_pointer_cast<rt::ColorMatrixFilter>(f);
    EXPECT_TRUE(grey);
    b->setSelected(true);
    // Enabling and disabling again makes the button enter the disabled state while already
    // selected.
    b->setDisabled(false);
    b->setDisabled(true);
    frame();
    EXPECT_EQ(b->state(), 2);  // disabled and selected: the pressed frame
    b->setDisabled(false);
    // Enabling has to take the filter away again, otherwise the button would stay grey.
    EXPECT_TRUE(b->filterList().empty());
}

TEST_F(ButtonTest, CheckBoxTogglesAndPlacesItsCaptionBesideTheBox) {
    auto c = Component::create<CheckBox>("png.comp.checkbox", "音效");
    stage().addChild(c);
    Clicks clicks;
    c->setClickHandler(std::make_shared<tw::Handler>(rt::Handler(&clicks, &Clicks::on), rt::Args{0}));
    tap(5, 5);
    EXPECT_TRUE(c->selected());
    tap(5, 5);
    EXPECT_FALSE(c->selected());
    // After the second tap the pointer is still over the box, which would show hover. Moving it
    // away lets the cleared box show state 0.
    move(500, 500);
    frame();
    EXPECT_EQ(clicks.calls, 2);
    EXPECT_EQ(c->state(), 0);
    EXPECT_EQ(shownColor(*c), kNormal);

    // Caption right of the 40 x 40 box, vertically centred, left margin 5.
    c->setLabelMargin("5,0");
    // A fixed height keeps the result independent of the font: x = 40 + 5 = 45 and y = (40 - 20) /
    // 2 + 0 = 10.
    c->btnLabel()->setHeight(20);
    c->changeLabelSize();
    EXPECT_EQ(c->btnLabel()->x(), 45);
    EXPECT_EQ(c->btnLabel()->y(), 10);

    c->setDataSource(rt::Value("true"));
    EXPECT_TRUE(c->selected());
    // Text other than "true" clears the selection, so "yes" unselects the box that the line before
    // had selected.
    c->setDataSource(rt::Value("yes"));
    EXPECT_FALSE(c->selected());
    c->setDataSource(rt::Value(true));
    EXPECT_TRUE(c->selected());
}

TEST_F(ButtonTest, RadioButtonStaysSelectedAndStandsForItsCaption) {
    auto r = Component::create<RadioButton>("png.comp.checkbox", "背包");
    stage().addChild(r);
    // Until a value is set, the caption serves as the value.
    EXPECT_EQ(r->value().toString(), "背包");
    r->setValue(rt::Value(3));
    EXPECT_EQ(r->value().toNumber(), 3);
    tap(5, 5);
    EXPECT_TRUE(r->selected());
    tap(5, 5);  // a selected radio button ignores further clicks
    EXPECT_TRUE(r->selected());
}

TEST_F(ButtonTest, CaptionSettings) {
    auto b = Component::create<Button>("png.comp.btn_test", "x");
    b->setLabelColors("0xffffff");
    // One colour replaces only the first of the four entries; the other three keep their defaults
    // from Styles.
    EXPECT_EQ(b->labelColors(), "0xffffff," + tw::Styles::buttonLabelColors[1].toString() + "," +
                                    tw::Styles::buttonLabelColors[2].toString() + "," +
                                    tw::Styles::buttonLabelColors[3].toString());
    frame();
    EXPECT_EQ(b->btnLabel()->textField()->defaultTextFormat().color, 0xFFFFFFu);

    // The caption spans the button minus its margins, centred vertically.
    b->setSize(200, 60);
    // Margins are left, top, right, bottom: the width is 200 - 10 - 6 = 184, and the top margin
    // shifts the centred caption down by 4. A caption 30 high would sit at (60 - 30) * 0.5 + 4 =
    // 19.
    b->setLabelMargin("10,4,6,0");
    frame();
    EXPECT_EQ(b->btnLabel()->x(), 10);
    EXPECT_EQ(b->btnLabel()->width(), 184);
    double h = b->btnLabel()->height();
    EXPECT_DOUBLE_EQ(b->btnLabel()->y(), (60 - h) * 0.5 + 4);
    EXPECT_EQ(b->bitmap()->bitmapData()->width(), 200);  // the skin follows the size

    b->setSizeGrid("20,2,20,2");
    EXPECT_EQ(b->sizeGrid().toString(), "20,2,20,2");
    b->setDataSource(rt::Value(5));
    EXPECT_EQ(b->label(), "5");
}

TEST_F(ButtonTest, UnknownSkinStillShowsTheCaptionAndReacts) {
    auto b = Component::create<Button>("png.comp.none", "ok");
    stage().addChild(b);
    // No skin frame exists to measure, so the size is set by hand; the tap at 10,10 falls within
    // it.
    b->setSize(80, 30);
    frame();
    EXPECT_FALSE(b->bitmap()->bitmapData());
    EventCounter selects;
    b->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
    tap(10, 10);
    EXPECT_EQ(selects.count, 1);
}

TEST_F(ButtonTest, LinkButtonIsAnUnderlinedCaptionAtTheOrigin) {
    auto l = Component::create<LinkButton>("查看");
    frame();
    EXPECT_FALSE(l->bitmap()->clips());
    EXPECT_TRUE(l->buttonMode());
    EXPECT_EQ(l->btnLabel()->x(), 0);
    EXPECT_EQ(l->btnLabel()->y(), 0);
    auto f = l->btnLabel()->textField()->defaultTextFormat();
    EXPECT_EQ(f.underline, true);
    EXPECT_EQ(f.color, tw::Styles::linkLabelColors[0].toUint32());
}

}  // namespace

// Scripted taps find a button by its caption once (its label and text field
// are parts of it), and never a disabled one; HTML labels by the text shown.
TEST_F(ButtonTest, ScriptedInputFindsButtonsByTheirShownCaption) {
    auto ok = Component::create<Button>("png.comp.btn_test", "确定");
    auto off = Component::create<Button>("png.comp.btn_test", "取消");
    auto html = Component::create<tw::Label>();
    html->setIsHtml(true);
    html->setText("<b>金币</b>");
    stage().addChild(ok);
    stage().addChild(off);
    stage().addChild(html);
    frame();
    EXPECT_EQ(ok->ownText(), std::optional<std::string>("确定"));
    auto found = rt::findByText(stage(), "确定");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), ok.get());
    // Found while enabled, so the empty result below can only come from disabling it.
    EXPECT_EQ(rt::findByText(stage(), "取消").size(), 1u);
    off->setDisabled(true);
    EXPECT_TRUE(rt::findByText(stage(), "取消").empty());
    EXPECT_EQ(rt::findByText(stage(), "金币").size(), 1u);
    EXPECT_TRUE(rt::findByText(stage(), "<b>金币</b>").empty());
}
