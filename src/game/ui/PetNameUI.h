// Layout: The rename panel.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class PetNameUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    PetNameUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PetNameUI"; }

    std::shared_ptr<TextInput> _nickname;
    std::shared_ptr<Button> btn_clear;
    std::shared_ptr<Button> btn_sure;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
