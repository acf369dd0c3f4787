// Layout: A pick-from-list screen.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"

namespace tw {

class MsgListUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    MsgListUI() : LayoutUI(uiText) {}
    std::string className() const override { return "MsgListUI"; }

    std::shared_ptr<Label> title;
    std::shared_ptr<List> bag_list;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
