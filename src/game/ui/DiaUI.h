// Layout: A story speech panel.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace tw {

class DiaUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    DiaUI() : LayoutUI(uiText) {}
    std::string className() const override { return "DiaUI"; }

    std::shared_ptr<Image> icon;
    std::shared_ptr<Label> msg;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
