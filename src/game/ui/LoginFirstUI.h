// Layout: The first start: the name field and its confirm button.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class LoginFirstUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    LoginFirstUI() : LayoutUI(uiText) {}
    std::string className() const override { return "LoginFirstUI"; }

    std::shared_ptr<TextInput> nick1;
    std::shared_ptr<Button> btn;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
