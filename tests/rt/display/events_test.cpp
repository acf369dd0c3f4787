// Display-list events: added/removed and stage events, pointer event order,
// click semantics, focus and typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rt/core/Error.h"
#include "rt/display/Events.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

using namespace rt;

namespace {

// Records "name:type:phase" for every listened event.
struct Log {
    std::vector<std::string> lines;
    void listen(const std::shared_ptr<DisplayObject>& o, const std::string& name, const std::vector<std::string>& types,
                bool capture = false) {
        for (auto& t : types)
            o->addEventListener(
                t,
                Handler::fn([this, name](Event& e) {
                    lines.push_back(name + ":" + e.type() + ":" + std::to_string(static_cast<int>(e.eventPhase())));
                }),
                capture);
    }
    std::string joined() const {
        std::string s;
        for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

std::shared_ptr<Sprite> box(double x, double y, double w, double h, const std::string& name = "") {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(DisplayEvents, AddAndRemoveOrder) {
    auto stage = std::make_shared<Stage>();
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grand = std::make_shared<Sprite>();
    child->addChild(grand);
    stage->addChild(parent);
    Log log;
    std::vector<std::string> types = {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE};
    log.listen(parent, "parent", types);
    log.listen(child, "child", types);
    log.listen(grand, "grand", types);

    parent->addChild(child);
    // "added" bubbles from the child to the parent; stage events go down.
    EXPECT_EQ(log.joined(), "child:added:2 parent:added:3 child:addedToStage:2 grand:addedToStage:2");
    EXPECT_EQ(grand->stage(), stage.get());

    log.lines.clear();
    parent->removeChild(child);
    EXPECT_EQ(log.joined(), "child:removed:2 parent:removed:3 child:removedFromStage:2 grand:removedFromStage:2");
    EXPECT_EQ(grand->stage(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);

    // Off the stage only "added"/"removed" are sent.
    log.lines.clear();
    auto loose = std::make_shared<Sprite>();
    log.listen(loose, "loose", types);
    loose->addChild(child);
    EXPECT_EQ(log.joined(), "child:added:2 loose:added:3");
}

TEST(DisplayEvents, StageIsKnownDuringRemovedFromStage) {
    auto stage = std::make_shared<Stage>();
    auto s = std::make_shared<Sprite>();
    stage->addChild(s);
    Stage* seen = nullptr;
    s->addEventListener(Event::REMOVED_FROM_STAGE, Handler::fn([&](Event&) { seen = s->stage(); }));
    stage->removeChild(s);
    EXPECT_EQ(seen, stage.get());
    EXPECT_EQ(s->stage(), nullptr);
}

TEST(DisplayEvents, ReparentingSendsRemovedThenAdded) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->addChild(c);
    Log log;
    log.listen(c, "c", {Event::ADDED, Event::REMOVED});
    b->addChild(c);
    EXPECT_EQ(log.joined(), "c:removed:2 c:added:2");
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->parent(), b.get());
    // Moving within the same parent sends nothing.
    auto d = std::make_shared<Sprite>();
    b->addChild(d);
    log.lines.clear();
    b->addChild(c);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(b->getChildIndex(c), 1);
}

TEST(DisplayEvents, ChildListErrors) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
    EXPECT_THROW(a->addChild(a), ArgumentError);
    EXPECT_THROW(b->addChild(a), ArgumentError);
    EXPECT_THROW(a->addChildAt(std::make_shared<Sprite>(), 5), RangeError);
    EXPECT_THROW(a->removeChild(std::make_shared<Sprite>()), ArgumentError);
    EXPECT_THROW(a->getChildAt(1), RangeError);
    EXPECT_THROW(a->addChild(nullptr), TypeError);
    try {
        a->removeChild(std::make_shared<Sprite>());
    } catch (const Error& e) {
        EXPECT_EQ(e.errorID(), 2025);
    }
}

TEST(DisplayEvents, PointerPhasesAndClickTable) {
    // stage > outer > inner (a 100x100 square at 10,10); a second square
    // "other" beside it.
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<Sprite>();
    outer->setName("outer");
    auto inner = box(10, 10, 100, 100, "inner");
    auto other = box(200, 10, 100, 100, "other");
    stage->addChild(outer);
    outer->addChild(inner);
    stage->addChild(other);
    Log log;
    std::vector<std::string> types = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK};
    log.listen(outer, "outer", types, true);
    log.listen(outer, "outer", types);
    log.listen(inner, "inner", types);
    log.listen(other, "other", types);

    // Phases: capture on the ancestor, target, bubble.
    stage->mouseDown(50, 50);
    EXPECT_EQ(log.joined(), "outer:mouseDown:1 inner:mouseDown:2 outer:mouseDown:3");

    struct Case {
        double downX, upX;
        const char* expect;
    };
    const Case cases[] = {
        // Down and up on the same object: click.
        {50, 60, "inner:mouseDown:2 inner:mouseUp:2 inner:click:2"},
        // Down on one object, up on another: no click anywhere.
        {50, 250, "inner:mouseDown:2 other:mouseUp:2"},
        {250, 50, "other:mouseDown:2 inner:mouseUp:2"},
        // Down on the stage background, up on an object: no click.
        {150, 50, "inner:mouseUp:2"},
    };
    stage->mouseUp(50, 50);
    for (const auto& c : cases) {
        log.lines.clear();
        stage->mouseDown(c.downX, 50);
        stage->mouseUp(c.upX, 50);
        std::string got;
        for (auto& l : log.lines)
            if (l.rfind("outer", 0) != 0) got += (got.empty() ? "" : " ") + l;
        EXPECT_EQ(got, c.expect) << "down " << c.downX << " up " << c.upX;
    }
}

TEST(DisplayEvents, RollOverAndOutPerAncestor) {
    auto stage = std::make_shared<Stage>();
    auto a = box(0, 0, 300, 300, "a");
    auto b = box(0, 0, 100, 100, "b");
    auto c = box(150, 0, 100, 100, "c");
    stage->addChild(a);
    a->addChild(b);
    a->addChild(c);
    Log log;
    std::vector<std::string> types = {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT, MouseEvent::MOUSE_OVER,
                                      MouseEvent::MOUSE_OUT};
    for (auto& [o, n] : std::vector<std::pair<std::shared_ptr<Sprite>, std::string>>{{a, "a"}, {b, "b"}, {c, "c"}})
        log.listen(o, n, types);

    stage->mouseMove(50, 50);  // enter b (inside a)
    EXPECT_EQ(log.joined(), "a:rollOver:2 b:rollOver:2 b:mouseOver:2 a:mouseOver:3");
    log.lines.clear();
    stage->mouseMove(200, 50);  // b -> c: a stays entered
    EXPECT_EQ(log.joined(), "b:mouseOut:2 a:mouseOut:3 b:rollOut:2 c:rollOver:2 c:mouseOver:2 a:mouseOver:3");
    log.lines.clear();
    stage->mouseMove(200, 200);  // c -> a's own fill
    EXPECT_EQ(log.joined(), "c:mouseOut:2 a:mouseOut:3 c:rollOut:2 a:mouseOver:2");
    log.lines.clear();
    stage->mouseMove(500, 500);  // out of a onto the stage
    EXPECT_EQ(log.joined(), "a:mouseOut:2 a:rollOut:2");
}

TEST(DisplayEvents, HitTestingSwitches) {
    auto stage = std::make_shared<Stage>();
    auto panel = box(0, 0, 200, 200, "panel");
    auto button = box(50, 50, 50, 50, "button");
    stage->addChild(panel);
    panel->addChild(button);
    EXPECT_EQ(stage->hitTarget(60, 60).get(), button.get());
    EXPECT_EQ(stage->hitTarget(10, 10).get(), panel.get());
    EXPECT_EQ(stage->hitTarget(300, 300).get(), stage.get());

    // mouseChildren false: the container takes its children's hits.
    panel->setMouseChildren(false);
    EXPECT_EQ(stage->hitTarget(60, 60).get(), panel.get());
    panel->setMouseChildren(true);

    // mouseEnabled false on the button: the press goes through to the panel.
    button->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTarget(60, 60).get(), panel.get());
    // ... and with the panel disabled too, to the stage.
    panel->setMouseEnabled(false);
    EXPECT_EQ(stage->hitTarget(60, 60).get(), stage.get());
    panel->setMouseEnabled(true);
    button->setMouseEnabled(true);

    // A fill of alpha 0 still takes hits; an invisible object does not.
    auto ghost = std::make_shared<Sprite>();
    ghost->graphics().beginFill(0, 0.0);
    ghost->graphics().drawRect(300, 300, 50, 50);
    stage->addChild(ghost);
    EXPECT_EQ(stage->hitTarget(310, 310).get(), ghost.get());
    ghost->setAlpha(0);
    EXPECT_EQ(stage->hitTarget(310, 310).get(), ghost.get());
    ghost->setVisible(false);
    EXPECT_EQ(stage->hitTarget(310, 310).get(), stage.get());

    // A shape child hands its hit to its sprite.
    auto holder = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawCircle(500, 500, 20);
    holder->addChild(shape);
    stage->addChild(holder);
    EXPECT_EQ(stage->hitTarget(500, 500).get(), holder.get());
    EXPECT_EQ(stage->hitTarget(519, 519).get(), stage.get());  // outside the circle, inside its box
}

TEST(DisplayEvents, ScrollRectClipsHitsAndShiftsContent) {
    auto stage = std::make_shared<Stage>();
    auto view = std::make_shared<Sprite>();
    view->setX(100);
    view->setY(100);
    view->setScrollRect(Rectangle(0, 50, 100, 100));  // shows content rows 50..150
    auto top = box(0, 0, 100, 50, "top");             // scrolled out of view
    auto mid = box(0, 60, 100, 50, "mid");
    view->addChild(top);
    view->addChild(mid);
    stage->addChild(view);
    // mid's content y 60 appears at stage y 100 + (60 - 50) = 110.
    EXPECT_EQ(stage->hitTarget(150, 115).get(), mid.get());
    EXPECT_EQ(stage->hitTarget(150, 105).get(), stage.get());
    // top is above the scroll window: no hit even where it would lie.
    EXPECT_EQ(stage->hitTarget(150, 60).get(), stage.get());
    Point p = mid->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, 110);
    EXPECT_DOUBLE_EQ(view->width(), 100);
    EXPECT_DOUBLE_EQ(view->height(), 100);
}

TEST(DisplayEvents, WheelAndStagePosition) {
    auto stage = std::make_shared<Stage>();
    auto s = box(0, 0, 100, 100);
    stage->addChild(s);
    int delta = 0;
    double localX = -1;
    s->addEventListener(MouseEvent::MOUSE_WHEEL, Handler::fn([&](MouseEvent& e) {
                            delta = e.delta;
                            localX = e.localX;
                        }));
    s->setX(10);
    stage->mouseWheel(30, 30, -3);
    EXPECT_EQ(delta, -3);
    EXPECT_DOUBLE_EQ(localX, 20);
    EXPECT_DOUBLE_EQ(s->mouseX(), 20);
}

TEST(DisplayEvents, DragWithBoundsAndDropTarget) {
    auto stage = std::make_shared<Stage>();
    auto target = box(300, 0, 100, 100, "target");
    auto thumb = box(0, 0, 20, 20, "thumb");
    stage->addChild(target);
    stage->addChild(thumb);
    stage->mouseDown(5, 5);
    thumb->startDrag(false, Rectangle(0, 0, 400, 0));
    stage->mouseMove(105, 50);
    EXPECT_DOUBLE_EQ(thumb->x(), 100);
    EXPECT_DOUBLE_EQ(thumb->y(), 0);  // bounds of height 0 pin y
    stage->mouseMove(1000, 50);
    EXPECT_DOUBLE_EQ(thumb->x(), 400);
    stage->mouseMove(310, 10);
    EXPECT_EQ(thumb->dropTarget().get(), target.get());
    thumb->stopDrag();
    stage->mouseMove(0, 0);
    EXPECT_DOUBLE_EQ(thumb->x(), 305);
}

TEST(DisplayEvents, FocusAndTyping) {
    auto stage = std::make_shared<Stage>();
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::INPUT);
    field->setMaxChars(5);
    field->setRestrict("0-9a-z");
    stage->addChild(field);
    Log log;
    log.listen(field, "field", {Event::CHANGE, TextEvent::TEXT_INPUT, FocusEvent::FOCUS_IN, FocusEvent::FOCUS_OUT});
    stage->mouseDown(10, 10);
    EXPECT_EQ(stage->focus().get(), field.get());
    stage->textInput("ab!C12345");
    EXPECT_EQ(field->text(), "ab123");  // restrict drops "!C", maxChars cuts at 5
    stage->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(field->text(), "ab12");
    stage->mouseDown(500, 500);  // elsewhere: focus leaves
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(log.joined(), "field:focusIn:2 field:textInput:2 field:change:2 field:change:2 field:focusOut:2");
    // A prevented textInput types nothing.
    stage->setFocus(field);
    field->addEventListener(TextEvent::TEXT_INPUT, Handler::fn([](Event& e) { e.preventDefault(); }));
    stage->textInput("9");
    EXPECT_EQ(field->text(), "ab12");
}

// A press in an input field puts the caret at the character under it, as
// the text is shown (aligned, wrapped, scrolled, as stars); the editing keys
// then work from there. The full-width glyphs of the CJK font are one em
// wide (20 pixels at size 20) and the text starts 2 pixels inside the box.
TEST(DisplayEvents, APressInAnInputFieldPutsTheCaretUnderIt) {
    struct Field {
        double width, height;
        bool wrap, password;
        const char* align;
        int scrollV;
    };
    const Field line{300, 30, false, false, TextFormatAlign::LEFT, 1};
    struct Case {
        const char* what;
        Field field;
        std::string text;
        double x, y;  // in the field
        int caret;    // UTF-16
    };
    const std::string ten = "一二三四五六七八九十";
    const Case cases[] = {
        {"before the text", line, "一二三四五", 1, 15, 0},
        {"on the first half of the third character", line, "一二三四五", 2 + 40 + 6, 15, 2},
        {"on its second half", line, "一二三四五", 2 + 40 + 14, 15, 3},
        {"past the end", line, "一二三四五", 290, 15, 5},
        {"past the end, below the line", line, "一二三四五", 290, 29, 5},
        {"in an empty field", line, "", 150, 15, 0},
        {"on a centred line", {300, 30, false, false, TextFormatAlign::CENTER, 1}, "一二三四五", 2 + 98 + 26, 15, 1},
        {"left of a centred line", {300, 30, false, false, TextFormatAlign::CENTER, 1}, "一二三四五", 20, 15, 0},
        {"on the second line of a wrapped text", {106, 200, true, false, TextFormatAlign::LEFT, 1}, ten, 2 + 45, -1,
         7},
        {"on the first line shown of a scrolled text", {106, 0, true, false, TextFormatAlign::LEFT, 2}, ten, 2 + 25,
         -1, 6},
        {"on the stars of a password", {300, 30, false, true, TextFormatAlign::LEFT, 1}, "ab12", 290, 15, 4},
        {"past a character outside the basic plane", line, "\U00020000一二", 290, 15, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        auto field = std::make_shared<TextField>();
        field->setType(TextFieldType::INPUT);
        field->setDefaultTextFormat(TextFormat("Arial", 20.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                               std::string(c.field.align)));
        field->setWordWrap(c.field.wrap);
        field->setMultiline(c.field.wrap);
        field->setDisplayAsPassword(c.field.password);
        field->setX(100);
        field->setY(50);
        field->setWidth(c.field.width);
        field->setText(c.text);
        // A scrolled field shows one line; a wrapped one all of them.
        const double lineH = c.text.empty() ? 0 : field->textHeight() / field->numLines();
        field->setHeight(c.field.height > 0 ? c.field.height : lineH + 4);
        field->setScrollV(c.field.scrollV);
        stage->addChild(field);
        if (c.text.rfind("一二三四五", 0) == 0 && !c.field.wrap) {
            ASSERT_NEAR(field->textWidth(), 100, 0.5) << "five glyphs of one em";
        }
        // y -1: the middle of the second line, or of the line shown.
        const double y = c.y >= 0 ? c.y : (c.field.scrollV > 1 ? 2 + lineH / 2 : 2 + lineH * 1.5);
        stage->mouseDown(100 + c.x, 50 + y);
        stage->mouseUp(100 + c.x, 50 + y);
        EXPECT_EQ(field->caretIndex(), c.caret);
        EXPECT_EQ(stage->focus().get(), field.get());
    }

    // A password of Chinese characters (three bytes each, one star each
    // shown), and one with a character outside the basic plane (two UTF-16
    // units): a tap on a star puts the caret by the character that star
    // stands for. x is in stars, from the start of the text.
    struct Star {
        const char* what;
        std::string text;
        double stars;
        int caret;  // UTF-16
    };
    const Star starCases[] = {
        {"on the first half of the third star", "一二三四五", 2.3, 2},
        {"on its second half", "一二三四五", 2.7, 3},
        {"on the second half of the first star", "一二三四五", 0.7, 1},
        {"past the end", "一二三四五", 12, 5},
        {"after the star of a character outside the basic plane", "\U00020000一二", 1.3, 2},
        {"after the last star of three", "\U00020000一二", 2.8, 4},
        {"between stars of letters and characters", "ab一二", 2.7, 3},
    };
    for (const Star& c : starCases) {
        SCOPED_TRACE(std::string("password: ") + c.what);
        auto stage = std::make_shared<Stage>();
        auto field = std::make_shared<TextField>();
        field->setType(TextFieldType::INPUT);
        field->setDefaultTextFormat(TextFormat("Arial", 20.0));
        field->setDisplayAsPassword(true);
        field->setWidth(300);
        field->setHeight(30);
        field->setText(c.text);
        stage->addChild(field);
        // Every star is the same glyph: the shown width over their count.
        size_t chars = 0;
        for (unsigned char ch : c.text) chars += (ch & 0xC0) != 0x80;
        const double star = field->textWidth() / static_cast<double>(chars);
        ASSERT_GT(star, 2);
        const double x = std::min(2 + c.stars * star, 290.0);
        stage->mouseDown(x, 15);
        stage->mouseUp(x, 15);
        EXPECT_EQ(field->caretIndex(), c.caret);
        EXPECT_EQ(field->text(), c.text);
    }

    // The editing keys from a caret put by a press: a tap after "二" of
    // "一二三四五", then the keys; each row says the text and caret after.
    auto stage = std::make_shared<Stage>();
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::INPUT);
    field->setDefaultTextFormat(TextFormat("Arial", 20.0));
    field->setWidth(300);
    field->setHeight(30);
    field->setText("一二三四五");
    stage->addChild(field);
    stage->mouseDown(2 + 38, 15);
    stage->mouseUp(2 + 38, 15);
    ASSERT_EQ(field->caretIndex(), 2);
    struct Key {
        uint32_t code;
        std::string text;
        int caret;
    };
    const Key keys[] = {
        {Keyboard::DELETE, "一二四五", 2},   {Keyboard::BACKSPACE, "一四五", 1}, {Keyboard::RIGHT, "一四五", 2},
        {Keyboard::LEFT, "一四五", 1},       {Keyboard::END, "一四五", 3},       {Keyboard::DELETE, "一四五", 3},
        {Keyboard::HOME, "一四五", 0},       {Keyboard::BACKSPACE, "一四五", 0}, {Keyboard::LEFT, "一四五", 0},
        {Keyboard::DELETE, "四五", 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE("key " + std::to_string(k.code));
        stage->keyDown(k.code);
        stage->keyUp(k.code);
        EXPECT_EQ(field->text(), k.text);
        EXPECT_EQ(field->caretIndex(), k.caret);
    }
    // Typing goes in at the caret a tap put past the end.
    stage->mouseDown(250, 15);
    stage->textInput("六");
    EXPECT_EQ(field->text(), "四五六");

    // A text longer than its one line scrolls sideways with the caret, and a
    // tap reads the text as scrolled: ten glyphs typed into 100 pixels show
    // the last five; a tap on the second glyph shown is a tap on the
    // seventh; Home shows the start again.
    field->setWidth(104);
    field->setText("");
    stage->mouseDown(50, 15);
    for (const char* c : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"}) stage->textInput(c);
    EXPECT_EQ(field->caretIndex(), 10);
    EXPECT_EQ(field->maxScrollH(), 100);
    EXPECT_EQ(field->scrollH(), 100) << "the caret at the end shows";
    stage->mouseDown(2 + 25, 15);
    EXPECT_EQ(field->caretIndex(), 6);
    EXPECT_EQ(field->scrollH(), 100) << "a caret in view moves nothing";
    stage->keyDown(Keyboard::HOME);
    EXPECT_EQ(field->scrollH(), 0);
    stage->keyDown(Keyboard::DELETE);
    stage->keyDown(Keyboard::END);
    EXPECT_EQ(field->scrollH(), 80) << "nine glyphs: the last five show";
}

TEST(DisplayEvents, ListenerErrorsDoNotStopInput) {
    auto stage = std::make_shared<Stage>();
    auto s = box(0, 0, 50, 50);
    stage->addChild(s);
    int clicks = 0;
    s->addEventListener(MouseEvent::MOUSE_DOWN, Handler::fn([](Event&) { throw Error("boom"); }));
    s->addEventListener(MouseEvent::CLICK, Handler::fn([&](Event&) { ++clicks; }));
    stage->mouseDown(10, 10);
    stage->mouseUp(10, 10);
    EXPECT_EQ(clicks, 1);
}

namespace {

// A display object whose listener notes its calls outside itself, so a call
// after its death would show.
struct Watcher : Sprite {
    std::vector<std::string>* log;
    explicit Watcher(std::vector<std::string>* l) : log(l) {}
    void on(Event& e) { log->push_back(e.type()); }
};

}  // namespace

// Pointer, capture and frame listeners that another object put on the stage
// go with that object.
TEST(DisplayEvents, StageListenersDieWithTheirOwner) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    stage->addChild(box(0, 0, 50, 50));
    auto owner = std::make_shared<Watcher>(&log);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, Handler(owner.get(), &Watcher::on));
    stage->addEventListener(MouseEvent::CLICK, Handler(owner.get(), &Watcher::on), true);
    stage->addEventListener(Event::ENTER_FRAME, Handler(owner.get(), &Watcher::on));
    stage->mouseDown(10, 10);
    stage->mouseUp(10, 10);
    stage->runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown", "click", "enterFrame"}));

    log.clear();
    const size_t frameListeners = broadcastListenerCount(Event::ENTER_FRAME);
    owner.reset();
    EXPECT_EQ(broadcastListenerCount(Event::ENTER_FRAME), frameListeners - 1);
    stage->mouseDown(10, 10);
    stage->mouseUp(10, 10);
    stage->runFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(stage->hasEventListener(MouseEvent::MOUSE_DOWN));
}

// A child listening on its parent for events that bubble up from its
// siblings: the listener goes with the child.
TEST(DisplayEvents, DisplayObjectListenersDieWithTheirOwner) {
    std::vector<std::string> log;
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Watcher>(&log);
    parent->addEventListener(Event::ADDED, Handler(child.get(), &Watcher::on));
    parent->addChild(child);
    parent->addChild(std::make_shared<Sprite>());
    EXPECT_EQ(log, (std::vector<std::string>{"added", "added"}));

    log.clear();
    parent->removeChild(child);
    child.reset();
    parent->addChild(std::make_shared<Sprite>());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(parent->hasEventListener(Event::ADDED));
}
