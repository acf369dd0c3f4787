// Layout: A story speech panel.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class DiaUI : public Dialog {
public:
    static const char* const uiText;

    DiaUI();
    std::string className() const override { return "DiaUI"; }

    std::shared_ptr<Image> icon;
    std::shared_ptr<Label> msg;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
