/*
 * Draws a button from a stacked skin picture and a caption, and keeps both in step with the
 * pointer, the selection and the disabled flag. Pointer events enter onMouse, become a state
 * number through stateMap, and setState queues changeState, which applies that number to the
 * picture and the caption colour. Setters that affect the caption's layout queue changeLabelSize
 * instead, so that work is deferred through callLater and reads the fields as they stand when it
 * runs. Check boxes and radio buttons reuse this flow but place the caption beside the picture;
 * link buttons leave the caption where it is.
 */
#include "kit/core/components/Button.h"

#include "App.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"

namespace tw {

namespace {

// A private copy of a style default (the defaults are never changed).
rt::ValueArray copyOf(const rt::ValueArray& a) { return StringUtils::fillArray(a, ""); }

// Each type here except CLICK must have a case in stateMap, because onMouse passes its name there;
// CLICK is handled by onMouse itself.
const char* const kPointerEvents[] = {rt::MouseEvent::ROLL_OVER, rt::MouseEvent::ROLL_OUT, rt::MouseEvent::MOUSE_DOWN,
                                      rt::MouseEvent::MOUSE_UP, rt::MouseEvent::CLICK};

}  // namespace

// The skin and caption are only stored here. They cannot be applied yet, since the picture and
// label that receive them are made later in createChildren.
Button::Button(std::string skin, std::string label)
    : _labelColors(copyOf(Styles::buttonLabelColors)),
      _labelMargin(copyOf(Styles::buttonLabelMargin)),
      initSkin_(std::move(skin)),
      initLabel_(std::move(label)) {}

// The base call has to come first: setSkin and setLabel dereference _bitmap and _btnLabel, so both
// children must exist by then.
void Button::constructed() {
    Component::constructed();
    setSkin(initSkin_);
    setLabel(initLabel_);
}

// The result serves as both a frame index and an index into _labelColors. Mouse-up gives 1 rather
// than 0 because the pointer is still over the button when it is released there. With -1,
// changeState leaves the caption colour as it was.
int Button::stateMap(const std::string& key) {
    if (key == rt::MouseEvent::ROLL_OVER) return 1;
    if (key == rt::MouseEvent::ROLL_OUT) return 0;
    if (key == rt::MouseEvent::MOUSE_DOWN) return 2;
    if (key == rt::MouseEvent::MOUSE_UP) return 1;
    if (key == "selected") return 2;
    return -1;
}

void Button::createChildren() {
    _bitmap = std::make_shared<AutoBitmap>();
    addChild(_bitmap);
    _btnLabel = Component::create<Label>();
    addChild(_btnLabel);
}

void Button::initialize() {
    _btnLabel->setAlign("center");
    for (const char* type : kPointerEvents) addEventListener(type, rt::Handler(this, &Button::onMouse));
    _bitmap->setSizeGrid(copyOf(Styles::defaultSizeGrid));
}

// For an unselected toggle, press and release give states 2 and 1, then the click selects it and
// gives 2. While it is selected, roll-over and press leave the state alone, and the next click
// deselects it and gives 0.
void Button::onMouse(rt::Event& e) {
    // A selected plain button, and a disabled one, ignore the pointer.
    if ((_selected && !_toggle) || _disabled) return;
    if (e.type() == rt::MouseEvent::CLICK) {
        // The selection flips before the handler and the SELECT event, so both see the new value
        // of selected().
        if (_toggle) setSelected(!_selected);
        if (_clickHandler) _clickHandler->execute();
        sendEvent(rt::Event::SELECT);
    } else if (!_selected) {
        setState(stateMap(e.type()));
    }
}

std::string Button::label() const { return _btnLabel->text(); }

// Can be asked before createChildren has made the label, and then answers nullopt, whereas label()
// needs the label to exist.
std::optional<std::string> Button::ownText() const {
    if (_btnLabel) return _btnLabel->ownText();
    return std::nullopt;
}

// Queues changeState so that the current state's colour is applied again after the text changes;
// an equal text does nothing.
void Button::setLabel(const std::string& v) {
    if (_btnLabel->text() == v) return;
    _btnLabel->setText(v);
    callLater(rt::Handler(this, &Button::changeState));
}

// An empty name, or no asset manager, passes null frames to the picture. With _autoSize on, the
// button's content size follows the picture; the subclasses that turn it off keep the picture's
// size out of it. The caption is laid out again later because its place depends on that size.
void Button::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    // The picture holds the three state frames one above the other.
    BitmapClipsPtr frames;
    if (!v.empty() && App::asset) frames = App::asset->getClips(v, 1, 3, true);
    _bitmap->setClips(frames);
    if (_autoSize) {
        _contentWidth = _bitmap->width();
        _contentHeight = _bitmap->height();
    }
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

// Spans the caption between the side margins and centres one line vertically. With width 100,
// height 30, margins 5,2,5,0 and a line height of 18, the label gets width 90, x 5 and y (30 - 18)
// * 0.5 + 2 - 0 = 8.
void Button::changeLabelSize() {
    double left = _labelMargin[0].toNumber(), top = _labelMargin[1].toNumber();
    double right = _labelMargin[2].toNumber(), bottom = _labelMargin[3].toNumber();
    _btnLabel->setWidth(width() - left - right);
    // Measured on a fixed sample in the label's own format, so the height does not depend on the
    // caption and an empty one still gets a full line.
    double lineHeight = ObjectUtils::getTextField(*_btnLabel->format(), "Test").height();
    _btnLabel->setHeight(lineHeight);
    _btnLabel->setX(left);
    _btnLabel->setY((height() - lineHeight) * 0.5 + top - bottom);
}

// Only the left and top margins count here. A 14 by 14 box with a label 18 high and margins of 4
// and 1 puts the label at x 18 and y (14 - 18) * 0.5 + 1 = -1.
void Button::placeLabelBesideSkin() {
    double left = _labelMargin[0].toNumber(), top = _labelMargin[1].toNumber();
    _btnLabel->setX(_bitmap->width() + left);
    _btnLabel->setY((_bitmap->height() - _btnLabel->height()) * 0.5 + top);
}

// Deselecting goes to the normal state, even if the pointer is still over the button.
void Button::setSelected(bool v) {
    if (_selected == v) return;
    _selected = v;
    setState(stateMap(v ? "selected" : rt::MouseEvent::ROLL_OUT));
}

// Stores the state at once but defers the drawing. If the state changes again before changeState
// runs, the later value is the one shown.
void Button::setState(int v) {
    _state = v;
    callLater(rt::Handler(this, &Button::changeState));
}

void Button::changeState() {
    _bitmap->setIndex(_state);
    // The colour list may be shorter than the number of states, or the state may be -1; the
    // caption then keeps its previous colour.
    if (_state >= 0 && static_cast<size_t>(_state) < _labelColors.size())
        _btnLabel->setColor(_labelColors[static_cast<size_t>(_state)]);
}

rt::Value Button::labelFont() const { return _btnLabel->font(); }
// Font, size, weight and spacing all alter the measured line height, so each of their setters
// queues a new layout.
void Button::setLabelFont(const rt::Value& v) {
    _btnLabel->setFont(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

std::string Button::labelColors() const { return joinValues(_labelColors); }
void Button::setLabelColors(const std::string& v) {
    _labelColors = StringUtils::fillArray(_labelColors, v);
    callLater(rt::Handler(this, &Button::changeState));
}

std::string Button::labelMargin() const { return joinValues(_labelMargin); }
void Button::setLabelMargin(const std::string& v) {
    _labelMargin = StringUtils::fillArray(_labelMargin, v, StringUtils::Type::Int);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

std::string Button::labelStroke() const { return _btnLabel->stroke(); }
void Button::setLabelStroke(const std::string& v) { _btnLabel->setStroke(v); }

rt::Value Button::labelSize() const { return _btnLabel->size(); }
void Button::setLabelSize(const rt::Value& v) {
    _btnLabel->setSize(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

rt::Value Button::labelBold() const { return _btnLabel->bold(); }
void Button::setLabelBold(const rt::Value& v) {
    _btnLabel->setBold(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

rt::Value Button::letterSpacing() const { return _btnLabel->letterSpacing(); }
void Button::setLetterSpacing(const rt::Value& v) {
    _btnLabel->setLetterSpacing(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

rt::Value Button::sizeGrid() const {
    const auto& g = _bitmap->sizeGrid();
    return g ? rt::Value(joinValues(*g)) : rt::Value(nullptr);
}

// Fills gaps from the style default, not from the grid now in use, so values set earlier do not
// carry over. The colour and margin setters build on their current values instead.
void Button::setSizeGrid(const std::string& v) {
    _bitmap->setSizeGrid(StringUtils::fillArray(Styles::defaultSizeGrid, v));
}

void Button::setDisabled(bool v) {
    if (v == _disabled) return;
    // The base greys or un-greys the whole button.
    Component::setDisabled(v);
    // A disabled button ignores the pointer, so a hover or pressed frame would otherwise stay with
    // no roll-out to end it. The state is therefore set from the selection alone.
    setState(stateMap(_selected ? "selected" : rt::MouseEvent::ROLL_OUT));
}

// The picture stretches with the button only under _autoSize; a check box or radio button keeps
// its box unscaled.
void Button::setWidth(double v) {
    Component::setWidth(v);
    if (_autoSize) _bitmap->setWidth(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

void Button::setHeight(double v) {
    Component::setHeight(v);
    if (_autoSize) _bitmap->setHeight(v);
    callLater(rt::Handler(this, &Button::changeLabelSize));
}

void Button::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isNumber() || v.isString()) setLabel(v.toString());
    else Component::setDataSource(v);
}

// Built once, on the first call, and linked to the base class's table. The names are the keys by
// which properties are reached from data, so renaming one changes what callers must write.
const rt::PropertyTable& Button::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        p.add("label", &Button::label, &Button::setLabel)
            .add("skin", &Button::skin, &Button::setSkin)
            .add("selected", &Button::selected, &Button::setSelected)
            .add("state", &Button::state, &Button::setState)
            .add("toggle", &Button::toggle, &Button::setToggle)
            .add("labelFont", &Button::labelFont, &Button::setLabelFont)
            .add("labelColors", &Button::labelColors, &Button::setLabelColors)
            .add("labelMargin", &Button::labelMargin, &Button::setLabelMargin)
            .add("labelStroke", &Button::labelStroke, &Button::setLabelStroke)
            .add("labelSize", &Button::labelSize, &Button::setLabelSize)
            .add("labelBold", &Button::labelBold, &Button::setLabelBold)
            .add("letterSpacing", &Button::letterSpacing, &Button::setLetterSpacing)
            .add("clickHandler", &Button::clickHandler, &Button::setClickHandler)
            .addReadOnly("btnLabel", &Button::btnLabel)
            .add("sizeGrid", &Button::sizeGrid, &Button::setSizeGrid);
        for (const char* m : {"onMouse", "changeLabelSize", "changeState"}) p.addMethod(m);
        return p;
    }();
    return t;
}

// These flags must be set before constructed() applies the skin, because setSkin already reads
// _autoSize.
void CheckBox::preinitialize() {
    Button::preinitialize();
    _autoSize = false;
    _toggle = true;
}

void CheckBox::initialize() {
    Button::initialize();
    _btnLabel->setAutoSize(rt::TextFieldAutoSize::LEFT);
}

void CheckBox::changeLabelSize() { placeLabelBesideSkin(); }

// Runs the queued layout now, so that measuring sees the caption in place. The cast makes the
// handler the same Button method that the setters queued; being virtual, it still reaches the
// override above.
void CheckBox::commitMeasure() { exeCallLater(rt::Handler(static_cast<Button*>(this), &Button::changeLabelSize)); }

// Text sets the selection here, not the caption. Only the exact text "true" selects; "True" or "1"
// deselects. A number still becomes the caption through Button.
void CheckBox::setDataSource(const rt::Value& v) {
    if (v.isBool()) {
        _dataSource = v;
        setSelected(v.asBool());
    } else if (v.isString()) {
        _dataSource = v;
        setSelected(v.asString() == "true");
    } else {
        Button::setDataSource(v);
    }
}

// With _toggle off, a selected radio button ignores further clicks in onMouse, so clicking it
// again neither deselects it nor runs its handler.
void RadioButton::preinitialize() {
    Button::preinitialize();
    _autoSize = false;
    _toggle = false;
}

void RadioButton::initialize() {
    Button::initialize();
    _btnLabel->setAutoSize(rt::TextFieldAutoSize::LEFT);
    addEventListener(rt::MouseEvent::CLICK, rt::Handler(this, &RadioButton::onClick));
}

void RadioButton::changeLabelSize() { placeLabelBesideSkin(); }

void RadioButton::commitMeasure() { exeCallLater(rt::Handler(static_cast<Button*>(this), &Button::changeLabelSize)); }

void RadioButton::onClick(rt::Event&) { setSelected(true); }

rt::Value RadioButton::value() const { return _value.isNullish() ? rt::Value(label()) : _value; }

const rt::PropertyTable& RadioButton::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Button::classProperties());
        p.add("value", &RadioButton::value, &RadioButton::setValue);
        p.addMethod("onClick");
        return p;
    }();
    return t;
}

// Replaces the colours copied in the constructor with a private copy of the link set, so later
// changes to one link do not reach the shared style.
void LinkButton::preinitialize() {
    Button::preinitialize();
    _labelColors = copyOf(Styles::linkLabelColors);
    _autoSize = false;
    setButtonMode(true);
}

void LinkButton::initialize() {
    Button::initialize();
    _btnLabel->setUnderline(true);
    _btnLabel->setAutoSize(rt::TextFieldAutoSize::LEFT);
}

}  // namespace tw
