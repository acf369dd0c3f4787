// Layout: A skill tooltip.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class SkillTipUI : public Dialog {
public:
    static const char* const uiText;

    SkillTipUI();
    std::string className() const override { return "SkillTipUI"; }

    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> skill_des;
    std::shared_ptr<Label> skill_type;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
