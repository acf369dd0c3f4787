// Input events of the app runtime: pointer, keyboard, text and focus.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Event.h"

namespace rt {

// A forward declaration is enough here, because the events hold this type only through shared_ptr.
class InteractiveObject;

class MouseEvent : public Event {
public:
    // These names are plain character pointers: compare them as strings, since == between two
    // pointers compares addresses.
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    // The defaults are the same for every type name, including rollOver and rollOut; a sender that
    // wants an event not to bubble must pass false itself.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::string className() const override { return "MouseEvent"; }
    // Copies through the concrete class, so the MouseEvent fields survive when the caller holds
    // only an Event. The copy shares relatedObject rather than duplicating it.
    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }
    // Has an empty body, so calling it has no effect.
    void updateAfterEvent() {}

    // Position relative to the target, and on the stage.
    double localX = NAN, localY = NAN;
    // NAN marks a position that has not been filled in. It is unequal even to itself, so test it
    // with std::isnan, not ==.
    double stageX = NAN, stageY = NAN;
    // The object the pointer came from (over) or went to (out).
    std::shared_ptr<InteractiveObject> relatedObject;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    bool buttonDown = false;
    // Wheel: positive when rolled away from the user.
    int delta = 0;
};

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::string className() const override { return "KeyboardEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<KeyboardEvent>(*this); }
    // A bubbling, cancelable key event as the runtime sends it.
    static std::shared_ptr<KeyboardEvent> make(const std::string& type, uint32_t keyCode, uint32_t charCode,
                                               bool ctrl, bool alt, bool shift) {
        // Both flags are passed explicitly because the constructor's default for cancelable is
        // false. keyLocation is not a parameter and stays 0.
        auto e = std::make_shared<KeyboardEvent>(type, true, true);
        e->keyCode = keyCode;
        e->charCode = charCode;
        e->ctrlKey = ctrl;
        e->altKey = alt;
        e->shiftKey = shift;
        return e;
    }

    uint32_t charCode = 0;
    uint32_t keyCode = 0;
    uint32_t keyLocation = 0;
    bool ctrlKey = false, altKey = false, shiftKey = false;
};

// Unlike the other events here, it does not bubble by default; a sender must pass true for that.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* LINK = "link";

    // In the initializer the outer text is the member and the inner one the parameter, which is
    // moved from and should not be read afterwards.
    explicit TextEvent(std::string type, bool bubbles = false, bool cancelable = false, std::string text = "")
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}
    std::string className() const override { return "TextEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<TextEvent>(*this); }

    std::string text;
};

class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    std::string className() const override { return "FocusEvent"; }
    std::shared_ptr<Event> clone() const override { return std::make_shared<FocusEvent>(*this); }

    // Null until the sender sets it. This is a strong reference, so keeping the event also keeps
    // that object alive.
    std::shared_ptr<InteractiveObject> relatedObject;
    bool shiftKey = false;
    uint32_t keyCode = 0;
};

// Key codes as the app runtime reports them (US keyboard layout codes).
struct Keyboard {
    static constexpr uint32_t BACKSPACE = 8;
    static constexpr uint32_t TAB = 9;
    static constexpr uint32_t ENTER = 13;
    static constexpr uint32_t SHIFT = 16;
    static constexpr uint32_t CONTROL = 17;
    static constexpr uint32_t ALTERNATE = 18;
    static constexpr uint32_t ESCAPE = 27;
    static constexpr uint32_t SPACE = 32;
    static constexpr uint32_t PAGE_UP = 33;
    static constexpr uint32_t PAGE_DOWN = 34;
    static constexpr uint32_t END = 35;
    static constexpr uint32_t HOME = 36;
    // The four arrows are consecutive, 37 to 40, in the order left, up, right, down.
    static constexpr uint32_t LEFT = 37;
    static constexpr uint32_t UP = 38;
    static constexpr uint32_t RIGHT = 39;
    static constexpr uint32_t DOWN = 40;
    static constexpr uint32_t DELETE = 46;
    static constexpr uint32_t F1 = 112;
    // The device's back key; the window backend reports Escape as this.
    static constexpr uint32_t BACK = 0x1000016;
    // BACK and MENU lie far above the other codes, so a small table indexed by key code cannot
    // hold them, nor can a 16-bit integer.
    static constexpr uint32_t MENU = 0x1000012;
};

}  // namespace rt
