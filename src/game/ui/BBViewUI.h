// Layout: A dark strip with one link-like text.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace rt {
class XmlElement;
}

namespace tw {

class BBViewUI : public View {
public:
    static const char* const uiText;

    BBViewUI();
    std::string className() const override { return "BBViewUI"; }

    std::shared_ptr<Image> bg_img;
    std::shared_ptr<Label> lb;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
    std::shared_ptr<rt::XmlElement> uiXML;
};

}  // namespace tw
