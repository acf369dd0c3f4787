// STAND-IN for the agreement dialog until the system screens land: the
// tick box, agree (needs the tick) and refuse; a tap outside never closes it.
#pragma once

#include <functional>
#include <memory>

#include "iterface/IViewTouchHide.h"
#include "ui/view/StandInScreen.h"

namespace tw {

class UsrDocHelp;

class UsrDocView : public StandInScreen, public IViewTouchHide {
public:
    explicit UsrDocView(std::function<void()> cb);
    std::string className() const override { return "UsrDocView"; }
    // Keeps the consent helper.
    void show(const rt::Value& dtl) override;
    bool touch_hide() const override { return false; }
    bool ban_touch_hide() const override { return true; }

    void toggleTick();
    void agree();
    void refuse();
    bool ticked() const { return _ticked; }

    std::shared_ptr<rt::Sprite> tick, btn_agree, btn_refuse;

private:
    void close();
    std::function<void()> _cb;
    std::shared_ptr<UsrDocHelp> _help;
    bool _ticked = false;
    std::shared_ptr<rt::TextField> _tick_text;
};

}  // namespace tw
