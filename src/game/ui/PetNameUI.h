// Layout: The rename panel.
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

class PetNameUI : public ViewBase {
public:
    static const char* const uiText;

    PetNameUI();
    std::string className() const override { return "PetNameUI"; }

    std::shared_ptr<TextInput> _nickname;
    std::shared_ptr<Button> btn_clear;
    std::shared_ptr<Button> btn_sure;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
