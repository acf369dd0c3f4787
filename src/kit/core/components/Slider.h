// Value controls. A Slider is a track picture with a draggable thumb that
// picks a number between min and max in steps of tick, optionally showing
// the number beside the thumb while it is dragged; it is the moving part of
// every scroll bar. HSlider and VSlider preset the direction. A
// ProgressBar shows a fraction 0..1 as a bar picture stretched over a
// background picture, with a centred caption. Each value change sends
// "change" and then runs the changeHandler with [value].
#pragma once

#include <memory>
#include <string>

#include "kit/core/components/Component.h"

namespace tw {

class Button;
class Handler;
class Image;
class Label;

class Slider : public Component {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    explicit Slider(std::string skin = "");
    std::string className() const override { return "Slider"; }
    void constructed() override;

    void preinitialize() override;
    void createChildren() override;
    void initialize() override;
    void changeSize() override;
    // A number or a text sets `value`; anything else by key.
    void setDataSource(const rt::Value& v) override;

    virtual void onButtonMouseDown(rt::Event& e);
    virtual void showValueText();
    virtual void hideValueText();
    virtual void onStageMouseUp(rt::Event& e);
    virtual void onStageMouseMove(rt::Event& e);
    virtual void sendChangeEvent();
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    // Centres the thumb across the track.
    virtual void setBarPoint();
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    // Rounds to the tick, clamps and places the thumb.
    virtual void changeValue();
    // Sets the range and the value at once; always reports a change (unless
    // the value is exactly -1). A max below min becomes min.
    virtual void setSlider(double min, double max, double value);
    virtual double tick() const { return _tick; }
    virtual void setTick(double v);
    virtual double max() const { return _max; }
    virtual void setMax(double v);
    virtual double min() const { return _min; }
    virtual void setMin(double v);
    virtual double value() const { return _value; }
    virtual void setValue(double v);
    virtual const std::string& direction() const { return _direction; }
    virtual void setDirection(const std::string& v) { _direction = v; }
    virtual bool showLabel() const { return _showLabel; }
    virtual void setShowLabel(bool v) { _showLabel = v; }
    virtual bool allowBackClick() const { return _allowBackClick; }
    virtual void setAllowBackClick(bool v);
    virtual void onBackBoxMouseDown(rt::Event& e);
    virtual const std::shared_ptr<Button>& bar() const { return _bar; }
    virtual const std::shared_ptr<Handler>& changeHandler() const { return _changeHandler; }
    virtual void setChangeHandler(const std::shared_ptr<Handler>& h) { _changeHandler = h; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    bool vertical() const { return _direction == VERTICAL; }
    // The value a thumb (or pointer) position along the axis stands for.
    double valueAt(double position) const;
    // Ends a drag: stage listeners off, the thumb let go.
    void endDrag();
    void onRemovedFromStage(rt::Event& e);

    bool _allowBackClick = false;
    double _max = 100;
    double _min = 0;
    double _tick = 1;
    double _value = 0;
    std::string _direction = VERTICAL;
    std::string _skin;
    std::shared_ptr<Image> _back;
    std::shared_ptr<Button> _bar;
    std::shared_ptr<Label> _label;
    bool _showLabel = true;
    std::shared_ptr<Handler> _changeHandler;

private:
    std::string initSkin_;
    bool dragging_ = false;
};

class HSlider : public Slider {
public:
    explicit HSlider(std::string skin = "") : Slider(std::move(skin)) {}
    std::string className() const override { return "HSlider"; }
    void preinitialize() override;
};

class VSlider : public Slider {
public:
    explicit VSlider(std::string skin = "") : Slider(std::move(skin)) {}
    std::string className() const override { return "VSlider"; }
    void preinitialize() override;
};

class ProgressBar : public Component {
public:
    explicit ProgressBar(std::string skin = "");
    std::string className() const override { return "ProgressBar"; }
    void constructed() override;

    void createChildren() override;
    void initialize() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    // A number or a text sets `value`; anything else by key.
    void setDataSource(const rt::Value& v) override;

    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    virtual void changeLabelPoint();
    virtual double value() const { return _value; }
    // Clamped to 0..1 (a value that is not a number is kept as it is).
    virtual void setValue(double v);
    // Stretches the bar to the value.
    virtual void changeValue();
    virtual const std::string& label() const { return _label; }
    virtual void setLabel(const std::string& v);
    virtual const std::shared_ptr<Image>& bar() const { return _bar; }
    virtual const std::shared_ptr<Label>& barLabel() const { return _barLabel; }
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    virtual const std::shared_ptr<Handler>& changeHandler() const { return _changeHandler; }
    virtual void setChangeHandler(const std::shared_ptr<Handler>& h) { _changeHandler = h; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    std::shared_ptr<Image> _bg;
    std::shared_ptr<Image> _bar;
    std::string _skin;
    double _value = 0.5;
    std::string _label;
    std::shared_ptr<Label> _barLabel;
    std::shared_ptr<Handler> _changeHandler;

private:
    std::string initSkin_;
};

}  // namespace tw
