// Layout: The cloud-account login dialog.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class PopSaverUI : public Dialog {
public:
    static const char* const uiText;

    PopSaverUI();
    std::string className() const override { return "PopSaverUI"; }

    std::shared_ptr<TextInput> zqvnick;
    std::shared_ptr<TextInput> zqvpass;
    std::shared_ptr<Button> btnZqvl;
    std::shared_ptr<Button> btnZqvr;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
