// Layout: The dialog that starts a tower run, with the sweep and reset buttons.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class AlertExtUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    AlertExtUI() : LayoutUI(uiText) {}
    std::string className() const override { return "AlertExtUI"; }

    std::shared_ptr<Label> txt;
    std::shared_ptr<Button> btnYes;
    std::shared_ptr<Button> btnNo;
    std::shared_ptr<Label> des;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Button> btn2;
    std::shared_ptr<Button> btn3;
    std::shared_ptr<Label> lbreset;
    std::shared_ptr<Label> cd2;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
