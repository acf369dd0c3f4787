// Layout: The cloud-account login dialog.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class PopSaverUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    PopSaverUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PopSaverUI"; }

    std::shared_ptr<TextInput> zqvnick;
    std::shared_ptr<TextInput> zqvpass;
    std::shared_ptr<Button> btnZqvl;
    std::shared_ptr<Button> btnZqvr;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
