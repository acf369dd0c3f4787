// The scroll control: an up button, a down button and a Slider between
// them, all skinned from one name (name+"$up", name+"$down", the track
// name and the thumb name+"$bar"). It holds a position between min and max
// (the slider's), reports each change as "change" and through its
// changeHandler, and scrolls a target: besides the buttons (one step, then
// after a delay one step a frame while held) and the thumb, the player can
// drag the target itself with a finger, with inertia after release, and
// turn the mouse wheel over it.
//
// The hold-to-repeat and inertia loops are App.timer jobs of the bar: they
// stop with the release, when the bar leaves the stage and when it is
// destroyed.
#pragma once

#include <memory>
#include <string>

#include "kit/core/components/Component.h"

namespace tw {

class Button;
class Handler;
class Slider;

class ScrollBar : public Component {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    explicit ScrollBar(std::string skin = "");
    std::string className() const override { return "ScrollBar"; }
    void constructed() override;

    void preinitialize() override;
    void createChildren() override;
    void initialize() override;
    void changeSize() override;
    // A number or a text sets `value`; anything else by key.
    void setDataSource(const rt::Value& v) override;

    virtual void onSliderChange(rt::Event& e);
    virtual void onButtonMouseDown(rt::Event& e);
    // Starts the per-frame repeat of a held button.
    virtual void startLoop(bool up);
    // One step up (towards min) or down.
    virtual void slide(bool up);
    virtual void onStageMouseUp(rt::Event& e);
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    virtual void changeScrollBar();
    virtual void resetButtonPosition();
    virtual void resetPositions();
    // What every owner calls after measuring its content.
    virtual void setScroll(double min, double max, double value);
    virtual double max() const;
    virtual void setMax(double v);
    virtual double min() const;
    virtual void setMin(double v);
    virtual double value() const;
    virtual void setValue(double v);
    virtual std::string direction() const;
    virtual void setDirection(const std::string& v);
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    virtual double scrollSize() const { return _scrollSize; }
    virtual void setScrollSize(double v) { _scrollSize = v; }
    virtual void setScrollTick(double v);
    virtual double thumbPercent() const { return _thumbPercent; }
    virtual void setThumbPercent(double v);
    virtual std::shared_ptr<rt::DisplayObject> target() const { return _target.lock(); }
    virtual void setTarget(const std::shared_ptr<rt::DisplayObject>& v);
    virtual bool touchScrollEnable() const { return _touchScrollEnable; }
    virtual void setTouchScrollEnable(bool v);
    virtual bool mouseWheelEnable() const { return _mouseWheelEnable; }
    virtual void setMouseWheelEnable(bool v);
    virtual bool autoHide() const { return _autoHide; }
    virtual void setAutoHide(bool v) { _autoHide = v; }
    virtual bool showButtons() const { return _showButtons; }
    virtual void setShowButtons(bool v) { _showButtons = v; }
    virtual const std::shared_ptr<Handler>& changeHandler() const { return _changeHandler; }
    virtual void setChangeHandler(const std::shared_ptr<Handler>& h) { _changeHandler = h; }
    virtual void onTargetMouseDown(rt::Event& e);
    virtual void onStageEnterFrame(rt::Event& e);
    virtual void onStageMouseUp2(rt::Event& e);
    // One frame of inertia.
    virtual void tweenMove();
    virtual void onMouseWheel(rt::Event& e);

    const std::shared_ptr<Slider>& slider() const { return _slider; }
    const std::shared_ptr<Button>& upButton() const { return _upButton; }
    const std::shared_ptr<Button>& downButton() const { return _downButton; }
    // The per-frame step while coasting (the last finger movement while
    // dragging).
    double lastOffset() const { return _lastOffset; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    bool vertical() const;
    double axisPointer() const;
    void stopButtonRepeat();
    void stopTouchDrag();
    void onRemovedFromStage(rt::Event& e);

    double _scrollSize = 1;
    std::string _skin;
    std::shared_ptr<Button> _upButton;
    std::shared_ptr<Button> _downButton;
    std::shared_ptr<Slider> _slider;
    std::shared_ptr<Handler> _changeHandler;
    double _thumbPercent = 1;
    // Held weakly: the target (a list, a panel) usually owns the bar.
    std::weak_ptr<rt::DisplayObject> _target;
    bool _touchScrollEnable;
    bool _mouseWheelEnable;
    bool _hasLastPoint = false;
    double _lastPointX = 0, _lastPointY = 0;
    double _lastOffset = 0;
    bool _autoHide = true;
    bool _showButtons = true;

private:
    void removeTargetListeners();
    std::string initSkin_;
};

class VScrollBar : public ScrollBar {
public:
    explicit VScrollBar(std::string skin = "") : ScrollBar(std::move(skin)) {}
    std::string className() const override { return "VScrollBar"; }
    void initialize() override;
};

class HScrollBar : public ScrollBar {
public:
    explicit HScrollBar(std::string skin = "") : ScrollBar(std::move(skin)) {}
    std::string className() const override { return "HScrollBar"; }
    void initialize() override;
};

}  // namespace tw
