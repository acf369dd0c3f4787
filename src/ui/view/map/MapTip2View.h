// The three-choice map tip, pop-up 21: a title, a text and "降级", "进入",
// "升级", which close it and hand 1, 2 or 3 to the caller's callback. The
// caller passes [callback, title, text] (the pet trial cave its floors).
#pragma once

#include "game/ui/MapTip2UI.h"

namespace tw {

class MapTip2View : public MapTip2UI {
public:
    std::string className() const override { return "MapTip2View"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void onClick(rt::Event& e);

    static constexpr double PANEL_Y = 310;

    // The callback of the last opening.
    rt::Value _click_cb;
};

}  // namespace tw
