// A box placed relative to its parent: distances from the parent's edges or
// from its centre. The base of every view.
#pragma once

#include <limits>

#include "kit/core/components/Box.h"

namespace tw {

class Container : public Box {
public:
    std::string className() const override { return "Container"; }
    void constructed() override;

    void commitMeasure() override;
    virtual void onRemoved(rt::Event& e);
    virtual void onAdded(rt::Event& e);
    virtual void onResize(rt::Event& e);

    // NaN means unset. Each setter queues resetPosition.
    virtual double top() const { return _top; }
    virtual void setTop(double v);
    virtual double bottom() const { return _bottom; }
    virtual void setBottom(double v);
    virtual double left() const { return _left; }
    virtual void setLeft(double v);
    virtual double right() const { return _right; }
    virtual void setRight(double v);
    virtual double centerX() const { return _centerX; }
    virtual void setCenterX(double v);
    virtual double centerY() const { return _centerY; }
    virtual void setCenterY(double v);
    // Places the container in its parent by the six values.
    virtual void resetPosition();

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    double _top = std::numeric_limits<double>::quiet_NaN();
    double _bottom = std::numeric_limits<double>::quiet_NaN();
    double _left = std::numeric_limits<double>::quiet_NaN();
    double _right = std::numeric_limits<double>::quiet_NaN();
    double _centerX = std::numeric_limits<double>::quiet_NaN();
    double _centerY = std::numeric_limits<double>::quiet_NaN();

private:
    void queueReset();
};

}  // namespace tw
