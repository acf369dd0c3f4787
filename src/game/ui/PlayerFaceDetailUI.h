// Layout: One character card in detail.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"

namespace tw {

class PlayerFaceDetailUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    PlayerFaceDetailUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PlayerFaceDetailUI"; }

    std::shared_ptr<Label> nickname;
    std::shared_ptr<TextArea> detail;
    std::shared_ptr<Button> btn;
    std::shared_ptr<Button> btnTask;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
