// Layout: The privacy guide shown before the first start.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class PriDocUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    PriDocUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PriDocUI"; }

    std::shared_ptr<CheckBox> chk;
    std::shared_ptr<Label> doc1;
    std::shared_ptr<Label> doc2;
    std::shared_ptr<Button> btnYes;
    std::shared_ptr<Button> btnNo;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
