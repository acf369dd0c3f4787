// The pet tooltip card. STAND-IN: built on its layout, without behaviour
// until the pet screens land.
#pragma once

#include <memory>

#include "game/ui/petTipUI.h"
#include "iterface/IViewTouchHide.h"
#include "ui/view/ScreenNode.h"

namespace tw {

// A node: its binding list `_w` is the node's.
class PetTipView : public petTipUI, public IViewTouchHide, public ScreenNode {
public:
    explicit PetTipView(bool p_touch_hide = false) : ScreenNode(this), _touch_hide(p_touch_hide) {}
    std::string className() const override { return "PetTipView"; }
    bool touch_hide() const override { return _touch_hide; }
    bool ban_touch_hide() const override { return false; }

private:
    bool _touch_hide;
};

}  // namespace tw
