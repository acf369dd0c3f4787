/*
 * Scrolls by passing a position through an inner Slider: buttons, wheel, finger drag and coasting
 * call setValue, which hands the number to the slider, and the slider's CHANGE event comes back
 * through onSliderChange to the bar's own listeners and its changeHandler. Skin changes are laid
 * out later in changeScrollBar, size changes in changeSize, and both end in resetPositions. Owners
 * give the range with setScroll and the thumb length with setThumbPercent. The repeat and coasting
 * loops are timer jobs found again by their method, so each job that is started has a matching
 * clearTimer here.
 */
#include "kit/core/components/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "Config.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Slider.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/Styles.h"
#include "rt/core/Int32.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"

namespace tw {

// The skin is only stored here, because setSkin needs the slider, which does not exist until
// createChildren has run.
ScrollBar::ScrollBar(std::string skin)
    : _touchScrollEnable(Config::touchScrollEnable),
      _mouseWheelEnable(Config::mouseWheelEnable),
      initSkin_(std::move(skin)) {}

void ScrollBar::constructed() {
    // This must come before setSkin, which uses _slider at once. An empty initial skin equals the
    // starting _skin, so setSkin then returns without queueing a layout.
    Component::constructed();
    setSkin(initSkin_);
}

// Lets the buttons and the thumb receive mouse events of their own.
void ScrollBar::preinitialize() { setMouseChildren(true); }

void ScrollBar::createChildren() {
    _slider = Component::create<Slider>();
    addChild(_slider);
    _upButton = Component::create<Button>();
    addChild(_upButton);
    _downButton = Component::create<Button>();
    addChild(_downButton);
}

void ScrollBar::initialize() {
    // These lines need the three children from createChildren, so an override must call this
    // version before it touches the direction, as the two subclasses do.
    _slider->setShowLabel(false);
    _slider->addEventListener(rt::Event::CHANGE, rt::Handler(this, &ScrollBar::onSliderChange));
    _slider->setSlider(0, 0, 0);
    _upButton->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &ScrollBar::onButtonMouseDown));
    _downButton->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &ScrollBar::onButtonMouseDown));
    addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::Handler(this, &ScrollBar::onRemovedFromStage));
}

void VScrollBar::initialize() {
    ScrollBar::initialize();
    setDirection(VERTICAL);
}

void HScrollBar::initialize() {
    ScrollBar::initialize();
    setDirection(HORIZONTAL);
}

// The direction is kept in the slider alone, so the bar and its track cannot disagree about the
// axis.
bool ScrollBar::vertical() const { return _slider->direction() == VERTICAL; }

// Listeners of the event run before the handler. The value is read again for the handler, so it
// gets any change a listener made. The local copy of the pointer keeps the handler alive if it
// replaces itself during the call.
void ScrollBar::onSliderChange(rt::Event&) {
    sendEvent(rt::Event::CHANGE);
    if (auto h = _changeHandler) h->executeWith({value()});
}

// One listener serves both buttons and tells them apart by currentTarget. The first step is taken
// at once; the repeat starts only after the delay, so a short click moves by exactly one
// scrollSize.
void ScrollBar::onButtonMouseDown(rt::Event& e) {
    bool up = e.currentTarget() == _upButton.get();
    slide(up);
    App::timer->doOnce(Styles::scrollBarDelayTime, rt::Handler(this, &ScrollBar::startLoop), {up}, true);
    // The release is awaited on the stage, not on the button, so letting go elsewhere also ends
    // the repeat.
    if (App::stage)
        App::stage->addEventListener(rt::MouseEvent::MOUSE_UP,
                                     rt::Handler(selfAs<ScrollBar>(), &ScrollBar::onStageMouseUp));
}

void ScrollBar::startLoop(bool up) {
    App::timer->doFrameLoop(1, rt::Handler(this, &ScrollBar::slide), {up}, true);
}

void ScrollBar::slide(bool up) { setValue(up ? value() - _scrollSize : value() + _scrollSize); }

// Clears both timers because the release can come before the delay has passed (startLoop still
// waiting) or after it (slide already looping). It also runs when the bar leaves the stage, hence
// the checks on App::stage and App::timer.
void ScrollBar::stopButtonRepeat() {
    if (App::stage)
        App::stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(this, &ScrollBar::onStageMouseUp));
    if (App::timer) {
        App::timer->clearTimer(rt::Handler(this, &ScrollBar::startLoop));
        App::timer->clearTimer(rt::Handler(this, &ScrollBar::slide));
    }
}

void ScrollBar::onStageMouseUp(rt::Event&) { stopButtonRepeat(); }

// The track takes its skin at once, while the buttons wait for the queued changeScrollBar. Several
// changes in a row may therefore leave the buttons behind the track for a moment.
void ScrollBar::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    _slider->setSkin(v);
    callLater(rt::Handler(this, &ScrollBar::changeScrollBar));
}

// The buttons get their skins before anything is placed, since their sizes decide where the track
// starts and how long it is.
void ScrollBar::changeScrollBar() {
    _upButton->setVisible(_showButtons);
    _downButton->setVisible(_showButtons);
    if (_showButtons) {
        _upButton->setSkin(_skin + "$up");
        _downButton->setSkin(_skin + "$down");
    }
    if (vertical()) _slider->setY(_upButton->height());
    else _slider->setX(_upButton->width());
    resetPositions();
}

void ScrollBar::changeSize() {
    Component::changeSize();
    resetPositions();
}

// The track takes what the two buttons leave over. With a height of 200 and buttons of 16 each, it
// gets 168; placed at y 16, it ends at 184, where the down button goes, and the content height is
// 200 again.
void ScrollBar::resetPositions() {
    if (vertical()) _slider->setHeight(height() - _upButton->height() - _downButton->height());
    else _slider->setWidth(width() - _upButton->width() - _downButton->width());
    resetButtonPosition();
}

// Reads the slider's position and size, so it must run after these are set. Across the axis, the
// bar is as thick as its track.
void ScrollBar::resetButtonPosition() {
    if (vertical()) {
        _downButton->setY(_slider->y() + _slider->height());
        _contentWidth = _slider->width();
        _contentHeight = _downButton->y() + _downButton->height();
    } else {
        _downButton->setX(_slider->x() + _slider->width());
        _contentWidth = _downButton->x() + _downButton->width();
        _contentHeight = _slider->height();
    }
}

// The pending size change is brought forward first, so the slider places its thumb on a track of
// the current length. With a max of 0 the buttons are disabled and the thumb is hidden.
void ScrollBar::setScroll(double min, double max, double value) {
    exeCallLater(rt::Handler(static_cast<Component*>(this), &Component::changeSize));
    _slider->setSlider(min, max, value);
    _upButton->setDisabled(max <= 0);
    _downButton->setDisabled(max <= 0);
    _slider->bar()->setVisible(max > 0);
    // Autohide is looked at here, so a change through setAutoHide shows at the next setScroll. For
    // 0 to 0 the bar hides, unless autohide is off, in which case it stays as an empty track.
    setVisible(max > min || !_autoHide);
}

// Range, value, direction, grid and tick live in the slider; the bar keeps no copy of them. These
// methods therefore need createChildren to have run.
double ScrollBar::max() const { return _slider->max(); }
void ScrollBar::setMax(double v) { _slider->setMax(v); }
double ScrollBar::min() const { return _slider->min(); }
void ScrollBar::setMin(double v) { _slider->setMin(v); }
double ScrollBar::value() const { return _slider->value(); }
void ScrollBar::setValue(double v) { _slider->setValue(v); }
std::string ScrollBar::direction() const { return _slider->direction(); }
void ScrollBar::setDirection(const std::string& v) { _slider->setDirection(v); }
rt::Value ScrollBar::sizeGrid() const { return _slider->sizeGrid(); }
void ScrollBar::setSizeGrid(const std::string& v) { _slider->setSizeGrid(v); }
void ScrollBar::setScrollTick(double v) { _slider->setTick(v); }

// The argument is a fraction, not a number out of 100. On a track of 168, 0.25 gives a thumb of
// 42, and 0.1 gives 16.8, cut to 16. Results below scrollBarMinNum are raised to it, while
// thumbPercent still returns the value given. The track length must be current, so a pending size
// change is run first.
void ScrollBar::setThumbPercent(double v) {
    exeCallLater(rt::Handler(static_cast<Component*>(this), &Component::changeSize));
    _thumbPercent = v;
    if (vertical())
        _slider->bar()->setHeight(std::max<double>(rt::toInt32(_slider->height() * v), Styles::scrollBarMinNum));
    else
        _slider->bar()->setWidth(std::max<double>(rt::toInt32(_slider->width() * v), Styles::scrollBarMinNum));
}

void ScrollBar::removeTargetListeners() {
    auto t = _target.lock();
    if (!t) return;
    t->removeEventListener(rt::MouseEvent::MOUSE_WHEEL, rt::Handler(this, &ScrollBar::onMouseWheel));
    t->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &ScrollBar::onTargetMouseDown));
}

// The old target is released before the new one is stored, since removeTargetListeners works on
// _target. Null just detaches.
void ScrollBar::setTarget(const std::shared_ptr<rt::DisplayObject>& v) {
    removeTargetListeners();
    _target = v;
    if (!v) return;
    // Held weakly by the target: the bar may go first.
    auto self = selfAs<ScrollBar>();
    if (_mouseWheelEnable)
        v->addEventListener(rt::MouseEvent::MOUSE_WHEEL, rt::Handler(self, &ScrollBar::onMouseWheel));
    if (_touchScrollEnable)
        v->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(self, &ScrollBar::onTargetMouseDown));
}

void ScrollBar::setTouchScrollEnable(bool v) {
    _touchScrollEnable = v;
    // Setting the same target again removes both listeners and adds back those the flags now
    // allow. Without a target, the flag waits for the next setTarget.
    setTarget(target());
}

void ScrollBar::setMouseWheelEnable(bool v) {
    _mouseWheelEnable = v;
    setTarget(target());
}

// Uses App::stage unchecked, so call it only while there is a stage.
double ScrollBar::axisPointer() const {
    return vertical() ? App::stage->mouseStageY() : App::stage->mouseStageX();
}

void ScrollBar::onTargetMouseDown(rt::Event& e) {
    // This comes before the test for the bar itself, so a press on a button or the thumb also
    // stops the coasting.
    App::timer->clearTimer(rt::Handler(this, &ScrollBar::tweenMove));
    // The buttons and the thumb handle presses on the bar itself.
    if (contains(dynamic_cast<rt::DisplayObject*>(e.target()))) return;
    if (!App::stage) return;
    auto self = selfAs<ScrollBar>();
    App::stage->addEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(self, &ScrollBar::onStageMouseUp2));
    App::stage->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(self, &ScrollBar::onStageEnterFrame));
    _hasLastPoint = true;
    _lastPointX = App::stage->mouseStageX();
    _lastPointY = App::stage->mouseStageY();
}

void ScrollBar::onStageEnterFrame(rt::Event&) {
    // The value moves against the finger, so the content follows it: 5 pixels down lowers the
    // value by 5. At 0.4 pixels a frame the offset reads 0.4, 0.8, then 1.2, and only the third
    // frame scrolls, by 1.2.
    _lastOffset = axisPointer() - (vertical() ? _lastPointY : _lastPointX);
    // Slow movement adds up against the last point until it reaches 1.
    if (std::fabs(_lastOffset) < 1) return;
    _lastPointX = App::stage->mouseStageX();
    _lastPointY = App::stage->mouseStageY();
    setValue(value() - _lastOffset);
}

void ScrollBar::stopTouchDrag() {
    if (!App::stage) return;
    App::stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(this, &ScrollBar::onStageMouseUp2));
    App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(this, &ScrollBar::onStageEnterFrame));
}

// The coasting speed is the movement since the last recorded point, so a finger that rested before
// release hardly coasts. A flick of 80 is cut to 50, in either direction.
void ScrollBar::onStageMouseUp2(rt::Event&) {
    stopTouchDrag();
    _lastOffset = axisPointer() - (vertical() ? _lastPointY : _lastPointX);
    if (std::fabs(_lastOffset) > 50) _lastOffset = _lastOffset > 0 ? 50 : -50;
    App::timer->doFrameLoop(1, rt::Handler(this, &ScrollBar::tweenMove), {}, true);
}

// Each frame keeps 93 percent of the step, so 10 becomes 9.3, then about 8.65. From the limit of
// 50 the step falls below 0.4 on frame 67; that last small step is still applied before the timer
// is cleared.
void ScrollBar::tweenMove() {
    _lastOffset *= 0.93;
    setValue(value() - _lastOffset);
    if (std::fabs(_lastOffset) < 0.4) App::timer->clearTimer(rt::Handler(this, &ScrollBar::tweenMove));
}

void ScrollBar::onRemovedFromStage(rt::Event& e) {
    // Only the bar's own removal counts; an event whose target is another object is ignored.
    if (e.target() != this) return;
    // Off the stage no release arrives: every loop and drag ends here.
    stopButtonRepeat();
    stopTouchDrag();
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &ScrollBar::tweenMove));
}

// Only the sign of delta matters: a negative one adds three times scrollSize, any other subtracts
// it. The range is tested after the step, so a turn that lands on min or max is already passed on.
void ScrollBar::onMouseWheel(rt::Event& e) {
    auto* m = dynamic_cast<rt::MouseEvent*>(&e);
    int delta = m ? m->delta : 0;
    double s = delta < 0 ? 1 : -1;
    setValue(value() + _scrollSize * s * 3);
    // Inside the range the wheel is this bar's; at an end it goes on up.
    if (value() > min() && value() < max()) e.stopPropagation();
}

void ScrollBar::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isNumber() || v.isString()) setValue(v.toNumber());
    else Component::setDataSource(v);
}

namespace {

// Written by hand so that a missing target reads as a null value and a written one is unpacked to
// a display object.
rt::PropertyDef scrollBarTargetProperty() {
    rt::PropertyDef d;
    d.get = [](const rt::PropertyHost& h) -> rt::Value {
        auto t = static_cast<const ScrollBar&>(h).target();
        return t ? rt::Value(t) : rt::Value(nullptr);
    };
    d.set = [](rt::PropertyHost& h, const rt::Value& v) {
        static_cast<ScrollBar&>(h).setTarget(v.native<rt::DisplayObject>());
    };
    return d;
}

}  // namespace

const rt::PropertyTable& ScrollBar::classProperties() {
    // Built once, on first use, and chained to Component's table, so inherited properties are
    // found too.
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        // The tick can be written but not read: the bar keeps no copy, so the getter returns an
        // empty value.
        rt::PropertyDef tick;
        tick.type = rt::PropertyType::Number;
        tick.get = [](const rt::PropertyHost&) { return rt::Value(); };
        tick.set = [](rt::PropertyHost& h, const rt::Value& v) {
            static_cast<ScrollBar&>(h).setScrollTick(v.toNumber());
        };
        p.add("skin", &ScrollBar::skin, &ScrollBar::setSkin)
            .add("max", &ScrollBar::max, &ScrollBar::setMax)
            .add("min", &ScrollBar::min, &ScrollBar::setMin)
            .add("value", &ScrollBar::value, &ScrollBar::setValue)
            .add("direction", &ScrollBar::direction, &ScrollBar::setDirection)
            .add("sizeGrid", &ScrollBar::sizeGrid, &ScrollBar::setSizeGrid)
            .add("scrollSize", &ScrollBar::scrollSize, &ScrollBar::setScrollSize)
            .add("scrollTick", std::move(tick))
            .add("thumbPercent", &ScrollBar::thumbPercent, &ScrollBar::setThumbPercent)
            .add("target", scrollBarTargetProperty())
            .add("touchScrollEnable", &ScrollBar::touchScrollEnable, &ScrollBar::setTouchScrollEnable)
            .add("mouseWheelEnable", &ScrollBar::mouseWheelEnable, &ScrollBar::setMouseWheelEnable)
            .add("autoHide", &ScrollBar::autoHide, &ScrollBar::setAutoHide)
            .add("showButtons", &ScrollBar::showButtons, &ScrollBar::setShowButtons)
            .add("changeHandler", &ScrollBar::changeHandler, &ScrollBar::setChangeHandler);
        for (const char* m : {"onSliderChange", "onButtonMouseDown", "startLoop", "slide", "onStageMouseUp",
                              "changeScrollBar", "resetButtonPosition", "resetPositions", "setScroll",
                              "onTargetMouseDown", "onStageEnterFrame", "onStageMouseUp2", "tweenMove",
                              "onMouseWheel"})
            p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
