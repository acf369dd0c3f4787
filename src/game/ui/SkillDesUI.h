// Layout: The skill and set descriptions.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"

namespace tw {

class SkillDesUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    SkillDesUI() : LayoutUI(uiText) {}
    std::string className() const override { return "SkillDesUI"; }

    std::shared_ptr<Label> titleLb;
    std::shared_ptr<Button> btnClose;
    std::shared_ptr<TextArea> detail;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
