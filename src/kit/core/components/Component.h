// The base of every UI element: a sprite with an explicit-or-measured size,
// a disabled state, free data slots (tag, dataSource, comXml), a tool tip
// and construction hooks. Setters never lay out at once: they queue a
// change method with callLater (App.render), so many changes in a frame
// cost one layout pass.
//
// Construction runs in two phases: make the object with Component::create<T>
// (never std::make_shared alone), which runs the C++ constructors and then
// construct(): tabChildren and tabEnabled off, mouseChildren off, the hooks
// preinitialize, createChildren, initialize, and finally constructed().
// What a class does before its base construction goes in its C++
// constructor (member defaults included); what it does after its base
// construction goes in an override of constructed() that calls the base's
// first.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "kit/editor/core/IComponent.h"
#include "rt/core/Handler.h"
#include "rt/display/Sprite.h"

namespace tw {

class Component : public rt::Sprite, public IComponent {
public:
    Component() = default;
    ~Component() override;
    std::string className() const override { return "Component"; }

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... a) {
        auto c = std::make_shared<T>(std::forward<A>(a)...);
        c->construct();
        return c;
    }
    // The construction steps after the C++ constructors (run once).
    void construct();
    bool isConstructed() const { return constructed_; }

    // --- hooks ---
    virtual void preinitialize() {}
    virtual void createChildren() {}
    virtual void initialize() {}
    // What a class does after its base construction (see above).
    virtual void constructed() {}

    // --- deferred calls (App.render) ---
    virtual void callLater(const rt::Handler& method, rt::Args args = {});
    virtual void exeCallLater(const rt::Handler& method);
    // Dispatches a non-bubbling UIEvent when this component listens for it.
    virtual void sendEvent(const std::string& type, const rt::Value& data = rt::Value(nullptr));
    // Removes the component from its parent, if any.
    virtual void remove();
    virtual void removeChildByName(const std::string& name);
    virtual void setPosition(double x, double y);

    // --- geometry ---
    void setX(double v) override;
    void setY(double v) override;
    void setScaleX(double v) override;
    void setScaleY(double v) override;
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    virtual double displayWidth() const;
    virtual double measureWidth() const;
    virtual double displayHeight() const;
    virtual double measureHeight() const;
    // Run at the start of every measurement; containers lay out here first.
    virtual void commitMeasure() {}
    // The deferred reaction to a size or scale change: sends "resize".
    virtual void changeSize();
    virtual void setSize(double width, double height);
    virtual double scale() const { return scaleX(); }
    virtual void setScale(double v);

    // --- state ---
    void setMouseChildren(bool v) override;
    virtual bool disabled() const { return _disabled; }
    virtual void setDisabled(bool v);
    bool isEnabled() const override { return !_disabled; }
    virtual const rt::Value& tag() const { return _tag; }
    virtual void setTag(const rt::Value& v) { _tag = v; }
    // A diagnostic outline of the current size (does not follow changes).
    virtual void showBorder(uint32_t color = 0xFF0000);
    // The layout element the component was built from (set by the builder).
    const std::shared_ptr<rt::XmlElement>& comXml() const override { return _comXml; }
    void setComXml(const std::shared_ptr<rt::XmlElement>& xml) override { _comXml = xml; }
    virtual const rt::Value& dataSource() const { return _dataSource; }
    // Assigns each key of a data object to the property of that name.
    virtual void setDataSource(const rt::Value& v);
    virtual const rt::Value& toolTip() const { return _toolTip; }
    virtual void setToolTip(const rt::Value& v);
    virtual void onRollMouse(rt::Event& e);

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
    double _contentWidth = 0;
    double _contentHeight = 0;
    bool _disabled = false;
    rt::Value _tag = rt::Value(nullptr);
    std::shared_ptr<rt::XmlElement> _comXml;
    rt::Value _dataSource = rt::Value(nullptr);
    rt::Value _toolTip = rt::Value(nullptr);
    bool _mouseChildren = false;

private:
    double measureExtent(bool horizontal) const;
    bool constructed_ = false;
};

}  // namespace tw
