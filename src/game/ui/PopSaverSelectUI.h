// Layout: The list of the three cloud saves.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/Dialog.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class PopSaverSelectUI : public LayoutUI<Dialog> {
public:
    static const char* const uiText;

    PopSaverSelectUI() : LayoutUI(uiText) {}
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
};

}  // namespace tw
