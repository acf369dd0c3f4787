// A button menu with a message above its buttons, owned by the screen that
// uses it; the material menu (MaterialPopView) is one too.
#pragma once

#include <memory>
#include <string>

#include "ui/view/frame/PopBtnView.h"

namespace tw {

class Label;

class MsgPopBtnsView : public PopBtnView {
public:
    MsgPopBtnsView();
    std::string className() const override { return "MsgPopBtnsView"; }
    void constructed() override;
    void initialize() override;

    // Shows `text` (plain, not markup) over the entries' buttons; callbacks
    // get the entry's dy.
    void popView(const std::string& text, const rt::Value& config);

    std::shared_ptr<Label> _lb;
};

}  // namespace tw
