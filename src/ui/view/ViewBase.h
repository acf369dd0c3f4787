// The screen base of most layouts: a view with a binding list that is
// paused while the screen is hidden, and a working close button for every
// layout that names one `btnClose`.
#pragma once

#include <memory>

#include "dragon/binding/DgBindingList.h"
#include "iterface/IView.h"
#include "kit/core/components/View.h"

namespace tw {

class ViewBase : public View, public IView {
public:
    std::string className() const override { return "ViewBase"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    virtual bool prevent_close() const { return false; }
    // Back in the navigation history, or home when `_pop_` is false.
    virtual void onClose(rt::Event& e);

    // The close button goes back in the history (false: to the home screen).
    bool _pop_ = true;
    std::unique_ptr<DgBindingList> _w;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
