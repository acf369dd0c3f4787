// The dark bar at the bottom of the stage with the help link of the current
// screen.
#pragma once

#include "game/ui/BBViewUI.h"

namespace tw {

class BottomDarkBarView : public BBViewUI {
public:
    std::string className() const override { return "BottomDarkBarView"; }
    void initialize() override;
    // Shows the screen's help caption (its text as the tooltip) or hides the
    // label when the screen has no help.
    void flush(int viewId);

    static constexpr const char* kDefaultCaption = "帮助";

private:
    void fitCaption();
    // The caption's size in the layout.
    double _caption_size = 0;
};

}  // namespace tw
