/*
 * Turns the text of an input script into a list of actions and later plays them on a stage one at
 * a time. InputScript::parse cuts the text into lines and gives each to inputScriptLine, which
 * fills an InputAction or returns a complaint that parse prefixes with the line number. Syntax and
 * ranges are settled there, so applyInputAction fails only on what the running stage or the file
 * system decides. Nothing here waits for a frame: the caller picks the moment and calls
 * applyInputAction for each action in list order.
 */
#include "rt/backend/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "rt/backend/Backend.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/StageInspect.h"

namespace rt {

namespace {

using Kind = InputAction::Kind;

struct InputScriptWord {
    const char* word;
    Kind kind;
};

constexpr InputScriptWord kInputScriptWords[] = {
    {"tap", Kind::Tap},         {"press", Kind::Press}, {"move", Kind::Move}, {"release", Kind::Release},
    {"wheel", Kind::Wheel},     {"tap-text", Kind::TapText}, {"type", Kind::Type}, {"key", Kind::Key},
    {"shot", Kind::Shot},       {"dump", Kind::Dump},
};

// Far enough off the stage for any test, small enough to stay exact.
constexpr double kInputScriptMaxCoord = 1e6;
constexpr int kInputScriptMaxWheel = 1000;
// Has 13 digits, which is where the length limit in inputScriptFrame comes from; raise both
// together.
constexpr long long kInputScriptMaxFrame = 1000000000000LL;

bool inputScriptBlank(char c) { return c == ' ' || c == '\t'; }

// Digits only, at most `max`.
bool inputScriptFrame(const std::string& s, int64_t& out) {
    // The length limit keeps strtoll from overflowing, and the digit test leaves no sign or blank
    // for it to accept. "9999999999999" gets past this line and is refused by the maximum below.
    if (s.empty() || s.size() > 13 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > kInputScriptMaxFrame) return false;
    out = v;
    return true;
}

// An optional minus, digits, and an optional fraction ("12", "-3.5").
bool inputScriptNumber(const std::string& s, double& out) {
    // The form is checked by hand because strtod alone would also take "1e3", "0x10", "inf" and
    // leading blanks.
    size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (digits == 0) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        size_t frac = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
        if (frac == 0) return false;
    }
    if (i != s.size()) return false;
    // strtod sets errno on a range error but does not reset it on success, so a value left by an
    // earlier call would refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), nullptr);
    if (errno != 0 || !std::isfinite(v) || std::fabs(v) > kInputScriptMaxCoord) return false;
    out = v;
    return true;
}

bool inputScriptValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t adv = 1;
        char32_t cp = utf8Decode(s, i, adv);
        // A U+FFFD written in the script takes three bytes in UTF-8, so the length of one
        // separates a byte that could not be decoded from that legitimate character.
        if (cp == 0xFFFD && adv == 1) return false;
        i += adv;
    }
    return true;
}

// The names `key` takes, for its messages.
constexpr const char* kInputScriptKeyNames = "back, enter, tab, backspace, delete, home, end, left, right or a letter";

// Key and character codes of a named key, as the window's keyboard gives them.
bool inputScriptKey(const std::string& name, InputAction& a) {
    struct Named {
        const char* name;
        uint32_t key, ch;
    };
    static constexpr Named kNamed[] = {{"back", Keyboard::BACK, 27},
                                       {"enter", Keyboard::ENTER, 13},
                                       {"tab", Keyboard::TAB, 9},
                                       {"backspace", Keyboard::BACKSPACE, 8},
                                       {"delete", Keyboard::DELETE, 0},
                                       {"home", Keyboard::HOME, 0},
                                       {"end", Keyboard::END, 0},
                                       {"left", Keyboard::LEFT, 0},
                                       {"right", Keyboard::RIGHT, 0}};
    // Names match exactly, in lower case; a character code of 0 marks a key that produces no
    // character.
    for (const auto& n : kNamed) {
        if (name == n.name) {
            a.keyCode = n.key;
            a.charCode = n.ch;
            return true;
        }
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) {
        char c = name[0];
        // Capitals come before small letters in ASCII, and the test above let only letters
        // through. "a" gives key 65, character 97 and no shift; "A" gives key 65, character 65 and
        // shift.
        a.shift = c <= 'Z';
        a.keyCode = static_cast<uint32_t>(a.shift ? c : c - 'a' + 'A');
        a.charCode = static_cast<uint32_t>(c);
        return true;
    }
    return false;
}

// The words of `s` split at blanks.
std::vector<std::string> inputScriptWords(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && inputScriptBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !inputScriptBlank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string inputScriptTrimEnd(std::string s) {
    while (!s.empty() && inputScriptBlank(s.back())) s.pop_back();
    return s;
}

// Parses one non-blank line; returns what is wrong, or empty.
std::string inputScriptLine(const std::string& line, InputAction& a) {
    size_t i = 0;
    // Takes the next word and leaves `i` just behind it, so the calls must follow the order of the
    // line. At the end of the line it returns an empty string, which the checks below report.
    auto word = [&] {
        while (i < line.size() && inputScriptBlank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !inputScriptBlank(line[i])) ++i;
        return line.substr(start, i - start);
    };
    std::string frame = word();
    if (!inputScriptFrame(frame, a.frame)) return "the frame must be a whole number (got '" + clipForMessage(frame) + "')";
    std::string action = word();
    if (action.empty()) return "an action is missing after the frame";
    bool known = false;
    for (const auto& w : kInputScriptWords) {
        if (action == w.word) {
            a.kind = w.kind;
            known = true;
        }
    }
    if (!known) return "unknown action '" + clipForMessage(action) + "'";
    while (i < line.size() && inputScriptBlank(line[i])) ++i;
    // `rest` keeps its inner and trailing blanks for the actions that take free text, while `args`
    // is the same part split up for those that take a fixed number of words.
    std::string rest = line.substr(i);
    std::vector<std::string> args = inputScriptWords(rest);
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
        case Kind::Wheel: {
            bool wheel = a.kind == Kind::Wheel;
            std::string need = action + (wheel ? " needs X Y DY" : " needs X Y") + " (stage points" +
                               (wheel ? ", DY a whole number" : "") + ")";
            if (args.size() != (wheel ? 3u : 2u)) return need;
            if (!inputScriptNumber(args[0], a.x) || !inputScriptNumber(args[1], a.y)) return need;
            if (wheel) {
                double d = 0;
                // DY goes through the same number parser, so "3.0" is accepted as 3 and "2.5" is
                // refused. The limit also keeps the cast to int in range.
                if (!inputScriptNumber(args[2], d) || d != std::trunc(d) || std::fabs(d) > kInputScriptMaxWheel)
                    return need + ", DY at most " + std::to_string(kInputScriptMaxWheel) + " either way";
                a.delta = static_cast<int>(d);
            }
            return {};
        }
        case Kind::Type:
            if (rest.empty()) return "type needs TEXT";
            if (!inputScriptValidUtf8(rest)) return "type needs TEXT in UTF-8";
            // Not trimmed, unlike the texts and file names below: blanks at the end of the line
            // are typed too.
            a.text = rest;
            return {};
        case Kind::TapText:
        case Kind::Shot:
        case Kind::Dump:
            a.text = inputScriptTrimEnd(rest);
            if (a.text.empty()) return action + (a.kind == Kind::TapText ? " needs TEXT" : " needs FILE");
            if (a.kind == Kind::TapText && !inputScriptValidUtf8(a.text)) return "tap-text needs TEXT in UTF-8";
            if (a.kind == Kind::Shot && a.frame == 0)
                return "shot needs a frame of 1 or more (nothing is drawn before the first frame)";
            return {};
        case Kind::Key:
            if (args.size() != 1) return std::string("key needs one NAME (") + kInputScriptKeyNames + ")";
            if (!inputScriptKey(args[0], a))
                return "unknown key '" + clipForMessage(args[0]) + "' (" + kInputScriptKeyNames + ")";
            a.text = args[0];
            return {};
    }
    return {};
}

bool inputScriptWriteFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << data;
    // Closing flushes the buffer, so a full disk may show only here; the stream is tested after
    // it, not before.
    f.close();
    return static_cast<bool>(f);
}

void inputScriptClick(Stage& stage, double x, double y) {
    stage.mouseDown(x, y);
    stage.mouseUp(x, y);
}

}  // namespace

// All or nothing: `out` is emptied first and again on the first bad line, so a failed parse leaves
// no partial script. `error` may be null.
bool InputScript::parse(const std::string& text, InputScript& out, std::string* error) {
    out.actions.clear();
    int lineNo = 0;
    int lastLine = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Without a further newline `pos` goes one past the size, which ends the loop. For "a\nb"
        // (size 3) it runs 0, 2, 4. A newline at the very end yields one more empty line, which is
        // skipped.
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Scripts with CRLF line ends would otherwise carry the '\r' into a text or file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // '#' starts a comment only as the first non-blank character; further along it belongs to
        // the line, as in "5 type #1".
        if (first == std::string::npos || line[first] == '#') continue;
        InputAction a;
        a.line = lineNo;
        std::string why = inputScriptLine(line, a);
        // Equal frames are allowed and keep their script order: 10 after 10 passes, 9 after 10
        // does not. Comparing with the last stored action is enough, since that one holds the
        // highest frame so far.
        if (why.empty() && !out.actions.empty() && a.frame < out.actions.back().frame)
            why = "frame " + std::to_string(a.frame) + " comes before frame " + std::to_string(out.actions.back().frame) +
                  " of line " + std::to_string(lastLine) + " (frames go up)";
        if (!why.empty()) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            out.actions.clear();
            return false;
        }
        lastLine = lineNo;
        out.actions.push_back(std::move(a));
    }
    return true;
}

// An action on `lastFrame` itself passes. As parse keeps the frames ascending, the first action
// found is also the earliest one out of reach.
std::string InputScript::checkLastFrame(int64_t lastFrame) const {
    for (const auto& a : actions) {
        if (a.frame > lastFrame)
            return "line " + std::to_string(a.line) + ": frame " + std::to_string(a.frame) +
                   " is after the last frame (" + std::to_string(lastFrame) + ")";
    }
    return {};
}

bool applyInputAction(const InputAction& a, HeadlessBackend& backend, Stage& stage, std::string* error) {
    // Sets the message and returns false, so that a case can fail in a single return statement.
    auto fail = [&](const std::string& what) {
        if (error) *error = "frame " + std::to_string(a.frame) + ": " + what;
        return false;
    };
    switch (a.kind) {
        case Kind::Tap: inputScriptClick(stage, a.x, a.y); break;
        case Kind::Press: stage.mouseDown(a.x, a.y); break;
        case Kind::Move: stage.mouseMove(a.x, a.y); break;
        case Kind::Release: stage.mouseUp(a.x, a.y); break;
        case Kind::Wheel: stage.mouseWheel(a.x, a.y, a.delta); break;
        case Kind::TapText: {
            auto found = findByText(stage, a.text);
            // None or several matches both fail, as the script would otherwise click an arbitrary
            // object.
            if (found.size() != 1)
                return fail("tap-text " + clipForMessage(a.text) + ": " +
                            (found.empty() ? std::string("no visible, enabled object shows this text")
                                           : std::to_string(found.size()) + " visible, enabled objects show this text"));
            // Bounds are taken in stage coordinates, which the mouse calls expect: x 100 with
            // width 40 clicks at 120.
            Rectangle b = found[0]->getBounds(&stage);
            inputScriptClick(stage, b.x + b.width / 2, b.y + b.height / 2);
            break;
        }
        case Kind::Type:
            // One text event a character, as a keyboard types them.
            for (size_t i = 0; i < a.text.size();) {
                size_t adv = 1;
                // Advances by whole characters, so a multi-byte one arrives as one event; parse
                // has already refused malformed text.
                utf8Decode(a.text, i, adv);
                stage.textInput(a.text.substr(i, adv));
                i += adv;
            }
            break;
        case Kind::Key: {
            KeyModifiers mods;
            mods.shift = a.shift;
            // Down and up are sent within the same action with the same codes, so the key does not
            // stay held for the next one.
            deliverKey(stage, true, a.keyCode, a.charCode, mods);
            deliverKey(stage, false, a.keyCode, a.charCode, mods);
            break;
        }
        case Kind::Shot:
            if (!backend.writeScreenshot(a.text)) return fail("cannot write screenshot " + clipForMessage(a.text, 400));
            break;
        case Kind::Dump:
            // The display list is taken at this point, so it shows the effect of the actions
            // applied before it.
            if (!inputScriptWriteFile(a.text, dumpDisplayList(stage))) return fail("cannot write stage dump " + clipForMessage(a.text, 400));
            break;
    }
    return true;
}

}  // namespace rt
