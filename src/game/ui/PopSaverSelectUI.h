// Layout: The list of the three cloud saves.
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

class PopSaverSelectUI : public Dialog {
public:
    static const char* const uiText;

    PopSaverSelectUI();
    std::string className() const override { return "PopSaverSelectUI"; }

    std::shared_ptr<Label> n1;
    std::shared_ptr<Label> d1;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Label> n2;
    std::shared_ptr<Label> d2;
    std::shared_ptr<Button> btn2;
    std::shared_ptr<Label> n3;
    std::shared_ptr<Label> d3;
    std::shared_ptr<Button> btn3;
    std::shared_ptr<Button> btnClose;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
