// Layout: A message or a question with two buttons.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class AlertUI : public Dialog {
public:
    static const char* const uiText;

    AlertUI();
    std::string className() const override { return "AlertUI"; }

    std::shared_ptr<Label> txt;
    std::shared_ptr<Button> btnYes;
    std::shared_ptr<Button> btnNo;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
