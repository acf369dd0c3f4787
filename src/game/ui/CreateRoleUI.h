// Layout: The profession choice: five profession buttons.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"

namespace tw {

class CreateRoleUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    CreateRoleUI() : LayoutUI(uiText) {}
    std::string className() const override { return "CreateRoleUI"; }

    std::shared_ptr<Button> btnClose;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Button> btn2;
    std::shared_ptr<Button> btn3;
    std::shared_ptr<Button> btn4;
    std::shared_ptr<Button> btn5;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
