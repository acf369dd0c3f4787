// Layout: A message or a question with two buttons.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class AlertUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    AlertUI() : LayoutUI(uiText) {}
    std::string className() const override { return "AlertUI"; }

    std::shared_ptr<Label> txt;
    std::shared_ptr<Button> btnYes;
    std::shared_ptr<Button> btnNo;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
