// Layout: The character-card collection.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/List.h"

namespace tw {

class PlayerFaceUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    PlayerFaceUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PlayerFaceUI"; }

    std::shared_ptr<Button> btnClose;
    std::shared_ptr<List> list;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
