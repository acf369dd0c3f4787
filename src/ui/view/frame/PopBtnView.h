// The pop-up button menu: one button per entry ({lb, cb, dy}), three to a
// row on a panel near the bottom; a press calls the entry's cb with the
// data the menu was shown with.
#pragma once

#include <memory>
#include <vector>

#include "iterface/IView.h"
#include "kit/core/components/Image.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class Button;

class PopBtnView : public Image, public IView, public ScreenNode {
public:
    PopBtnView();
    std::string className() const override { return "PopBtnView"; }
    void constructed() override;

    // Rebuilds the buttons from the entries (buttons are reused).
    virtual void init(const rt::Value& c, bool dy = false, bool pAutoRemove = true);
    void show(const rt::Value& pet) override;
    void hide() override;
    virtual void onClick2(rt::Event& e);

    const std::vector<std::shared_ptr<Button>>& buttons() const { return _btns; }
    const rt::Value& data() const { return _data; }

protected:
    int _base_y = 0;
    rt::Value _data;
    rt::Value _config;
    std::vector<std::shared_ptr<Button>> _btns;
    bool _dy = false;
    bool _auto_remove = true;
};

}  // namespace tw
