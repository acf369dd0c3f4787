// Layout: A long text that scrolls.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"

namespace rt {
class XmlElement;
}

namespace tw {

class BigMsgUI : public Dialog {
public:
    static const char* const uiText;

    BigMsgUI();
    std::string className() const override { return "BigMsgUI"; }

    std::shared_ptr<Box> _msg_box;
    std::shared_ptr<Label> _msg;
    std::shared_ptr<VScrollBar> _bar;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
