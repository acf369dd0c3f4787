// Layout: The skill and set descriptions.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"

namespace rt {
class XmlElement;
}

namespace tw {

class SkillDesUI : public ViewBase {
public:
    static const char* const uiText;

    SkillDesUI();
    std::string className() const override { return "SkillDesUI"; }

    std::shared_ptr<Label> titleLb;
    std::shared_ptr<Button> btnClose;
    std::shared_ptr<TextArea> detail;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
