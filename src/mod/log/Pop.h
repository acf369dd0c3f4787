// Toasts: short texts over the game that go away by themselves.
//
// Pop is the general toast: a label on the dark nine-grid panel
// "png.comp.bg8" (short, long and steady forms); Pop2NoBack a gain that
// floats up; PopLocal a number rising over a fighter; PopLocalBold an
// outlined text fading in place. They are toolkit components (an image with
// a label, or a label) animated with the tween engine, so they need the UI
// services (App.render) like every component.
//
// The labels take HTML: text from players, saves or servers must be escaped
// (rt::escapeMarkup) by the caller before it becomes part of a toast.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "rt/core/Reset.h"

namespace rt {
class Event;
}

namespace tw {

// Made with Component::create, or with make_shared by callers that keep a
// toast of their own (the input lock, the clock freeze): such a toast is
// built when it is first shown.
class Pop : public Image {
public:
    Pop();
    std::string className() const override { return "Pop"; }
    void constructed() override;

    // A short toast; at most five are alive, the oldest is shut at once.
    static void pop(const std::string& val);
    // A long toast that waits to be tapped (not counted against the five).
    static void pop_long(const std::string& val);
    // A message of this program's own that the game's toasts must not hide
    // (a full bag during a replay, told while level-up rewards are toasted):
    // a long toast, which rests above the place of the short ones. While
    // another of these is shown it waits its turn; a text already waiting
    // is not queued twice.
    static void pop_aside(const std::string& val);
    // The texts of those shown and waiting, in order.
    static std::vector<std::string> asideTexts();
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
    std::shared_ptr<Label> t;

    static inline std::vector<std::shared_ptr<Pop>> _waiting_lists;
    static inline std::vector<std::shared_ptr<Pop>> _insts_list;
    // Forgets every instance (tests, a new start).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    // Where the short and the long toast rest, and the toasts' height.
    static constexpr double REST_Y = 390;
    static constexpr double LONG_REST_Y = 250;
    static constexpr double HEIGHT = 175;
    // The text's margins left and right of the panel's edges, and the room
    // kept under its last line when a long text makes the panel grow.
    static constexpr double TEXT_MARGIN = 20;
    static constexpr double TEXT_BOTTOM = 15;
    // While a modal dialog with buttons (an alert) or a steady toast (an
    // offline replay's count-down) is shown, the short and long toasts are
    // drawn this far off their own y, so that none at rest covers those
    // buttons or lies over the steady toast (or under it); it goes back to
    // 0 once no such toast is left. Their y (what the tweens move) stays
    // their own.
    static double shift() { return _shift; }
    double y() const override { return logicalY_; }
    void setY(double v) override;

private:
    std::shared_ptr<Pop> self();
    // Shows the text, wrapped, and fits the panel's height to it.
    void showText(const std::string& val);
    void addToStage();
    // Starts following the alerts and steady toasts while a floating toast
    // is shown.
    void floatOnStage(double restY);
    static void keepClear(rt::Event& e);
    bool listening_ = false;
    // Showing a message of pop_aside.
    bool aside_ = false;
    static void showAside(const std::string& val);
    static void nextAside(rt::Event& e);
    static inline std::weak_ptr<Pop> _aside_shown;
    static inline std::deque<std::string> _aside_waiting;
    // A short or long toast on its way (the steady one keeps its place).
    bool floating_ = false;
    // Showing a steady message until faded or shut.
    bool steady_ = false;
    double restY_ = REST_Y;
    double logicalY_ = 0;
    static inline double _shift = 0;
};

class Pop2NoBack : public Label {
public:
    Pop2NoBack() = default;
    std::string className() const override { return "Pop2NoBack"; }
    void constructed() override;

    static void pop(const std::string& val);
    static std::shared_ptr<Pop2NoBack> getInst();

    // Shows the gain and starts it floating.
    void setText(const std::string& val) override;
    using Label::text;
    void text(const std::string& val) { setText(val); }
    virtual void _shut();

    // While on (an offline replay, which gains many things a frame), gains
    // wait their turn: each starts floating, on its own row or another of
    // the five, only where it will lie over none still floating while they
    // rise together. Its text and its sideways offset
    // (drawn when it is gained, so the draws keep their order) are kept.
    // A gain that found no row within STALE_MS of coming does not float:
    // floating later, beside counts that have moved on (a bag filled up
    // meanwhile), it would read as a gain now that is not there. The
    // message log keeps it.
    static void setPaced(bool on);
    static bool paced() { return _paced; }
    // Gains waiting their turn.
    static size_t waiting() { return _queue.size(); }
    // How far two floating gains stay apart (a line of their text).
    static constexpr double LINE = 32;
    // The label's height (a gain of more lines grows), and the margins that
    // keep its text on the stage whatever its sideways offset.
    static constexpr double HEIGHT = 60;
    static constexpr double SIDE_MARGIN = 40;
    // How long a gain may wait for its turn (milliseconds of the timer).
    static constexpr double STALE_MS = 1000;

    static inline int _showing = 0;
    static inline std::vector<std::shared_ptr<Pop2NoBack>> _insts;
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    struct Waiting {
        std::string text;
        double x;
        double gainedMs;
    };
    // Starts the first waiting gain when a row is free; false when none is.
    static bool startWaiting(double nowMs);
    // Drops the gains that waited longer than STALE_MS.
    static void dropStale(double nowMs);
    static void startWaitingEvent(rt::Event& e);
    // Where and when it started floating.
    double startY_ = 0;
    double startMs_ = 0;
    bool afloat_ = false;
    std::optional<Waiting> placed_;
    double placedY_ = 0;
    // The label's own construction sets the empty text: that is no gain.
    bool ready_ = false;
    static inline bool _paced = false;
    static inline std::deque<Waiting> _queue;
};

// Taken from the object pool by the caller, placed on its parent; setting
// the text starts the animation, and the instance returns itself to the pool.
class PopLocal : public Label {
public:
    PopLocal() = default;
    std::string className() const override { return "PopLocal"; }
    void constructed() override;
    void setText(const std::string& val) override;
    using Label::text;
    void text(const std::string& val) { setText(val); }
    virtual void _shut();

private:
    bool ready_ = false;
};

class PopLocalBold : public Label {
public:
    PopLocalBold() = default;
    std::string className() const override { return "PopLocalBold"; }
    void constructed() override;
    void setText(const std::string& val) override;
    using Label::text;
    void text(const std::string& val) { setText(val); }
    virtual void _shut();

private:
    bool ready_ = false;
};

}  // namespace tw
