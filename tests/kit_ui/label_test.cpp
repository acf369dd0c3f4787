#include <cmath>
#include <SDL.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/RenderManager.h"
#include "rt/backend/WindowBackend.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/TextField.h"

namespace {

using tw::Component;
using tw::Label;
using tw::TextInput;

class LabelTest : public UiFixture {};

// Counts how often the text is applied to the field.
class CountingInput : public TextInput {
public:
    int applied = 0;
    void changeText() override {
        ++applied;
        TextInput::changeText();
    }
};

TEST_F(LabelTest, TextAppliesAtOnceAndChangeIsSentOnlyForNewText) {
    auto l = Component::create<Label>("abc");
    EventCounter changes;
    l->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
    EXPECT_EQ(l->textField()->text(), "abc");
    l->setText("abc");
    EXPECT_EQ(changes.count, 0);
    l->setProperty("text", rt::Value(nullptr));
    EXPECT_EQ(l->text(), "");
    EXPECT_EQ(l->textField()->text(), "");
    EXPECT_EQ(changes.count, 1);
    l->appendText("xy");
    EXPECT_EQ(l->text(), "xy");
    EXPECT_EQ(changes.count, 2);
}

TEST_F(LabelTest, SizeRules) {
    auto empty = Component::create<Label>();
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->height(), 0);

    // A height without a width is dropped at the next layout and the text
    // field sizes itself to the text (the background keeps the size it was
    // given, as a nine-grid skin would).
    auto l = Component::create<Label>("汉字 text");
    l->setHeight(50);
    frame();
    EXPECT_EQ(l->textField()->autoSize(), rt::TextFieldAutoSize::LEFT);
    EXPECT_NEAR(l->width(), l->textField()->width(), 1e-9);
    EXPECT_GT(l->width(), 20);
    rt::Handler changeSize(static_cast<Component*>(l.get()), &Component::changeSize);
    l->setHeight(50);  // no longer the stored value: queued again
    EXPECT_TRUE(tw::App::render->isPending(changeSize));

    // A width without a height: 18 high, the field the width minus margins.
    auto w = Component::create<Label>("one two three four five six seven");
    w->setMargin("4,1,4,1");
    EXPECT_EQ(w->textField()->x(), 4);  // at once
    EXPECT_EQ(w->textField()->y(), 1);
    w->setWidth(200);
    frame();
    EXPECT_EQ(w->height(), 18);
    EXPECT_EQ(w->textField()->width(), 192);
    EXPECT_EQ(w->textField()->height(), 16);

    // With word wrap the field grows downwards with the text.
    auto wrap = Component::create<Label>("one two three four five six seven eight nine ten eleven twelve");
    wrap->setWordWrap(true);
    wrap->setWidth(60);
    frame();
    EXPECT_EQ(wrap->textField()->autoSize(), rt::TextFieldAutoSize::LEFT);
    EXPECT_EQ(wrap->textField()->width(), 60);
    EXPECT_GT(wrap->textField()->height(), 40);
    EXPECT_NEAR(wrap->height(), wrap->textField()->height(), 1e-9);
}

TEST_F(LabelTest, FormatChangesAreDeferredAndConverted) {
    auto l = Component::create<Label>("x");
    l->setProperty("color", rt::Value("0xcc00"));
    l->setProperty("size", rt::Value("20"));
    l->setProperty("bold", true);
    EXPECT_NE(l->textField()->defaultTextFormat().color, 52224u);
    EXPECT_TRUE(tw::App::render->isPending(rt::Handler(l.get(), &Label::changeText)));
    frame();
    auto f = l->textField()->defaultTextFormat();
    EXPECT_EQ(f.color, 52224u);
    EXPECT_EQ(f.size, 20);
    EXPECT_EQ(f.bold, true);
    EXPECT_EQ(l->getProperty("color").toNumber(), 52224);

    // isHtml set to its current value schedules nothing.
    size_t pending = tw::App::render->pendingCount();
    l->setIsHtml(false);
    EXPECT_EQ(tw::App::render->pendingCount(), pending);
}

// Setting no format (null, directly or by property name as a layout or a
// data object would) keeps the format the label has: its values stay,
// the text is still shown in it, and later format changes still apply.
TEST_F(LabelTest, NullFormatKeepsTheCurrentOne) {
    auto l = Component::create<Label>("x");
    auto own = std::make_shared<rt::TextFormat>();
    own->color = 0x336699u;
    own->size = 17;
    l->setFormat(own);
    frame();
    ASSERT_EQ(l->textField()->defaultTextFormat().color, 0x336699u);

    l->setFormat(nullptr);
    ASSERT_EQ(l->format(), own);
    l->setProperty("format", rt::Value(nullptr));
    ASSERT_EQ(l->format(), own);
    l->setProperty("format", rt::Value());
    ASSERT_EQ(l->format(), own);
    l->setText("after");  // applies at once, in the kept format
    frame();              // and the deferred changeText the setters queued
    auto f = l->textField()->defaultTextFormat();
    EXPECT_EQ(f.color, 0x336699u);
    EXPECT_EQ(f.size, 17);
    EXPECT_EQ(l->textField()->text(), "after");
    EXPECT_EQ(l->getProperty("color").toNumber(), 0x336699);

    l->setColor(rt::Value(0xcc0000));
    frame();
    EXPECT_EQ(l->textField()->defaultTextFormat().color, 0xcc0000u);
    EXPECT_EQ(own->color, 0xcc0000u);  // still the one format of the label
}

TEST_F(LabelTest, HtmlTextAndEscapedPlayerText) {
    auto l = Component::create<Label>();
    l->setIsHtml(true);
    l->setText("<font color='#ff0000'>红</font>字<br>x");
    frame();
    EXPECT_EQ(l->textField()->text(), "红字\nx");
    ASSERT_GE(l->textField()->spans().size(), 2u);
    EXPECT_EQ(l->textField()->spans()[0].format.color, 0xFF0000u);

    // A name chosen by a player is escaped before it becomes markup: the
    // field shows it literally, tags and all.
    std::string playerName = "<b>Boss</b>&<font size='90'>";
    l->setText("玩家:" + rt::escapeMarkup(playerName));
    EXPECT_EQ(l->textField()->text(), "玩家:" + playerName);
    for (const auto& span : l->textField()->spans()) EXPECT_NE(span.format.bold, true);
}

TEST_F(LabelTest, StrokeIsAGlowOverTheStyleDefaults) {
    auto l = Component::create<Label>("x");
    l->setStroke("0x99ff00,10,80,40");
    ASSERT_EQ(l->textField()->filterList().size(), 1u);
    auto g = std::dynamic_pointer_cast<rt::GlowFilter>(l->textField()->filterList()[0]);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->color, 0x99FF00u);
    EXPECT_EQ(g->alpha, 10);
    EXPECT_EQ(g->blurX, 80);
    EXPECT_EQ(g->blurY, 40);
    EXPECT_EQ(g->strength, 10);  // from the defaults
    EXPECT_EQ(g->quality, 1);
    EXPECT_FALSE(g->inner);
    EXPECT_FALSE(g->knockout);

    l->setStroke("0");
    ASSERT_EQ(l->textField()->filterList().size(), 1u);
    g = std::dynamic_pointer_cast<rt::GlowFilter>(l->textField()->filterList()[0]);
    EXPECT_EQ(g->color, 0u);
    EXPECT_DOUBLE_EQ(g->alpha, 0.8);
    EXPECT_EQ(g->blurX, 2);

    l->setStroke("");
    EXPECT_TRUE(l->textField()->filterList().empty());
}

TEST_F(LabelTest, SkinAndSizeGrid) {
    define("png.comp.label", bands(120, 18, {0xFF336699}));
    auto l = Component::create<Label>("", "png.comp.label");
    EXPECT_EQ(l->width(), 120);  // an unsized label measures as its skin
    EXPECT_EQ(l->height(), 18);
    ASSERT_TRUE(l->bitmap()->bitmapData());
    l->setSizeGrid("1,2,3,4,5");
    EXPECT_EQ(l->sizeGrid().toString(), "1,2,3,4");
    l->setWidth(300);
    frame();
    EXPECT_EQ(l->bitmap()->bitmapData()->width(), 300);

    // A skin the assets do not know: no background, size unchanged.
    auto missing = Component::create<Label>("ab", "png.comp.nothing");
    EXPECT_FALSE(missing->bitmap()->bitmapData());
    EXPECT_NEAR(missing->width(), missing->textField()->width(), 1e-9);
}

TEST_F(LabelTest, DataSource) {
    auto l = Component::create<Label>();
    l->setDataSource(rt::Value(12.5));
    EXPECT_EQ(l->text(), "12.5");
    l->setDataSource(rt::Value::object({{"text", "t"}, {"x", 7}, {"nothing", 1}}));
    EXPECT_EQ(l->text(), "t");
    EXPECT_EQ(l->x(), 7);
}

TEST_F(LabelTest, TypingIncludingChineseUpdatesTextWithoutReapplyingIt) {
    auto input = Component::create<CountingInput>();
    stage().addChild(input);
    EXPECT_EQ(input->width(), 128);
    EXPECT_EQ(input->height(), 22);
    EXPECT_TRUE(input->editable());
    int appliedBefore = input->applied;
    EventCounter changes, textInputs;
    input->addEventListener(rt::Event::CHANGE, rt::Handler(&changes, &EventCounter::on));
    input->addEventListener(rt::TextEvent::TEXT_INPUT, rt::Handler(&textInputs, &EventCounter::on));

    tap(10, 10);  // the press gives the field the keyboard focus
    ASSERT_EQ(stage().focus(), input->textField());
    stage().textInput("宠物");
    stage().textInput("a");
    EXPECT_EQ(input->text(), "宠物a");
    stage().keyDown(rt::Keyboard::BACKSPACE);
    EXPECT_EQ(input->text(), "宠物");
    EXPECT_EQ(input->applied, appliedBefore);
    EXPECT_GE(changes.count, 3);
    EXPECT_GE(textInputs.count, 2);

    // maxChars counts UTF-16 units; a read-only field takes nothing.
    input->setMaxChars(3);
    stage().textInput("小猫");
    EXPECT_EQ(input->text(), "宠物小");
    input->setEditable(false);
    stage().textInput("z");
    EXPECT_EQ(input->text(), "宠物小");
}

// The window backend's own events: a click focuses the field, committed
// text (an input method's Chinese included) and editing keys reach it.
TEST_F(LabelTest, WindowEventsTypeIntoATextInput) {
    auto input = Component::create<TextInput>();
    input->setPosition(40, 60);
    stage().addChild(input);
    rt::WindowBackend window(stage());  // not opened: events are handed in
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 70;
    window.handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    window.handleEvent(e);
    ASSERT_EQ(stage().focus(), input->textField());
    for (const char* text : {"你好", "ok"}) {
        e = SDL_Event{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        window.handleEvent(e);
    }
    EXPECT_EQ(input->text(), "你好ok");
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    window.handleEvent(e);
    EXPECT_EQ(input->text(), "你好o");
}

}  // namespace
