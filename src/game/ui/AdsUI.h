// Layout: The advertising-energy screen.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class AdsUI : public ViewBase {
public:
    static const char* const uiText;

    AdsUI();
    std::string className() const override { return "AdsUI"; }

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

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
