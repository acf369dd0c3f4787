// Layout: A skill tooltip.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Label.h"

namespace tw {

class SkillTipUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    SkillTipUI() : LayoutUI(uiText) {}
    std::string className() const override { return "SkillTipUI"; }

    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> skill_des;
    std::shared_ptr<Label> skill_type;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
