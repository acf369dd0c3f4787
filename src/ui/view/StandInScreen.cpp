// STAND-IN: see StandInScreen.h.
#include "ui/view/StandInScreen.h"

#include "rt/display/Events.h"
#include "rt/display/Graphics.h"
#include "rt/display/Shape.h"

namespace tw {

namespace {

// Starts from the runtime's default format, so fields not set here, such as the alignment, keep
// their defaults.
rt::TextFormat standInFormat(double size, uint32_t color) {
    rt::TextFormat f = rt::defaultFieldFormat();
    f.font = "Noto Sans CJK SC";
    f.size = size;
    f.color = color;
    return f;
}

// A button that runs its callback on a click.
class StandInButton : public rt::Sprite {
public:
    // The callback may be empty; both onClick and run test it, and the button then does nothing.
    explicit StandInButton(std::function<void()> cb) : cb_(std::move(cb)) {}
    std::string className() const override { return "StandInButton"; }
    void onClick(rt::Event&) {
        if (cb_) cb_();
    }
    void run() {
        if (cb_) cb_();
    }

private:
    std::function<void()> cb_;
};

}  // namespace

std::shared_ptr<rt::TextField> StandInScreen::addLabel(const std::string& text, double x, double y, double w,
                                                       double h, double size, uint32_t color) {
    auto t = std::make_shared<rt::TextField>();
    t->setDefaultTextFormat(standInFormat(size, color));
    t->setWordWrap(true);
    t->setMultiline(true);
    t->setX(x);
    t->setY(y);
    t->setWidth(w);
    t->setHeight(h);
    t->setText(text);
    // A label takes no mouse input, so it can't catch a click meant for something beneath it.
    t->setMouseEnabled(false);
    addChild(t);
    return t;
}

std::shared_ptr<rt::TextField> StandInScreen::addInput(double x, double y, double w, double h) {
    auto t = std::make_shared<rt::TextField>();
    t->setDefaultTextFormat(standInFormat(26, 0x202020));
    t->setType(rt::TextFieldType::INPUT);
    t->setBackground(true);
    t->setBackgroundColor(0xf4efe2);
    t->setBorder(true);
    t->setBorderColor(0x806040);
    // This cap of 16 characters applies to the field only; the login code still runs its own
    // length check on the text.
    t->setMaxChars(16);
    t->setX(x);
    t->setY(y);
    t->setWidth(w);
    t->setHeight(h);
    addChild(t);
    return t;
}

std::shared_ptr<rt::Sprite> StandInScreen::addButton(const std::string& label, double x, double y, double w,
                                                     double h, std::function<void()> onClick) {
    // The button owns the callback. Callers in the screens capture their own `this`, so a button
    // must not be pressed after its screen is gone.
    auto b = std::make_shared<StandInButton>(std::move(onClick));
    b->graphics().beginFill(0xc08030);
    b->graphics().drawRoundRect(0, 0, w, h, 16, 16);
    b->graphics().endFill();
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f = standInFormat(24, 0xffffff);
    f.align = rt::TextFormatAlign::CENTER;
    t->setDefaultTextFormat(f);
    t->setWidth(w);
    t->setHeight(h);
    // The text box is as wide as the button and centred by its format; vertically it is shifted by
    // hand. A height of 60 puts the text at y 14, a height of 70 at y 19.
    t->setY(h / 2 - 16);
    t->setText(label);
    // Without this the text field lying over the panel could become the target of the click
    // instead of the button.
    t->setMouseEnabled(false);
    b->addChild(t);
    b->setX(x);
    b->setY(y);
    b->setButtonMode(true);
    // The handler is bound to the raw pointer because the listener sits on the button itself; an
    // owning pointer there would make the button keep itself alive.
    b->addEventListener(rt::MouseEvent::CLICK, rt::Handler(b.get(), &StandInButton::onClick));
    addChild(b);
    return b;
}

void StandInScreen::press(const std::shared_ptr<rt::Sprite>& button) {
    // Null or a sprite of another class fails the cast and is ignored. The callback runs directly,
    // without a mouse event being sent.
    if (auto* b = dynamic_cast<StandInButton*>(button.get())) b->run();
}

}  // namespace tw
