// Scripted input of headless runs: a text file, one action a line, each
// starting with the frame after which it happens (ascending; 0: before the
// first frame):
//   F tap X Y | F press X Y | F move X Y | F release X Y   (stage points)
//   F wheel X Y DY                                        (DY: the wheel delta)
//   F tap-text TEXT   tap the centre of the one visible, enabled object
//                     whose own text is TEXT
//   F type TEXT       typed text (UTF-8) into the focused field
//   F key NAME        back, enter, tab, backspace, delete, home, end, left,
//                     right or a letter
//   F shot FILE       a screenshot of frame F
//   F dump FILE       the display list as JSON (rt::dumpDisplayList)
// TEXT and FILE are the rest of the line after the blanks that follow the
// action word. Blank lines and lines starting with '#' are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class Stage;
class HeadlessBackend;

struct InputAction {
    enum class Kind { Tap, Press, Move, Release, Wheel, TapText, Type, Key, Shot, Dump };
    // The script line (from 1), for messages.
    int line = 0;
    int64_t frame = 0;
    Kind kind = Kind::Tap;
    double x = 0, y = 0;
    int delta = 0;
    // The text, file, or key name.
    std::string text;
    // Key actions: the key and character codes, and whether shift is held.
    uint32_t keyCode = 0, charCode = 0;
    bool shift = false;
};

struct InputScript {
    std::vector<InputAction> actions;
    // Parses the text of a script; on a bad line returns false with
    // "line N: what is wrong" in `error`.
    static bool parse(const std::string& text, InputScript& out, std::string* error);
    // "line N: ..." for the first action after `lastFrame`, else empty.
    std::string checkLastFrame(int64_t lastFrame) const;
};

// Runs one action on the backend's stage. A failure (a text that no object
// or more than one shows, a file that cannot be written) returns false with
// "frame F: what failed" in `error`.
bool applyInputAction(const InputAction& action, HeadlessBackend& backend, Stage& stage, std::string* error);

}  // namespace rt
