// Layout: A dark strip with one link-like text.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace tw {

class BBViewUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    BBViewUI() : LayoutUI(uiText) {}
    std::string className() const override { return "BBViewUI"; }

    std::shared_ptr<Image> bg_img;
    std::shared_ptr<Label> lb;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
