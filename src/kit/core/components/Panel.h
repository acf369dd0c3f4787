// A fixed-size container whose children live in an inner content box that
// may be larger than the panel: the content is clipped to the panel and
// scrolled by a vertical and a horizontal scroll bar, each made when its
// skin is first given and shown only when the content is larger than the
// panel. The panel is the bars' target (finger drag and wheel anywhere on
// it). Reading a bar's skin before that bar exists gives null.
#pragma once

#include <memory>
#include <string>

#include "kit/core/components/Container.h"
#include "kit/editor/core/IContent.h"

namespace tw {

class HScrollBar;
class ScrollBar;
class VScrollBar;

class Panel : public Container, public IContent {
public:
    std::string className() const override { return "Panel"; }
    void constructed() override;
    void createChildren() override;

    // Children go to (and come from) the content box.
    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> addChildAt(const std::shared_ptr<rt::DisplayObject>& child,
                                                  int index) override;
    std::shared_ptr<rt::DisplayObject> removeChild(rt::ChildRef child) override;
    std::shared_ptr<rt::DisplayObject> removeChildAt(int index) override;
    std::shared_ptr<rt::DisplayObject> getChildAt(int index) const;
    std::shared_ptr<rt::DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(rt::ChildRef child) const;
    int numChildren() const;
    void removeAllChild(const std::shared_ptr<rt::DisplayObject>& except = nullptr) override;
    void commitMeasure() override;
    void setWidth(double v) override;
    void setHeight(double v) override;

    // Lays out the bars and the clipping for the content's size.
    virtual void changeScroll();
    virtual void createContentBg();
    virtual rt::Value vScrollBarSkin() const;
    virtual void setVScrollBarSkin(const std::string& v);
    virtual rt::Value hScrollBarSkin() const;
    virtual void setHScrollBarSkin(const std::string& v);
    virtual const std::shared_ptr<VScrollBar>& vScrollBar() const { return _vScrollBar; }
    virtual const std::shared_ptr<HScrollBar>& hScrollBar() const { return _hScrollBar; }
    const std::shared_ptr<Box>& content() const override { return _content; }
    virtual void onScrollBarChange(rt::Event& e);
    virtual void scrollTo(double x = 0, double y = 0);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void queueScroll();
    void adoptBar(const std::shared_ptr<ScrollBar>& bar);
    // Adds one of the panel's own parts (not content).
    void addOwnChild(const std::shared_ptr<rt::DisplayObject>& child);

    std::shared_ptr<Box> _content;
    std::shared_ptr<VScrollBar> _vScrollBar;
    std::shared_ptr<HScrollBar> _hScrollBar;

private:
    bool ownChange_ = false;
};

}  // namespace tw
