// A view that tells the stage-click helper how taps may close it.
#pragma once

namespace tw {

class IViewTouchHide {
public:
    virtual ~IViewTouchHide() = default;
    // Close on any tap, inside the view or not.
    virtual bool touch_hide() const = 0;
    // Never close by a tap.
    virtual bool ban_touch_hide() const = 0;
};

}  // namespace tw
