#include "kit/core/components/Component.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "kit/core/components/View.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/managers/RenderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/display/Events.h"
#include "rt/display/Shape.h"

namespace tw {

Component::~Component() {
    // No deferred call or scheduled job may outlive its component.
    if (App::render) App::render->cancelCallsOf(this);
    if (App::timer) App::timer->clearTimersOf(this);
}

void Component::construct() {
    if (constructed_) return;
    constructed_ = true;
    setTabChildren(false);
    setTabEnabled(false);
    setMouseChildren(false);
    preinitialize();
    createChildren();
    initialize();
    constructed();
}

void Component::callLater(const rt::Handler& method, rt::Args args) { App::render->callLater(method, std::move(args)); }

void Component::exeCallLater(const rt::Handler& method) { App::render->exeCallLater(method); }

void Component::sendEvent(const std::string& type, const rt::Value& data) {
    if (hasEventListener(type)) dispatchEvent(std::make_shared<UIEvent>(type, data, false, false));
}

void Component::remove() {
    if (parent()) parent()->removeChild(this);
}

void Component::removeChildByName(const std::string& name) {
    if (auto c = getChildByName(name)) removeChild(c);
}

void Component::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void Component::setX(double v) {
    rt::Sprite::setX(v);
    callLater(rt::Handler(this, &Component::sendEvent), {UIEvent::MOVE, nullptr});
}

void Component::setY(double v) {
    rt::Sprite::setY(v);
    callLater(rt::Handler(this, &Component::sendEvent), {UIEvent::MOVE, nullptr});
}

void Component::setScaleX(double v) {
    rt::Sprite::setScaleX(v);
    callLater(rt::Handler(this, &Component::changeSize));
}

void Component::setScaleY(double v) {
    rt::Sprite::setScaleY(v);
    callLater(rt::Handler(this, &Component::changeSize));
}

double Component::width() const {
    if (!std::isnan(_width)) return _width;
    if (_contentWidth != 0) return _contentWidth;
    return measureWidth();
}

void Component::setWidth(double v) {
    // NaN never equals, so setting NaN again re-queues.
    if (_width == v) return;
    _width = v;
    callLater(rt::Handler(this, &Component::changeSize));
}

double Component::height() const {
    if (!std::isnan(_height)) return _height;
    if (_contentHeight != 0) return _contentHeight;
    return measureHeight();
}

void Component::setHeight(double v) {
    if (_height == v) return;
    _height = v;
    callLater(rt::Handler(this, &Component::changeSize));
}

double Component::displayWidth() const { return width() * scaleX(); }

double Component::displayHeight() const { return height() * scaleY(); }

// Measuring lays out pending changes first (commitMeasure), so a size read
// right after a change already counts it. The extent of the visible
// children.
double Component::measureExtent(bool horizontal) const {
    const_cast<Component*>(this)->commitMeasure();
    double max = 0;
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto c = getChildAt(i);
        if (!c->visible()) continue;
        double end = horizontal ? c->x() + c->width() * c->scaleX() : c->y() + c->height() * c->scaleY();
        max = std::max(end, max);
    }
    return max;
}

double Component::measureWidth() const { return measureExtent(true); }

double Component::measureHeight() const { return measureExtent(false); }

void Component::changeSize() { sendEvent(rt::Event::RESIZE); }

void Component::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

void Component::setScale(double v) {
    setScaleY(v);
    setScaleX(v);
}

void Component::setMouseChildren(bool v) {
    _mouseChildren = v;
    rt::Sprite::setMouseChildren(v);
}

void Component::setDisabled(bool v) {
    if (_disabled == v) return;
    _disabled = v;
    setMouseEnabled(!v);
    rt::Sprite::setMouseChildren(v ? false : _mouseChildren);
    ObjectUtils::gray(this, v);
}

void Component::showBorder(uint32_t color) {
    removeChildByName("border");
    auto border = std::make_shared<rt::Shape>();
    border->setName("border");
    border->graphics().lineStyle(1, color, 1, false, "normal", "", "", 3);
    border->graphics().drawRect(0, 0, width(), height());
    addChild(border);
}

void Component::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (!v.isObject()) return;
    // A copy of the entries: a setter may change the object.
    auto entries = v.asObject()->entries();
    for (const auto& [key, value] : entries)
        if (hasProperty(key)) setProperty(key, value);
}

void Component::setToolTip(const rt::Value& v) {
    if (_toolTip.strictEquals(v)) return;
    _toolTip = v;
    rt::Handler h(this, &Component::onRollMouse);
    if (v.toBoolean()) {
        addEventListener(rt::MouseEvent::ROLL_OVER, h);
        addEventListener(rt::MouseEvent::ROLL_OUT, h);
    } else {
        removeEventListener(rt::MouseEvent::ROLL_OVER, h);
        removeEventListener(rt::MouseEvent::ROLL_OUT, h);
    }
}

void Component::onRollMouse(rt::Event& e) {
    const char* type = e.type() == rt::MouseEvent::ROLL_OVER ? UIEvent::SHOW_TIP : UIEvent::HIDE_TIP;
    dispatchEvent(std::make_shared<UIEvent>(type, _toolTip, true, false));
}

namespace {

// The layout element, by name, as a dynamic value (see XmlValue).
rt::PropertyDef comXmlProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        const auto& x = static_cast<const Component&>(h).comXml();
        return x ? rt::Value(std::make_shared<XmlValue>(x)) : rt::Value(nullptr);
    };
    d.set = [](rt::PropertyHost& h, const rt::Value& v) { static_cast<Component&>(h).setComXml(XmlValue::of(v)); };
    return d;
}

}  // namespace

const rt::PropertyTable& Component::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&rt::Sprite::classProperties());
        p.add("scale", &Component::scale, &Component::setScale)
            .add("disabled", &Component::disabled, &Component::setDisabled)
            .add("tag", &Component::tag, &Component::setTag)
            .add("dataSource", &Component::dataSource, &Component::setDataSource)
            .add("toolTip", &Component::toolTip, &Component::setToolTip)
            .add("comXml", comXmlProperty())
            .addReadOnly("displayWidth", &Component::displayWidth)
            .addReadOnly("displayHeight", &Component::displayHeight)
            .addReadOnly("measureWidth", &Component::measureWidth)
            .addReadOnly("measureHeight", &Component::measureHeight);
        for (const char* m : {"preinitialize", "createChildren", "initialize", "callLater", "exeCallLater", "sendEvent",
                              "remove", "removeChildByName", "setPosition", "commitMeasure", "changeSize", "setSize",
                              "showBorder", "onRollMouse"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
