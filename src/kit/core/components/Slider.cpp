/*
 * Turns thumb drags, track clicks and property writes into one stepped number, and a fraction into
 * the width of a bar. Skins go through constructed() rather than the constructors, because setSkin
 * writes to the child parts made in createChildren. During a drag the thumb leads and _value is
 * read from its position. For a value set from code or by a track click the flow is reversed:
 * changeValue settles _value and then places the thumb. Changes to the range, the tick or the
 * bar's size wait for callLater before they show.
 */
#include "kit/core/components/Slider.h"

#include <cmath>

#include "App.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/handlers/Handler.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"

namespace tw {

namespace {

// The runtime's Math.round: halves round up.
double sliderRound(double v) { return std::floor(v + 0.5); }

}  // namespace

Slider::Slider(std::string skin) : initSkin_(std::move(skin)) {}

void Slider::constructed() {
    Component::constructed();
    // The child parts must exist by now. An empty skin equals the initial _skin, so setSkin
    // returns at once and the parts stay without pictures.
    setSkin(initSkin_);
}

// Presses are handled on the thumb and the track, which are children, so mouse input has to reach
// them.
void Slider::preinitialize() { setMouseChildren(true); }

void Slider::createChildren() {
    _back = Component::create<Image>();
    addChild(_back);
    _bar = Component::create<Button>();
    addChild(_bar);
    _label = Component::create<Label>();
    addChild(_label);
}

void Slider::initialize() {
    _bar->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &Slider::onButtonMouseDown));
    _back->setSizeGrid("4,4,4,4");
    _bar->setSizeGrid("4,4,4,4");
    // The field starts as false, so going through the setter is what attaches the track's
    // listener. Starting the field as true would make this call return early.
    setAllowBackClick(true);
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Handler(this, &Slider::onRemovedFromStage));
}

void Slider::onButtonMouseDown(rt::Event&) {
    if (!App::stage) return;
    auto self = selfAs<Slider>();
    // Move and release are heard on the stage, since the pointer may leave the small thumb while
    // the button is held.
    App::stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(self, &Slider::onStageMouseUp));
    App::stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(self, &Slider::onStageMouseMove));
    // A zero width or height locks the thumb to one axis. A 200 wide horizontal track with a 20
    // wide thumb lets x run from 0 to 180, the two ends that valueAt maps to min and max.
    rt::Rectangle bounds = vertical() ? rt::Rectangle{_bar->x(), 0, 0, height() - _bar->height()}
                                      : rt::Rectangle{0, _bar->y(), width() - _bar->width(), 0};
    _bar->startDrag(false, bounds);
    dragging_ = true;
    showValueText();
}

void Slider::showValueText() {
    if (!_showLabel) return;
    // The text goes in first, because the centring below reads the label's size. A 20 wide thumb
    // at x 50 with a 30 wide label puts the label at 50 + (20 - 30) * 0.5 = 45.
    _label->setText(rt::Value(_value).toString());
    if (vertical()) {
        _label->setX(_bar->x() + 20);
        _label->setY(_bar->y() + (_bar->height() - _label->height()) * 0.5);
    } else {
        _label->setY(_bar->y() - 20);
        _label->setX(_bar->x() + (_bar->width() - _label->width()) * 0.5);
    }
}

void Slider::hideValueText() { _label->setText(""); }

void Slider::endDrag() {
    if (App::stage) {
        App::stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(this, &Slider::onStageMouseUp));
        App::stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(this, &Slider::onStageMouseMove));
    }
    // dragging_ keeps stopDrag from being called when no drag was started here.
    if (dragging_) _bar->stopDrag();
    dragging_ = false;
}

void Slider::onStageMouseUp(rt::Event&) {
    endDrag();
    hideValueText();
}

void Slider::onRemovedFromStage(rt::Event& e) {
    // A drag cannot go on off the stage (the release would never arrive).
    if (e.target() == this && dragging_) onStageMouseUp(e);
}

double Slider::valueAt(double position) const {
    double length = vertical() ? height() - _bar->height() : width() - _bar->width();
    // An empty range or a track no longer than the thumb has one value.
    if (length <= 0 || _max == _min) return _min;
    // The thumb's own length is left out of the track because position is its leading edge. With a
    // 200 track, a 20 thumb and a range of 0 to 100, position 90 gives 90 / 180 * 100 = 50. The
    // result is neither rounded nor clamped; callers do what they need.
    return _min + position / length * (_max - _min);
}

void Slider::onStageMouseMove(rt::Event&) {
    double old = _value;
    _value = valueAt(vertical() ? _bar->y() : _bar->x());
    // Steps are multiples of tick counted from 0. With tick 5 a raw 52.4 becomes 50 and 52.6
    // becomes 55. Small moves within one step leave _value equal to old, so nothing is sent, while
    // the thumb itself still follows the pointer.
    _value = sliderRound(_value / _tick) * _tick;
    if (_value != old) {
        showValueText();
        sendChangeEvent();
    }
}

void Slider::sendChangeEvent() {
    sendEvent(rt::Event::CHANGE);
    // The local copy keeps the handler alive while it runs, even if it replaces changeHandler
    // itself.
    if (auto h = _changeHandler) h->executeWith({_value});
}

void Slider::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    _back->setUrl(v);
    // The thumb's picture is named after the track's with "$bar" added. An empty skin stays empty
    // instead of naming a picture called just "$bar".
    _bar->setSkin(v.empty() ? std::string() : v + "$bar");
    _contentWidth = _back->width();
    _contentHeight = _back->height();
    setBarPoint();
}

void Slider::setBarPoint() {
    // A thumb wider than the track gets a negative offset and sticks out equally on both sides.
    if (vertical()) _bar->setX((_back->width() - _bar->width()) * 0.5);
    else _bar->setY((_back->height() - _bar->height()) * 0.5);
}

rt::Value Slider::sizeGrid() const { return _back->sizeGrid(); }

void Slider::setSizeGrid(const std::string& v) { _back->setSizeGrid(v); }

void Slider::changeSize() {
    Component::changeSize();
    _back->setWidth(width());
    _back->setHeight(height());
    // Must follow the resizing of _back, whose new size the centring uses.
    setBarPoint();
}

void Slider::changeValue() {
    _value = sliderRound(_value / _tick) * _tick;
    // Clamping comes after rounding because rounding can step past the end: with tick 5 and max
    // 98, a value of 98 rounds to 100 and is brought back to 98.
    if (_value > _max) _value = _max;
    else if (_value < _min) _value = _min;
    // An empty range keeps the thumb at the start.
    double fraction = _max == _min ? 0 : (_value - _min) / (_max - _min);
    // Inverse of valueAt: value 50 in a range of 0 to 200 is a fraction of 0.25, which puts the
    // thumb at 45 on 180 points of free track.
    if (vertical()) _bar->setY(fraction * (height() - _bar->height()));
    else _bar->setX(fraction * (width() - _bar->width()));
}

void Slider::setSlider(double min, double max, double value) {
    // Makes the equality test in setValue fail, so the call goes through even when the value stays
    // the same. The range is written to the fields directly, so it is complete before setValue
    // uses it.
    _value = -1;
    _max = max > min ? max : min;
    _min = min;
    setValue(value < min ? min : value > max ? max : value);
}

void Slider::setTick(double v) {
    _tick = v;
    callLater(rt::Handler(this, &Slider::changeValue));
}

void Slider::setMax(double v) {
    if (v == _max) return;
    _max = v;
    // Until the deferred call runs, _value may lie outside the new range. changeValue sends no
    // event, so a value moved by the new range is not announced.
    callLater(rt::Handler(this, &Slider::changeValue));
}

void Slider::setMin(double v) {
    if (v == _min) return;
    _min = v;
    callLater(rt::Handler(this, &Slider::changeValue));
}

void Slider::setValue(double v) {
    if (v == _value) return;
    _value = v;
    // Runs before the event so that listeners get the rounded and clamped value. The test above
    // compares the raw input: with tick 5 and a value of 50, setting 51 ends at 50 again and still
    // sends a change.
    changeValue();
    sendChangeEvent();
}

void Slider::setAllowBackClick(bool v) {
    if (v == _allowBackClick) return;
    _allowBackClick = v;
    rt::Handler h(this, &Slider::onBackBoxMouseDown);
    if (v) _back->addEventListener(rt::MouseEvent::MOUSE_DOWN, h);
    else _back->removeEventListener(rt::MouseEvent::MOUSE_DOWN, h);
}

// The pointer can be beyond the thumb's last position: on a 200 track with a 20 thumb and a range
// of 0 to 100, a press at 190 gives about 105.6, which setValue brings back to 100.
void Slider::onBackBoxMouseDown(rt::Event&) { setValue(valueAt(vertical() ? _back->mouseY() : _back->mouseX())); }

void Slider::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isNumber() || v.isString()) setValue(v.toNumber());
    else Component::setDataSource(v);
}

const rt::PropertyTable& Slider::classProperties() {
    static const rt::PropertyTable t = [] {
        // Built once, on the first call, on top of the Component table.
        rt::PropertyTable p(&Component::classProperties());
        p.add("skin", &Slider::skin, &Slider::setSkin)
            .add("sizeGrid", &Slider::sizeGrid, &Slider::setSizeGrid)
            .add("tick", &Slider::tick, &Slider::setTick)
            .add("max", &Slider::max, &Slider::setMax)
            .add("min", &Slider::min, &Slider::setMin)
            .add("value", &Slider::value, &Slider::setValue)
            .add("direction", &Slider::direction, &Slider::setDirection)
            .add("showLabel", &Slider::showLabel, &Slider::setShowLabel)
            .add("allowBackClick", &Slider::allowBackClick, &Slider::setAllowBackClick)
            .addReadOnly("bar", &Slider::bar)
            .add("changeHandler", &Slider::changeHandler, &Slider::setChangeHandler);
        for (const char* m : {"onButtonMouseDown", "showValueText", "hideValueText", "onStageMouseUp",
                              "onStageMouseMove", "sendChangeEvent", "setBarPoint", "changeValue", "setSlider",
                              "onBackBoxMouseDown"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

void HSlider::preinitialize() {
    Slider::preinitialize();
    // The base class starts out vertical, so this call is what makes the slider horizontal.
    setDirection(HORIZONTAL);
}

void VSlider::preinitialize() {
    Slider::preinitialize();
    setDirection(VERTICAL);
}

ProgressBar::ProgressBar(std::string skin) : initSkin_(std::move(skin)) {}

void ProgressBar::constructed() {
    Component::constructed();
    setSkin(initSkin_);
}

void ProgressBar::createChildren() {
    _bg = Component::create<Image>();
    addChild(_bg);
    _bar = Component::create<Image>();
    addChild(_bar);
    _barLabel = Component::create<Label>();
    addChild(_barLabel);
}

void ProgressBar::initialize() {
    _barLabel->setWidth(200);
    _barLabel->setHeight(18);
    _barLabel->setAlign("center");
    _barLabel->setStroke("0x004080");
    _barLabel->setColor(0xFFFFFF);
}

void ProgressBar::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    _bg->setUrl(v);
    _bar->setUrl(v.empty() ? std::string() : v + "$bar");
    _contentWidth = _bg->width();
    _contentHeight = _bg->height();
    callLater(rt::Handler(this, &ProgressBar::changeLabelPoint));
    callLater(rt::Handler(this, &ProgressBar::changeValue));
}

void ProgressBar::changeLabelPoint() {
    _barLabel->setX((width() - _barLabel->width()) * 0.5);
    // Centred, then raised by 2 points: a height of 30 with an 18 high label gives y 4.
    _barLabel->setY((height() - _barLabel->height()) * 0.5 - 2);
}

void ProgressBar::setValue(double v) {
    // NaN never equals, so it is stored (and reported) as given.
    if (v == _value) return;
    // The equality test has already run on the raw input, so setting 1.5 while the value is 1
    // still sends a change. Listeners are called before the bar is redrawn, which waits for
    // callLater.
    if (v > 1) v = 1;
    else if (v <= 0) v = 0;
    _value = v;
    sendEvent(rt::Event::CHANGE);
    if (auto h = _changeHandler) h->executeWith({v});
    callLater(rt::Handler(this, &ProgressBar::changeValue));
}

void ProgressBar::changeValue() {
    const auto& grid = _bar->bitmap()->sizeGrid();
    if (!grid || grid->size() < 4) {
        _bar->setWidth(width() * _value);
        return;
    }
    double l = (*grid)[0].toNumber(), r = (*grid)[2].toNumber();
    // Elements 0 and 2 of the grid are the end caps, which keep their width, so only the middle
    // part scales. With width 200, caps of 10 each and value 0.25 the bar is 20 + 180 * 0.25 = 65
    // wide; without a grid it would be 50.
    double w = l + r + (width() - l - r) * _value;
    _bar->setWidth(w);
    // A value of 0 would still draw the two end caps.
    _bar->setVisible(w > l + r);
}

void ProgressBar::setLabel(const std::string& v) {
    if (v == _label) return;
    _label = v;
    _barLabel->setText(v);
}

rt::Value ProgressBar::sizeGrid() const { return _bg->sizeGrid(); }

void ProgressBar::setSizeGrid(const std::string& v) {
    _bar->setSizeGrid(v);
    _bg->setSizeGrid(v);
}

void ProgressBar::setWidth(double v) {
    Component::setWidth(v);
    _bg->setWidth(v);
    _barLabel->setWidth(v);
    callLater(rt::Handler(this, &ProgressBar::changeLabelPoint));
    // The bar is not given v directly, as its width also depends on the value; changeValue works
    // it out.
    callLater(rt::Handler(this, &ProgressBar::changeValue));
}

void ProgressBar::setHeight(double v) {
    Component::setHeight(v);
    _bg->setHeight(v);
    _bar->setHeight(v);
    callLater(rt::Handler(this, &ProgressBar::changeLabelPoint));
}

void ProgressBar::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isNumber() || v.isString()) setValue(v.toNumber());
    else Component::setDataSource(v);
}

const rt::PropertyTable& ProgressBar::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        p.add("skin", &ProgressBar::skin, &ProgressBar::setSkin)
            .add("value", &ProgressBar::value, &ProgressBar::setValue)
            .add("label", &ProgressBar::label, &ProgressBar::setLabel)
            .addReadOnly("bar", &ProgressBar::bar)
            .addReadOnly("barLabel", &ProgressBar::barLabel)
            .add("sizeGrid", &ProgressBar::sizeGrid, &ProgressBar::setSizeGrid)
            .add("changeHandler", &ProgressBar::changeHandler, &ProgressBar::setChangeHandler);
        for (const char* m : {"changeLabelPoint", "changeValue"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
