// A TextInput for long multi-line text, with a vertical scroll bar that
// follows the text field's scroll position and scrolls the text when it is
// moved. The bar stays inert (never shown) until it has a skin. Sends
// "scroll" when the text scrolls, besides the "change" of TextInput.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "kit/core/components/Label.h"

namespace tw {

class VScrollBar;

class TextArea : public TextInput {
public:
    explicit TextArea(std::string text = "") : TextInput(std::move(text), "") {}
    std::string className() const override { return "TextArea"; }

    void createChildren() override;
    void initialize() override;
    void changeSize() override;
    void changeText() override;

    virtual void onScrollBarChange(rt::Event& e);
    // The text field's "scroll" (or null, for the update after a resize).
    virtual void onTextFieldScroll(const rt::Value& e);
    virtual std::string scrollBarSkin() const;
    virtual void setScrollBarSkin(const std::string& v);
    virtual const std::shared_ptr<VScrollBar>& scrollBar() const { return _scrollBar; }
    virtual int maxScrollV() const;
    // Applies pending changes, then shows the line at the top.
    virtual void scrollTo(int line);

    double lineHeight() const { return _lineHeight; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<VScrollBar> _scrollBar;
    double _lineHeight = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace tw
