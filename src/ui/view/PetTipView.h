// The pet tooltip card. STAND-IN: built on its layout, without behaviour
// until the pet screens land.
#pragma once

#include <memory>

#include "dragon/binding/DgBindingList.h"
#include "game/ui/petTipUI.h"
#include "iterface/IViewTouchHide.h"

namespace tw {

class PetTipView : public petTipUI, public IViewTouchHide {
public:
    explicit PetTipView(bool p_touch_hide = false) : _touch_hide(p_touch_hide) {}
    std::string className() const override { return "PetTipView"; }
    bool touch_hide() const override { return _touch_hide; }
    bool ban_touch_hide() const override { return false; }

    std::unique_ptr<DgBindingList> _w = std::make_unique<DgBindingList>();

private:
    bool _touch_hide;
};

}  // namespace tw
