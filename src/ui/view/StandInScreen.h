// STAND-IN building blocks of the screens that the system screens will
// replace: a screen base (a sprite that is a view), text labels, input
// fields and plain buttons drawn with the runtime's display objects.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "iterface/IView.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

namespace tw {

class StandInScreen : public rt::Sprite, public IView {
public:
    std::string className() const override { return "StandInScreen"; }
    void show(const rt::Value&) override {}
    void hide() override {}

    // A text at (x, y) in a box of w x h.
    std::shared_ptr<rt::TextField> addLabel(const std::string& text, double x, double y, double w, double h,
                                            double size = 24, uint32_t color = 0xffffff);
    // An editable one-line field.
    std::shared_ptr<rt::TextField> addInput(double x, double y, double w, double h);
    // A button: a panel with its label; onClick runs on a click.
    std::shared_ptr<rt::Sprite> addButton(const std::string& label, double x, double y, double w, double h,
                                          std::function<void()> onClick);
    // The button's click (tests press buttons through it).
    static void press(const std::shared_ptr<rt::Sprite>& button);
};

}  // namespace tw
