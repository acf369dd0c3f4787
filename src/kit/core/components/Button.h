// The clickable components. A Button shows a skin cut into three state
// frames stacked vertically (normal, hover, pressed/selected) and a caption
// Label; it follows the pointer, can be a two-state toggle, and reports
// each accepted click by running its clickHandler and then sending
// "select". CheckBox is a toggle with the caption beside the box,
// RadioButton stays selected once clicked (its group deselects it), and
// LinkButton is a skinless underlined text link.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/core/components/Component.h"

namespace tw {

class AutoBitmap;
class Handler;
class Label;

// How groups handle their items.
class ISelect {
public:
    virtual ~ISelect() = default;
    virtual bool selected() const = 0;
    virtual void setSelected(bool v) = 0;
    virtual const std::shared_ptr<Handler>& clickHandler() const = 0;
    virtual void setClickHandler(const std::shared_ptr<Handler>& h) = 0;
};

class Button : public Component, public ISelect {
public:
    explicit Button(std::string skin = "", std::string label = "");
    std::string className() const override { return "Button"; }
    void constructed() override;

    // The state for a pointer event name or "selected": rollOver 1,
    // rollOut 0, mouseDown 2, mouseUp 1, selected 2 (-1 for other names).
    static int stateMap(const std::string& key);

    virtual void onMouse(rt::Event& e);
    virtual std::string label() const;
    // The caption as shown.
    std::optional<std::string> ownText() const override;
    virtual void setLabel(const std::string& v);
    virtual const std::string& skin() const { return _skin; }
    virtual void setSkin(const std::string& v);
    virtual void changeLabelSize();
    bool selected() const override { return _selected; }
    void setSelected(bool v) override;
    virtual int state() const { return _state; }
    virtual void setState(int v);
    virtual void changeState();
    virtual bool toggle() const { return _toggle; }
    virtual void setToggle(bool v) { _toggle = v; }
    virtual rt::Value labelFont() const;
    virtual void setLabelFont(const rt::Value& v);
    // Caption colours by state, "normal,hover,pressed[,...]" over the
    // current ones.
    virtual std::string labelColors() const;
    virtual void setLabelColors(const std::string& v);
    // Caption margins "left,top,right,bottom" over the current ones.
    virtual std::string labelMargin() const;
    virtual void setLabelMargin(const std::string& v);
    virtual std::string labelStroke() const;
    virtual void setLabelStroke(const std::string& v);
    virtual rt::Value labelSize() const;
    virtual void setLabelSize(const rt::Value& v);
    virtual rt::Value labelBold() const;
    virtual void setLabelBold(const rt::Value& v);
    virtual rt::Value letterSpacing() const;
    virtual void setLetterSpacing(const rt::Value& v);
    const std::shared_ptr<Handler>& clickHandler() const override { return _clickHandler; }
    void setClickHandler(const std::shared_ptr<Handler>& h) override { _clickHandler = h; }
    virtual const std::shared_ptr<Label>& btnLabel() const { return _btnLabel; }
    // The skin's nine-grid "left,top,right,bottom" (null when none).
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    const std::shared_ptr<AutoBitmap>& bitmap() const { return _bitmap; }

    void createChildren() override;
    void initialize() override;
    void setDisabled(bool v) override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    // A number or a text becomes the caption; anything else by key.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    // The caption right of the box, vertically centred on it (check boxes
    // and radio buttons).
    void placeLabelBesideSkin();

    std::shared_ptr<AutoBitmap> _bitmap;
    std::shared_ptr<Label> _btnLabel;
    std::shared_ptr<Handler> _clickHandler;
    rt::ValueArray _labelColors;
    rt::ValueArray _labelMargin;
    int _state = 0;
    bool _toggle = false;
    bool _selected = false;
    std::string _skin;
    bool _autoSize = true;

private:
    std::string initSkin_, initLabel_;
};

class CheckBox : public Button {
public:
    explicit CheckBox(std::string skin = "", std::string label = "") : Button(std::move(skin), std::move(label)) {}
    std::string className() const override { return "CheckBox"; }
    void preinitialize() override;
    void initialize() override;
    void changeLabelSize() override;
    void commitMeasure() override;
    // A Boolean, or the text "true", sets `selected`; anything else as for
    // a button.
    void setDataSource(const rt::Value& v) override;
};

class RadioButton : public Button {
public:
    explicit RadioButton(std::string skin = "", std::string label = "") : Button(std::move(skin), std::move(label)) {}
    std::string className() const override { return "RadioButton"; }
    void preinitialize() override;
    void initialize() override;
    void changeLabelSize() override;
    void commitMeasure() override;
    virtual void onClick(rt::Event& e);
    // The value the button stands for; its caption when none is set.
    virtual rt::Value value() const;
    virtual void setValue(const rt::Value& v) { _value = v; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    rt::Value _value = rt::Value(nullptr);
};

class LinkButton : public Button {
public:
    explicit LinkButton(std::string label = "") : Button("", std::move(label)) {}
    std::string className() const override { return "LinkButton"; }
    void preinitialize() override;
    void initialize() override;
    // The caption stays at (0, 0) at the size of its text.
    void changeLabelSize() override {}
};

}  // namespace tw
