// Layout: A long text that scrolls.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"

namespace tw {

class BigMsgUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    BigMsgUI() : LayoutUI(uiText) {}
    std::string className() const override { return "BigMsgUI"; }

    std::shared_ptr<Box> _msg_box;
    std::shared_ptr<Label> _msg;
    std::shared_ptr<VScrollBar> _bar;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
