// Layout: The fight log over the whole screen.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/components/View.h"

namespace tw {

class FightReportUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    FightReportUI() : LayoutUI(uiText) {}
    std::string className() const override { return "FightReportUI"; }

    std::shared_ptr<TextArea> info;
    std::shared_ptr<Button> btnClose;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
