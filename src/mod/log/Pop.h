// Toasts: short texts over the game that go away by themselves.
//
// Pop is the general toast on a dark panel (short, long and steady forms);
// Pop2NoBack a gain that floats up; PopLocal a number rising over a fighter;
// PopLocalBold an outlined text fading in place. They are display objects of
// the runtime (a sprite with a text field, or a text field) animated with the
// tween engine. The panel is drawn as a plain dark rectangle until the
// toolkit's image component and its asset land.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

namespace rt {
class Event;
class Shape;
}  // namespace rt

namespace tw {

class Pop : public rt::Sprite {
public:
    Pop();
    std::string className() const override { return "Pop"; }

    // A short toast; at most five are alive, the oldest is shut at once.
    static void pop(const std::string& val);
    // A long toast that waits to be tapped (not counted against the five).
    static void pop_long(const std::string& val);
    static std::shared_ptr<Pop> getInst();

    virtual void setText(const std::string& val, double d);
    virtual void text_long(const std::string& val);
    // Shows the text where the caller placed the toast until fadeout or _shut.
    virtual void text_stady(const std::string& val);
    virtual void fadeout();
    virtual void _listenClick();
    virtual void click(rt::Event& e);
    virtual void _shut();

    int _long_pop = 0;
    std::shared_ptr<rt::TextField> t;

    static inline std::vector<std::shared_ptr<Pop>> _waiting_lists;
    static inline std::vector<std::shared_ptr<Pop>> _insts_list;
    // Forgets every instance (tests, a new start).
    static void resetAll();

private:
    std::shared_ptr<Pop> self();
    void addToStage();
    bool listening_ = false;
};

class Pop2NoBack : public rt::TextField {
public:
    Pop2NoBack();
    std::string className() const override { return "Pop2NoBack"; }

    static void pop(const std::string& val);
    static std::shared_ptr<Pop2NoBack> getInst();

    using rt::TextField::text;
    // Shows the gain and starts it floating.
    virtual void text(const std::string& val);
    virtual void _shut();

    static inline int _showing = 0;
    static inline std::vector<std::shared_ptr<Pop2NoBack>> _insts;
    static void resetAll();
};

// Taken from the object pool by the caller, placed on its parent; setting
// the text starts the animation, and the instance returns itself to the pool.
class PopLocal : public rt::TextField {
public:
    PopLocal();
    std::string className() const override { return "PopLocal"; }
    using rt::TextField::text;
    virtual void text(const std::string& val);
    virtual void _shut();
};

class PopLocalBold : public rt::TextField {
public:
    PopLocalBold();
    std::string className() const override { return "PopLocalBold"; }
    using rt::TextField::text;
    virtual void text(const std::string& val);
    virtual void _shut();
};

}  // namespace tw
