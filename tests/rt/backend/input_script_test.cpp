// Scripted input of headless runs: the script parser (every action, the
// errors with their line numbers), actions run on a stage, finding objects
// by their text, the display-list dump, and the executable's --input and
// --dump-stage options with their exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProcessHelpers.h"
#include "rt/backend/Backend.h"
#include "rt/backend/InputScript.h"
#include "rt/core/Clock.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/StageInspect.h"
#include "rt/display/TextField.h"
#include "rt/io/Json.h"
#include "rt/platform/NativeApplication.h"

using namespace rt;
namespace fs = std::filesystem;
using Kind = InputAction::Kind;

namespace {

// The prefix gives this suite its own directory names: the tests below ask for "actions" and "exe"
// and get "input-actions" and "input-exe".
fs::path scriptTempDir(const std::string& name) { return testproc::tempDir("input-" + name); }

// The order of the redirections matters. Stderr is first pointed at the captured output, and only
// then is stdout sent to /dev/null; the other way round both would go to /dev/null and the result
// would be empty.
std::string scriptStderr(const std::string& cmd) { return testproc::runCapture(cmd + " 2>&1 >/dev/null"); }

// A button sprite with a caption text field, like the game's simple buttons.
std::shared_ptr<Sprite> captionButton(const std::string& caption, double x, double y, int* clicks) {
    // The caption covers the same 100 by 40 area as the drawn rectangle, so the centre of the text
    // is also the centre of the button. For a button at 100,100 that is 150,120, the point the
    // stage test expects from tap-text.
    auto b = std::make_shared<Sprite>();
    b->graphics().beginFill(0x808080);
    b->graphics().drawRect(0, 0, 100, 40);
    b->graphics().endFill();
    auto t = std::make_shared<TextField>();
    t->setWidth(100);
    t->setHeight(40);
    t->setText(caption);
    // With the mouse off for the caption, a press on the text is meant for the button under it,
    // whose listener counts the click.
    t->setMouseEnabled(false);
    b->addChild(t);
    b->setX(x);
    b->setY(y);
    // The listener keeps the raw pointer, so the counter must outlive every click the button can
    // still receive.
    b->addEventListener(MouseEvent::CLICK, Handler::fn([clicks](Event&) { ++*clicks; }));
    return b;
}

// A sprite that says it is switched off (as a disabled component does).
class OffSprite : public Sprite {
public:
    bool isEnabled() const override { return false; }
};

}  // namespace

// The script mixes layouts the parser has to accept: blank lines, indented comments, a CRLF
// ending, a tab between fields, trailing blanks, and a last line without a newline.
TEST(InputScript, ParsesEveryAction) {
    const std::string text =
        "# a comment\n"
        "\n"
        "0 move 10 20\n"
        "  # an indented comment\n"
        "1 press 10.5 -20.25\n"
        "1 release 11 21\r\n"
        "2 tap 320 480\n"
        "3 wheel 5 6 -3\n"
        "4 tap-text 同 意  \n"
        "5 type 小明 a b \n"
        "6\tkey back\n"
        "6 key enter\n"
        "6 key tab\n"
        "6 key backspace\n"
        "6 key q\n"
        "6 key Q\n"
        "6 key delete\n"
        "6 key home\n"
        "6 key end\n"
        "6 key left\n"
        "6 key right\n"
        "7 shot out dir/a shot.png\n"
        "8 dump stage.json";
    InputScript s;
    std::string err;
    ASSERT_TRUE(InputScript::parse(text, s, &err)) << err;
    struct Want {
        int line;
        int64_t frame;
        Kind kind;
        double x, y;
        int delta;
        std::string text;
        uint32_t key, ch;
        bool shift;
    };
    // Two rows pin how blanks are treated: tap-text drops those at the end ("同 意"), while type
    // keeps them ("小明 a b "), as they are part of what is typed. For letter keys the key code is
    // the upper-case letter in both cases; the character code and shift tell q from Q.
    const std::vector<Want> want = {
        {3, 0, Kind::Move, 10, 20, 0, "", 0, 0, false},
        {5, 1, Kind::Press, 10.5, -20.25, 0, "", 0, 0, false},
        {6, 1, Kind::Release, 11, 21, 0, "", 0, 0, false},
        {7, 2, Kind::Tap, 320, 480, 0, "", 0, 0, false},
        {8, 3, Kind::Wheel, 5, 6, -3, "", 0, 0, false},
        {9, 4, Kind::TapText, 0, 0, 0, "同 意", 0, 0, false},
        {10, 5, Kind::Type, 0, 0, 0, "小明 a b ", 0, 0, false},
        {11, 6, Kind::Key, 0, 0, 0, "back", Keyboard::BACK, 27, false},
        {12, 6, Kind::Key, 0, 0, 0, "enter", Keyboard::ENTER, 13, false},
        {13, 6, Kind::Key, 0, 0, 0, "tab", Keyboard::TAB, 9, false},
        {14, 6, Kind::Key, 0, 0, 0, "backspace", Keyboard::BACKSPACE, 8, false},
        {15, 6, Kind::Key, 0, 0, 0, "q", 'Q', 'q', false},
        {16, 6, Kind::Key, 0, 0, 0, "Q", 'Q', 'Q', true},
        {17, 6, Kind::Key, 0, 0, 0, "delete", Keyboard::DELETE, 0, false},
        {18, 6, Kind::Key, 0, 0, 0, "home", Keyboard::HOME, 0, false},
        {19, 6, Kind::Key, 0, 0, 0, "end", Keyboard::END, 0, false},
        {20, 6, Kind::Key, 0, 0, 0, "left", Keyboard::LEFT, 0, false},
        {21, 6, Kind::Key, 0, 0, 0, "right", Keyboard::RIGHT, 0, false},
        {22, 7, Kind::Shot, 0, 0, 0, "out dir/a shot.png", 0, 0, false},
        {23, 8, Kind::Dump, 0, 0, 0, "stage.json", 0, 0, false},
    };
    // This has to stop the test on a mismatch, because the loop below indexes the parsed actions
    // by the size of the expected list.
    ASSERT_EQ(s.actions.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& a = s.actions[i];
        const auto& w = want[i];
        SCOPED_TRACE("line " + std::to_string(w.line));
        EXPECT_EQ(a.line, w.line);
        EXPECT_EQ(a.frame, w.frame);
        EXPECT_EQ(a.kind, w.kind);
        // Exact comparison of the doubles works here because 10.5 and -20.25 have exact binary
        // forms.
        EXPECT_EQ(a.x, w.x);
        EXPECT_EQ(a.y, w.y);
        EXPECT_EQ(a.delta, w.delta);
        EXPECT_EQ(a.text, w.text);
        EXPECT_EQ(a.keyCode, w.key);
        EXPECT_EQ(a.charCode, w.ch);
        EXPECT_EQ(a.shift, w.shift);
    }
    // Nothing but comments is an empty script.
    ASSERT_TRUE(InputScript::parse("# nothing\n\n", s, &err));
    // The same object still held the 20 actions of the first parse, so this also shows that a
    // parse replaces the old actions and doesn't append to them.
    EXPECT_TRUE(s.actions.empty());
}

TEST(InputScript, BadLinesNameTheirLine) {
    struct Case {
        std::string script;
        std::string error;
    };
    // Numbers must be plain decimals within a range: 1e3, nan, 3. and 0x10 are forms that strtod
    // would take, but they are refused here. 99999999999999 would fit in the 64-bit frame field
    // and is still refused, so the limit on frames is below that of the type. Names are
    // case-sensitive, as TAP shows.
    const std::vector<Case> cases = {
        // Frame order and frame numbers.
        {"5 tap 1 1\n# note\n3 tap 1 1\n", "line 3: frame 3 comes before frame 5 of line 1"},
        {"x tap 1 1\n", "line 1: the frame must be a whole number (got 'x')"},
        {"-1 tap 1 1\n", "line 1: the frame must be a whole number (got '-1')"},
        {"1.5 tap 1 1\n", "line 1: the frame must be a whole number"},
        {"+2 tap 1 1\n", "line 1: the frame must be a whole number"},
        {"99999999999999 tap 1 1\n", "line 1: the frame must be a whole number"},
        {"1 tap 1 1\n\n7\n", "line 3: an action is missing after the frame"},
        // Unknown actions and keys.
        {"1 click 3 4\n", "line 1: unknown action 'click'"},
        {"1 TAP 3 4\n", "line 1: unknown action 'TAP'"},
        {"1 key escape\n", "line 1: unknown key 'escape'"},
        {"1 key 7\n", "line 1: unknown key '7'"},
        {"1 key ab\n", "line 1: unknown key 'ab'"},
        // Missing, extra or malformed arguments.
        {"1 tap 3\n", "line 1: tap needs X Y"},
        {"1 tap\n", "line 1: tap needs X Y"},
        {"1 press 3 4 5\n", "line 1: press needs X Y"},
        {"1 move 3 y\n", "line 1: move needs X Y"},
        {"1 release 1e3 4\n", "line 1: release needs X Y"},
        {"1 tap nan 4\n", "line 1: tap needs X Y"},
        {"1 tap 3. 4\n", "line 1: tap needs X Y"},
        {"1 tap 0x10 4\n", "line 1: tap needs X Y"},
        {"1 tap 2000000 4\n", "line 1: tap needs X Y"},
        {"1 wheel 3 4\n", "line 1: wheel needs X Y DY"},
        {"1 wheel 3 4 1.5\n", "line 1: wheel needs X Y DY"},
        {"1 wheel 3 4 1001\n", "line 1: wheel needs X Y DY"},
        {"1 tap-text\n", "line 1: tap-text needs TEXT"},
        {"1 tap-text   \n", "line 1: tap-text needs TEXT"},
        {"1 type\n", "line 1: type needs TEXT"},
        {"1 type \xff\xfe\n", "line 1: type needs TEXT in UTF-8"},
        {"1 key\n", "line 1: key needs one NAME"},
        {"1 key a b\n", "line 1: key needs one NAME"},
        {"1 shot\n", "line 1: shot needs FILE"},
        {"1 dump \n", "line 1: dump needs FILE"},
        {"0 shot a.png\n", "line 1: shot needs a frame of 1 or more"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(InputScript::parse(c.script, s, &err)) << c.script;
        // Only the start of the message is compared, so a case may leave out the tail, as "1.5 tap
        // 1 1" does with the quoted value. A message shorter than expected still fails, since
        // substr then returns all of it.
        EXPECT_EQ(err.substr(0, c.error.size()), c.error) << c.script << " -> " << err;
        EXPECT_TRUE(s.actions.empty()) << "a refused script runs nothing";
    }
}

TEST(InputScript, ActionsAfterTheLastFrameAreNamed) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(InputScript::parse("0 tap 1 1\n10 tap 1 1\n\n11 dump a.json\n", s, &err));
    EXPECT_EQ(s.checkLastFrame(11), "");
    EXPECT_EQ(s.checkLastFrame(10), "line 4: frame 11 is after the last frame (10)");
}

TEST(StageInspect, FindsTheOneVisibleEnabledObjectShowingAText) {
    Stage stage(640, 960);
    int okClicks = 0, other = 0;
    auto ok = captionButton("确定", 100, 100, &okClicks);
    stage.addChild(ok);
    // The same caption hidden, switched off, or inside something switched off.
    auto hidden = captionButton("确定", 300, 100, &other);
    hidden->setVisible(false);
    stage.addChild(hidden);
    auto off = std::make_shared<OffSprite>();
    // The inner button is itself enabled; only its parent is off. The search therefore has to take
    // the state of the ancestors into account, and the hidden parent below asks the same for
    // visibility.
    off->addChild(captionButton("确定", 300, 300, &other));
    stage.addChild(off);
    auto hiddenParent = std::make_shared<Sprite>();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(captionButton("确定", 300, 500, &other));
    stage.addChild(hiddenParent);
    // Alpha 0 and off-mouse text still count: the tap goes where it goes.
    auto found = findByText(stage, "确定");
    // Four objects carry this caption and one may be found. The size is asserted first because the
    // next line reads element 0.
    ASSERT_EQ(found.size(), 1u);
    // The match is the text field that shows the caption, not the button around it.
    EXPECT_EQ(found[0].get(), ok->getChildAt(0).get());
    EXPECT_TRUE(findByText(stage, "确").empty()) << "whole texts only";

    // A second visible one makes it ambiguous; a match's own parts do not.
    stage.addChild(captionButton("取消", 100, 300, &other));
    stage.addChild(captionButton("取消", 100, 500, &other));
    EXPECT_EQ(findByText(stage, "取消").size(), 2u);

    // A password field shows stars, and is found (and dumped) by them only.
    auto pw = std::make_shared<TextField>();
    pw->setType(TextFieldType::INPUT);
    // Six characters give six stars, which is why the search below uses "******".
    pw->setDisplayAsPassword(true);
    pw->setText("secret");
    stage.addChild(pw);
    EXPECT_TRUE(findByText(stage, "secret").empty());
    EXPECT_EQ(findByText(stage, "******").size(), 1u);
    // A dump can end up in a file, so the typed password must not appear anywhere in it.
    EXPECT_EQ(dumpDisplayList(stage).find("secret"), std::string::npos);
}

TEST(StageInspect, DumpIsJsonOfTheVisibleListInStageCoordinates) {
    Stage stage(640, 960);
    int clicks = 0;
    auto panel = std::make_shared<Sprite>();
    panel->setName("panel");
    panel->setX(10);
    panel->setY(20);
    panel->setAlpha(0.5);
    auto b = captionButton("他说\"好\"", 5, 6, &clicks);
    // Scaling only the x axis makes the two sizes tell apart: the width becomes 100 * 2 = 200
    // while the height stays 40. The position is the sum of the parents' offsets, 10 + 5 = 15 and
    // 20 + 6 = 26.
    b->setScaleX(2);
    panel->addChild(b);
    auto gone = captionButton("看不见", 0, 0, &clicks);
    gone->setVisible(false);
    panel->addChild(gone);
    stage.addChild(panel);

    // The visible tree is the stage, the panel, one button and its caption. That makes four object
    // lines and three closing lines, for the containers that have children, so the dump has 7
    // lines.
    std::string text = dumpDisplayList(stage);
    json::Limits deep;
    // Every level of the display list adds two levels of JSON, the object and its children array,
    // so the nesting grows twice as fast as the tree.
    deep.maxDepth = 1024;
    Value root = json::parse(text, deep);
    EXPECT_EQ(root["class"].toString(), "Stage");
    ASSERT_EQ(root["children"].length(), 1u);
    Value p = root["children"][0];
    EXPECT_EQ(p["class"].toString(), "Sprite");
    EXPECT_EQ(p["name"].toString(), "panel");
    EXPECT_EQ(p["alpha"].toNumber(), 0.5);
    EXPECT_TRUE(p["mouse"].toBoolean());
    EXPECT_FALSE(p.has("text"));
    ASSERT_EQ(p["children"].length(), 1u) << "invisible objects are left out";
    Value button = p["children"][0];
    EXPECT_EQ(button["x"].toNumber(), 15);
    EXPECT_EQ(button["y"].toNumber(), 26);
    EXPECT_EQ(button["width"].toNumber(), 200);
    EXPECT_EQ(button["height"].toNumber(), 40);
    Value caption = button["children"][0];
    EXPECT_EQ(caption["class"].toString(), "TextField");
    EXPECT_EQ(caption["text"].toString(), "他说\"好\"");
    EXPECT_FALSE(caption["mouse"].toBoolean());
    EXPECT_FALSE(caption.has("children")) << "only containers have children";
    // One object a line, and a line closing each container with children.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4 + 3);
}

TEST(InputScript, ActionsDriveTheStage) {
    auto clock = std::make_shared<ManualClock>(0);
    // The clock and the application object are shared by the whole process. The test installs its
    // own clock and resets the application here, and undoes both at the end so that later tests
    // don't inherit them.
    setClock(clock);
    auto app = NativeApplication::nativeApplication();
    app->reset();
    auto stage = std::make_shared<Stage>(640, 960);
    int okClicks = 0, cancelClicks = 0;
    stage->addChild(captionButton("确定", 100, 100, &okClicks));
    stage->addChild(captionButton("取消", 100, 300, &cancelClicks));
    // Two buttons share this caption on purpose: the second run below needs a text that is
    // ambiguous.
    stage->addChild(captionButton("取消", 300, 300, &cancelClicks));
    auto field = std::make_shared<TextField>();
    field->setType(TextFieldType::INPUT);
    field->setX(0);
    // The field spans y 600 to 640 from x 0 to 300, so the taps at 50,620 and 10,620 land in it
    // and the typed text goes there.
    field->setY(600);
    field->setWidth(300);
    field->setHeight(40);
    stage->addChild(field);
    // The record is taken on the stage, so it also holds events that bubble up from the buttons
    // and the field. The wheel delta is added only when it isn't zero, as in "mouseWheel@7,8:-2".
    std::vector<std::string> mouse;
    for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_MOVE,
                          MouseEvent::MOUSE_WHEEL})
        stage->addEventListener(t, Handler::fn([&mouse](Event& e) {
                                    auto& m = static_cast<MouseEvent&>(e);
                                    mouse.push_back(e.type() + "@" + std::to_string(static_cast<int>(m.stageX)) + "," +
                                                    std::to_string(static_cast<int>(m.stageY)) +
                                                    (m.delta ? ":" + std::to_string(m.delta) : ""));
                                }));
    std::vector<std::string> appKeys;
    // The handler is kept in a variable because the same one is registered for both event types
    // and must be handed back to remove it at the end.
    auto onKey = Handler::fn([&appKeys](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        appKeys.push_back(e.type() + ":" + std::to_string(k.keyCode) + ":" + std::to_string(k.charCode) +
                          (k.shiftKey ? "+shift" : ""));
    });
    app->addEventListener(KeyboardEvent::KEY_DOWN, onKey);
    app->addEventListener(KeyboardEvent::KEY_UP, onKey);

    fs::path dir = scriptTempDir("actions");
    InputScript s;
    std::string err;
    ASSERT_TRUE(InputScript::parse("0 tap-text 确定\n"
                                   "1 move 7 8\n"
                                   "1 wheel 7 8 -2\n"
                                   "2 press 150 120\n"
                                   "2 release 150 120\n"
                                   "3 tap 50 620\n"
                                   "3 type 小明ab\n"
                                   "3 dump " + (dir / "d.json").string() + "\n"
                                   "3 key backspace\n"
                                   "3 key back\n"
                                   "3 key Q\n"
                                   // Onto the second half of 小 (the field's
                                   // size-12 text starts 2 pixels in): the caret
                                   // after it; then the editing keys.
                                   "4 tap 10 620\n"
                                   "4 type 红\n"
                                   "4 key home\n"
                                   "4 key delete\n"
                                   "4 key end\n"
                                   "4 key left\n"
                                   "4 key backspace\n"
                                   "4 key right\n"
                                   "4 type c\n"
                                   "4 shot " +
                                       (dir / "s.png").string() + "\n",
                                   s, &err))
        << err;
    // The backend works on the stage built above, and the later runs reuse that stage with
    // whatever text, focus and counts this run leaves.
    HeadlessBackend backend(*stage, clock);
    RunOptions opts;
    opts.frames = 5;
    // The options hold a pointer to the script, so the script must outlive the runs. The later
    // runs pass the same options and get new actions only because the script object is parsed
    // again in place.
    opts.input = &s;
    ASSERT_TRUE(backend.run(opts, &err)) << err;
    // One click comes from tap-text on frame 0, the other from the press and release on frame 2.
    EXPECT_EQ(okClicks, 2) << "tap-text and press/release on the caption's button";
    EXPECT_EQ(cancelClicks, 0);
    // Backspace turns 小明ab into 小明a. The tap puts the caret after 小, and typing gives 小红明a. Home
    // and delete leave 红明a; end, left and backspace remove 明; right and c then give 红ac. The Q key
    // adds nothing, since only type enters text.
    EXPECT_EQ(field->text(), "红ac") << "typed, one character taken back, then edited from a tapped caret";
    // A tap yields down, up and click at one point. The first three entries come from tap-text and
    // carry the centre of the caption, though the script gives no coordinates for it.
    const std::vector<std::string> wantMouse = {"mouseDown@150,120", "mouseUp@150,120", "click@150,120",
                                                "mouseMove@7,8",     "mouseWheel@7,8:-2", "mouseDown@150,120",
                                                "mouseUp@150,120",   "click@150,120",   "mouseDown@50,620",
                                                "mouseUp@50,620",    "click@50,620",    "mouseDown@10,620",
                                                "mouseUp@10,620",    "click@10,620"};
    EXPECT_EQ(mouse, wantMouse);
    // Only the key actions show up here, each as a down and up pair; the texts entered with type
    // leave no key events on the application.
    std::vector<std::string> wantKeys = {"keyDown:8:8",  "keyUp:8:8",  "keyDown:" + std::to_string(Keyboard::BACK) + ":27",
                                         "keyUp:" + std::to_string(Keyboard::BACK) + ":27",
                                         "keyDown:81:81+shift", "keyUp:81:81+shift"};
    // These are the editing keys of frame 4 in script order. Backspace alone among them has a
    // character code, 8; the others report 0.
    for (uint32_t k : {Keyboard::HOME, Keyboard::DELETE, Keyboard::END, Keyboard::LEFT,
                       Keyboard::BACKSPACE, Keyboard::RIGHT})
        for (const char* t : {"keyDown:", "keyUp:"}) wantKeys.push_back(t + std::to_string(k) + (k == Keyboard::BACKSPACE ? ":8" : ":0"));
    EXPECT_EQ(appKeys, wantKeys) << "keys reach the application object (the back key)";
    EXPECT_GT(testproc::slurp(dir / "s.png").size(), 100u);
    // The final b is taken away by the very next action of the same frame, so finding it in the
    // file shows that the dump was written at its place in the order and not at the end of the
    // frame.
    EXPECT_NE(testproc::slurp(dir / "d.json").find("\"text\": \"小明ab\""), std::string::npos)
        << "actions of a frame run in their order";

    // An ambiguous or missing text ends the run there, naming frame and text.
    ASSERT_TRUE(InputScript::parse("2 tap-text 取消\n3 tap-text 确定\n", s, &err));
    HeadlessBackend again(*stage, clock);
    EXPECT_FALSE(again.run(opts, &err));
    EXPECT_EQ(err, "frame 2: tap-text 取消: 2 visible, enabled objects show this text");
    // The run stops at the failing frame and not at the 5 asked for, so the tap-text of frame 3
    // isn't reached and the click count stays at 2.
    EXPECT_EQ(again.framesRun(), 2);
    EXPECT_EQ(okClicks, 2);
    ASSERT_TRUE(InputScript::parse("1 tap-text 没有\n", s, &err));
    HeadlessBackend third(*stage, clock);
    EXPECT_FALSE(third.run(opts, &err));
    EXPECT_EQ(err, "frame 1: tap-text 没有: no visible, enabled object shows this text");
    // A file that cannot be written.
    ASSERT_TRUE(InputScript::parse("1 dump " + (dir / "no/such/dir.json").string() + "\n", s, &err));
    HeadlessBackend fourth(*stage, clock);
    EXPECT_FALSE(fourth.run(opts, &err));
    // A zero from rfind with position 0 means the message starts with this text. The rest is left
    // open because it depends on the temporary path.
    EXPECT_EQ(err.rfind("frame 1: cannot write stage dump ", 0), 0u) << err;

    // The handler refers to the local list of keys, while the application object lives on after
    // the test, so it must be removed before the list goes away.
    app->removeEventListener(KeyboardEvent::KEY_DOWN, onKey);
    app->removeEventListener(KeyboardEvent::KEY_UP, onKey);
    app->reset();
    setClock(std::make_shared<SystemClock>());
    fs::remove_all(dir);
}

TEST(Executable, InputScriptAndStageDumpOptions) {
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::path dir = scriptTempDir("exe");
    // Writes a file and returns its path in single quotes, ready for a shell command. The stream
    // is a temporary that closes at the end of its statement, so the content is complete on disk
    // before any command reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return "'" + (dir / name).string() + "'";
    };
    // The 20 frames are what the "after the last frame (20)" case relies on. The data directory
    // lies inside the temporary one, so it goes away with the clean-up at the end.
    std::string base = "'" + exe + "' --demo --headless --seed 7 --frames 20 --data-dir '" + (dir / "data").string() + "'";

    // A good script: its shot and dump, and the dump after the last frame.
    std::string good = write("good.txt", "5 tap 320 480\n10 shot " + (dir / "s10.png").string() + "\n10 dump " +
                                 (dir / "d10.json").string() + "\n");
    // The paths inside the script carry no quotes, since a file name there runs to the end of the
    // line; the paths on the command line need them for the shell.
    EXPECT_EQ(testproc::exitStatus(base + " --input " + good + " --dump-stage '" + (dir / "end.json").string() +
                               "' > /dev/null 2>&1"),
              0);
    EXPECT_GT(fs::file_size(dir / "s10.png"), 1000u);
    json::Limits deep;
    deep.maxDepth = 1024;
    EXPECT_EQ(json::parse(testproc::slurp(dir / "d10.json"), deep)["class"].toString(), "Stage");
    EXPECT_EQ(json::parse(testproc::slurp(dir / "end.json"), deep)["class"].toString(), "Stage");

    // Bad scripts and options: status 2 and one line naming the line.
    struct Bad {
        std::string args;
        std::string line;
    };
    // Each entry pairs arguments with a piece of the expected message. The last two end with an
    // option that lacks its value; this works because the arguments are appended last and the
    // shell takes the redirections out.
    const std::vector<Bad> bad = {
        {"--input " + write("order.txt", "5 tap 1 1\n\n4 tap 1 1\n"), "line 3: frame 4 comes before frame 5 of line 1"},
        {"--input " + write("unknown.txt", "1 swipe 1 1\n"), "line 1: unknown action 'swipe'"},
        {"--input " + write("late.txt", "1 tap 1 1\n21 tap 1 1\n"), "line 2: frame 21 is after the last frame (20)"},
        {"--input '" + (dir / "missing.txt").string() + "'", "cannot read the input script"},
        {"--input", "--input needs a script file"},
        {"--dump-stage", "--dump-stage needs a file name"},
    };
    for (const auto& b : bad) {
        std::string cmd = base + " " + b.args;
        EXPECT_EQ(testproc::exitStatus(cmd + " > /dev/null 2>&1"), 2) << b.args;
        // The command runs a second time here, as one call yields the status and the other the
        // error text.
        std::string err = scriptStderr(cmd);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.rfind("tarnwick: ", 0), 0u) << err;
        EXPECT_NE(err.find(b.line), std::string::npos) << err;
    }
    // A window run takes no script.
    EXPECT_EQ(testproc::exitStatus("'" + exe + "' --demo --input " + good + " > /dev/null 2>&1"), 2);

    // A text nothing shows: status 1, the frame and the text on one line.
    std::string none = write("none.txt", "3 tap-text 没有这个按钮\n");
    // The script is well formed, so it passes the checks at the start and fails only when frame 3
    // looks for the text.
    EXPECT_EQ(testproc::exitStatus(base + " --input " + none + " > /dev/null 2>&1"), 1);
    EXPECT_EQ(scriptStderr(base + " --input " + none),
              "tarnwick: frame 3: tap-text 没有这个按钮: no visible, enabled object shows this text\n");
    // A megabyte of text is cut in the line, which still says how long it was.
    std::string huge = write("huge.txt", "3 tap-text " + std::string(1 << 20, 'x') + "\n");
    EXPECT_EQ(testproc::exitStatus(base + " --input " + huge + " > /dev/null 2>&1"), 1);
    std::string hugeErr = scriptStderr(base + " --input " + huge);
    // The text alone is 1 << 20 = 1048576 bytes, so staying under 300 shows that the message was
    // shortened. The full length must still appear in it, as the check on "(1048576 bytes)" asks.
    EXPECT_LT(hugeErr.size(), 300u);
    EXPECT_EQ(std::count(hugeErr.begin(), hugeErr.end(), '\n'), 1) << hugeErr;
    EXPECT_NE(hugeErr.find("(1048576 bytes)"), std::string::npos) << hugeErr;
    // A dump that cannot be written is a failure while running.
    EXPECT_EQ(testproc::exitStatus(base + " --dump-stage '" + (dir / "no/such.json").string() + "' > /dev/null 2>&1"), 1);
    fs::remove_all(dir);
}
