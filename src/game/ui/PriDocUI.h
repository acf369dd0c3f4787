// Layout: The privacy guide shown before the first start.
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

class PriDocUI : public ViewBase {
public:
    static const char* const uiText;

    PriDocUI();
    std::string className() const override { return "PriDocUI"; }

    std::shared_ptr<CheckBox> chk;
    std::shared_ptr<Label> doc1;
    std::shared_ptr<Label> doc2;
    std::shared_ptr<Button> btnYes;
    std::shared_ptr<Button> btnNo;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
