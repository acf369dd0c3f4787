// Layout: The advertising-energy screen.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class AdsUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    // The base constructor runs before the pointers below are constructed, and a virtual call made
    // from it would not reach this class's propertyTable(). Fields can therefore be filled only
    // after construction of the base is over.
    AdsUI() : LayoutUI(uiText) {}
    std::string className() const override { return "AdsUI"; }

    // Starts out null, like the other pointers here.
    std::shared_ptr<Button> btnClose;
    std::shared_ptr<Label> gold;
    std::shared_ptr<Label> adscount;
    std::shared_ptr<CheckBox> chk_enable_ads;
    std::shared_ptr<Label> adlife_cd;
    std::shared_ptr<Button> rand1;
    std::shared_ptr<Button> rand2;
    std::shared_ptr<CheckBox> chk_mult;
    std::shared_ptr<Button> addBall;
    std::shared_ptr<Button> addBall2;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
