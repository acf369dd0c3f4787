// Layout: A fighter's tooltip on the battle screen: its name and attributes.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "game/ui/LayoutUI.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/components/Label.h"

namespace tw {

class FightTipUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    FightTipUI() : LayoutUI(uiText) {}
    std::string className() const override { return "FightTipUI"; }

    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> msg;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
