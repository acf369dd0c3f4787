// A box that arranges its children along one axis with a fixed gap and an
// alignment (VBox: vertically, HBox: horizontally). Arranging is deferred.
#pragma once

#include <string>

#include "kit/core/components/Box.h"

namespace tw {

class LayoutBox : public Box {
public:
    std::string className() const override { return "LayoutBox"; }

    std::shared_ptr<rt::DisplayObject> addChild(const std::shared_ptr<rt::DisplayObject>& child) override;
    std::shared_ptr<rt::DisplayObject> addChildAt(const std::shared_ptr<rt::DisplayObject>& child, int index) override;
    std::shared_ptr<rt::DisplayObject> removeChild(rt::ChildRef child) override;
    std::shared_ptr<rt::DisplayObject> removeChildAt(int index) override;
    void commitMeasure() override;

    virtual void onResize(rt::Event& e);
    virtual void refresh();
    // Arranges the children; empty here, VBox and HBox fill it in.
    virtual void changeItems() {}
    virtual int space() const { return _space; }
    virtual void setSpace(int v);
    virtual const std::string& align() const { return _align; }
    virtual void setAlign(const std::string& v);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void queueItems();
    rt::Handler resizeListener();
    // Stacks the child components along one axis (vertical: top to bottom)
    // in the order of their current position, aligning them across it by
    // the three alignment values; any other value leaves that coordinate.
    void stackItems(bool vertical, const char* start, const char* center, const char* end);
    int _space = 0;
    std::string _align = "none";
};

class VBox : public LayoutBox {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    std::string className() const override { return "VBox"; }
    // Stacks the child components top to bottom in the order of their y.
    void changeItems() override;
};

class HBox : public LayoutBox {
public:
    static constexpr const char* NONE = "none";
    static constexpr const char* TOP = "top";
    static constexpr const char* MIDDLE = "middle";
    static constexpr const char* BOTTOM = "bottom";
    std::string className() const override { return "HBox"; }
    // Stacks the child components left to right in the order of their x.
    void changeItems() override;
};

}  // namespace tw
