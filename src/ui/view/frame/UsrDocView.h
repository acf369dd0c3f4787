// The privacy guide before the first start, on its layout: the tick box,
// agree (needs the tick; without it the box shakes) and refuse. A tap
// outside never closes it.
#pragma once

#include <functional>
#include <memory>

#include "game/ui/PriDocUI.h"
#include "iterface/IViewTouchHide.h"

namespace tw {

class UsrDocHelp;

class UsrDocView : public PriDocUI, public IViewTouchHide {
public:
    explicit UsrDocView(std::function<void()> cb);
    std::string className() const override { return "UsrDocView"; }
    void initialize() override;
    // Keeps the consent helper.
    void show(const rt::Value& dtl) override;
    bool touch_hide() const override { return false; }
    bool ban_touch_hide() const override { return true; }

    void toggleTick();
    void agree();
    void refuse();
    bool ticked() const;
    // The agreement or the privacy policy, read from the program's own
    // text files, in the long-text dialog.
    void onClickDoc(rt::Event& e);
    void tip(const std::string& text);

private:
    void onYes(rt::Event& e);
    void onNo(rt::Event& e);
    void close();
    std::function<void()> _cb;
    std::shared_ptr<UsrDocHelp> _help;
};

}  // namespace tw
