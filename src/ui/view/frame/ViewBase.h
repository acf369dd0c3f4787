// The screen base of most layouts: a view that is a screen node (its jobs,
// bindings and listeners run while it is shown and go with it) and a working
// close button for every layout that names one `btnClose`.
#pragma once

#include <memory>

#include "iterface/IView.h"
#include "kit/core/components/View.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class ViewBase : public View, public IView, public ScreenNode {
public:
    ViewBase() : ScreenNode(this) {}
    std::string className() const override { return "ViewBase"; }
    void initialize() override;
    // Resumes the node (listeners, bindings with a refresh, jobs).
    void show(const rt::Value& param) override;
    // Pauses the node and leaves the display list.
    void hide() override;
    virtual bool prevent_close() const { return false; }
    // Back in the navigation history, or home when `_pop_` is false.
    virtual void onClose(rt::Event& e);
    // Closes the screen one frame later, as its close button does: a show
    // that refuses its parameter cannot close at once, since the switch that
    // opened it is still under way. A show before then keeps it open.
    void closeNextFrame() { every(1, &ViewBase::closeLater); }
    void keepOpen() { stopEvery(&ViewBase::closeLater); }

    // The close button goes back in the history (false: to the home screen).
    bool _pop_ = true;

    // For a pop-up whose layout is drawn on the whole design canvas: its
    // children move up to the top of their content and the view takes the
    // content's height, staying where it showed on the stage. Its bounds
    // are then its panel, so a tap outside it closes it.
    void fitToContent();

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

private:
    void closeLater() {
        keepOpen();
        rt::Event none("close");
        onClose(none);
    }
};

}  // namespace tw
