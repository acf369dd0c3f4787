// Layout: The character-card collection.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/List.h"

namespace rt {
class XmlElement;
}

namespace tw {

class PlayerFaceUI : public ViewBase {
public:
    static const char* const uiText;

    PlayerFaceUI();
    std::string className() const override { return "PlayerFaceUI"; }

    std::shared_ptr<Button> btnClose;
    std::shared_ptr<List> list;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
