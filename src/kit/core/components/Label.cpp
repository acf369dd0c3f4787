/*
 * Keeps a label's text, format and margins and carries them into the text field, with the skin
 * bitmap lying behind it. A new text goes through changeText at once, while format setters change
 * _format and leave the redraw to a queued changeText. Margins move the field at once and queue
 * changeSize, which fits the field into the box. commitMeasure brings both queued steps forward.
 * TextInput reverses the flow for typing: the field holds the newest text and _text catches up
 * when it is read.
 */
#include "kit/core/components/Label.h"

#include <cmath>

#include "App.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Filters.h"
#include "rt/display/TextField.h"

namespace tw {

// Both values wait for constructed(), since setText needs the field and the format, and a skin
// needs the bitmap.
Label::Label(std::string text, std::string skin) : initText_(std::move(text)), initSkin_(std::move(skin)) {}

void Label::constructed() {
    Component::constructed();
    setText(initText_);
    setSkin(initSkin_);
}

void Label::preinitialize() {
    // The label itself ignores the pointer but its children may take it. setSelectable changes the
    // first of these later.
    setMouseEnabled(false);
    setMouseChildren(true);
}

void Label::createChildren() {
    // Added before the text field, so the skin is drawn behind the text.
    _bitmap = std::make_shared<AutoBitmap>();
    addChild(_bitmap);
    _textField = std::make_shared<rt::TextField>();
    addChild(_textField);
}

void Label::initialize() {
    // Starts from the field's own default format, so whatever is not set below keeps the field's
    // value. changeText dereferences _format, so no text may be set before this has run.
    _format = std::make_shared<rt::TextFormat>(_textField->defaultTextFormat());
    _format->font = Styles::fontName;
    _format->size = Styles::fontSize;
    _format->color = Styles::labelColor;
    _textField->setSelectable(false);
    _textField->setAutoSize(rt::TextFieldAutoSize::LEFT);
    _textField->setEmbedFonts(Styles::embedFonts);
    _bitmap->setSizeGrid(rt::ValueArray{2, 2, 2, 2});
}

void Label::setText(const std::string& v) {
    if (v == _text) return;
    _text = v;
    // Before the event, so a listener that reads the field finds the new text.
    changeText();
    sendEvent(rt::Event::CHANGE);
}

std::optional<std::string> Label::ownText() const {
    // Until createChildren has run there is no field, and the raw text stands in.
    if (_textField) return _textField->ownText();
    return _text;
}

void Label::changeText() {
    // The default format applies to text set after it, so it must come first. This is also why a
    // mere format change sets the whole text again.
    _textField->setDefaultTextFormat(*_format);
    // Only the field receives the translation. _text keeps the original, so text() returns what
    // was set and later comparisons use it.
    std::string shown = App::lang ? App::lang->getLang(_text) : _text;
    if (_isHtml) _textField->setHtmlText(shown);
    else _textField->setText(shown);
}

void Label::setIsHtml(bool v) {
    if (_isHtml == v) return;
    _isHtml = v;
    callLater(rt::Handler(this, &Label::changeText));
}

void Label::setStroke(const std::string& v) {
    if (v == _stroke) return;
    _stroke = v;
    // The old glow goes first, so outlines do not pile up; for an empty stroke this is the whole
    // job.
    ObjectUtils::clearFilter<rt::GlowFilter>(_textField.get());
    if (v.empty()) return;
    // Values left out come from Styles::labelStroke: "0x003300,1" sets colour and alpha and keeps
    // the default blur, strength and quality.
    rt::ValueArray a = StringUtils::fillArray(Styles::labelStroke, v);
    ObjectUtils::addFilter(_textField.get(),
                           std::make_shared<rt::GlowFilter>(a[0].toUint32(), a[1].toNumber(), a[2].toNumber(),
                                                            a[3].toNumber(), a[4].toNumber(), a[5].toInt32(), false,
                                                            false));
}

bool Label::multiline() const { return _textField->multiline(); }
void Label::setMultiline(bool v) { _textField->setMultiline(v); }
bool Label::asPassword() const { return _textField->displayAsPassword(); }
void Label::setAsPassword(bool v) { _textField->setDisplayAsPassword(v); }
std::string Label::autoSize() const { return _textField->autoSize(); }
void Label::setAutoSize(const std::string& v) { _textField->setAutoSize(v); }
bool Label::wordWrap() const { return _textField->wordWrap(); }
void Label::setWordWrap(bool v) { _textField->setWordWrap(v); }
bool Label::selectable() const { return _textField->selectable(); }
void Label::setSelectable(bool v) {
    _textField->setSelectable(v);
    // preinitialize turned the label's own mouse input off, so selecting text needs it back on.
    setMouseEnabled(v);
}
bool Label::background() const { return _textField->background(); }
void Label::setBackground(bool v) { _textField->setBackground(v); }
uint32_t Label::backgroundColor() const { return _textField->backgroundColor(); }
void Label::setBackgroundColor(uint32_t v) { _textField->setBackgroundColor(v); }
bool Label::embedFonts() const { return _textField->embedFonts(); }
void Label::setEmbedFonts(bool v) { _textField->setEmbedFonts(v); }

rt::Value Label::formatField(const char* name) const { return _format->getProperty(name); }

// Shared by the format setters, with the property name as the key. The getters see the new value
// at once; the field shows it only after the queued changeText.
void Label::setFormatField(const char* name, const rt::Value& v) {
    _format->setProperty(name, v);
    callLater(rt::Handler(this, &Label::changeText));
}

rt::Value Label::color() const { return formatField("color"); }
void Label::setColor(const rt::Value& v) { setFormatField("color", v); }
rt::Value Label::font() const { return formatField("font"); }
void Label::setFont(const rt::Value& v) { setFormatField("font", v); }
rt::Value Label::align() const { return formatField("align"); }
void Label::setAlign(const rt::Value& v) { setFormatField("align", v); }
rt::Value Label::bold() const { return formatField("bold"); }
void Label::setBold(const rt::Value& v) { setFormatField("bold", v); }
rt::Value Label::leading() const { return formatField("leading"); }
void Label::setLeading(const rt::Value& v) { setFormatField("leading", v); }
rt::Value Label::indent() const { return formatField("indent"); }
void Label::setIndent(const rt::Value& v) { setFormatField("indent", v); }
rt::Value Label::size() const { return formatField("size"); }
void Label::setSize(const rt::Value& v) { setFormatField("size", v); }
rt::Value Label::underline() const { return formatField("underline"); }
void Label::setUnderline(const rt::Value& v) { setFormatField("underline", v); }
rt::Value Label::letterSpacing() const { return formatField("letterSpacing"); }
void Label::setLetterSpacing(const rt::Value& v) { setFormatField("letterSpacing", v); }

// The object is kept, not copied: later calls such as setColor write into the caller's format.
void Label::setFormat(const std::shared_ptr<rt::TextFormat>& v) {
    // A null format would leave the field without one: keep the current.
    if (v) _format = v;
    callLater(rt::Handler(this, &Label::changeText));
}

std::string Label::margin() const { return joinValues(_margin); }

void Label::setMargin(const std::string& v) {
    // The current margins are the defaults, so a short list changes only its first values: "8"
    // over 2,4,2,4 gives 8,4,2,4.
    _margin = StringUtils::fillArray(_margin, v, StringUtils::Type::Int);
    _textField->setX(_margin[0].toNumber());
    _textField->setY(_margin[1].toNumber());
    // The call is virtual and still ends in Label::changeSize. commitMeasure names the same pair
    // of object and method to run it early.
    callLater(rt::Handler(static_cast<Component*>(this), &Component::changeSize));
}

// Reads through text(), so in a TextInput the addition follows what the user has typed.
void Label::appendText(const std::string& newText) { setText(text() + newText); }

void Label::setSkin(const std::string& v) {
    if (v == _skin) return;
    _skin = v;
    std::shared_ptr<rt::BitmapData> picture;
    // Skins come from the assets only; no file load is started for them.
    if (!v.empty() && App::asset) picture = App::asset->getBitmapData(v, true);
    _bitmap->setBitmapData(picture);
    // An unknown skin leaves the content size as it was.
    if (picture) {
        _contentWidth = picture->width();
        _contentHeight = picture->height();
    }
}

rt::Value Label::sizeGrid() const {
    const auto& g = _bitmap->sizeGrid();
    return g ? rt::Value(joinValues(*g)) : rt::Value(nullptr);
}

void Label::setSizeGrid(const std::string& v) {
    _bitmap->setSizeGrid(StringUtils::fillArray(Styles::defaultSizeGrid, v, StringUtils::Type::Int));
}

double Label::width() const {
    // NaN marks a size that is not set. With no skin and no text either, the label counts as 0
    // wide instead of asking the base class; height() does the same.
    if (std::isnan(_width) && _skin.empty() && text().empty()) return 0;
    return Component::width();
}

void Label::setWidth(double v) {
    Component::setWidth(v);
    _bitmap->setWidth(v);
}

double Label::height() const {
    if (std::isnan(_height) && _skin.empty() && text().empty()) return 0;
    return Component::height();
}

void Label::setHeight(double v) {
    Component::setHeight(v);
    _bitmap->setHeight(v);
}

// Fits the field into the box minus the margins. With width 100 and margins 5,2,5,2 the field is
// 90 wide. If no height is set, a wrapping field grows with its text, while any other gets a box
// 18 high, which makes the field 14 high.
void Label::changeSize() {
    double left = _margin[0].toNumber(), top = _margin[1].toNumber();
    double right = _margin[2].toNumber(), bottom = _margin[3].toNumber();
    if (!std::isnan(_width)) {
        // Automatic sizing goes off before the width is assigned, as the field would otherwise
        // choose its own size.
        _textField->setAutoSize(rt::TextFieldAutoSize::NONE);
        _textField->setWidth(_width - left - right);
        if (std::isnan(_height) && wordWrap()) {
            // The field grows downwards with the wrapped text.
            _textField->setAutoSize(rt::TextFieldAutoSize::LEFT);
        } else {
            // Stored in the member, so from here on the height counts as set.
            if (std::isnan(_height)) _height = 18;
            _textField->setHeight(_height - top - bottom);
        }
    } else {
        // Without a width the text decides both dimensions, so a height set on its own is dropped
        // too.
        _width = std::nan("");
        _height = std::nan("");
        _textField->setAutoSize(rt::TextFieldAutoSize::LEFT);
    }
    Component::changeSize();
}

void Label::commitMeasure() {
    // Text before size, because the size of an automatically sized field depends on the text and
    // format it shows.
    exeCallLater(rt::Handler(this, &Label::changeText));
    exeCallLater(rt::Handler(static_cast<Component*>(this), &Component::changeSize));
}

void Label::setDataSource(const rt::Value& v) {
    _dataSource = v;
    // A number is turned into its text: 12 shows as "12".
    if (v.isNumber() || v.isString()) setText(v.toString());
    else Component::setDataSource(v);
}

const rt::PropertyTable& Label::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        p.add("text", &Label::text, &Label::setText)
            .add("isHtml", &Label::isHtml, &Label::setIsHtml)
            .add("stroke", &Label::stroke, &Label::setStroke)
            .add("multiline", &Label::multiline, &Label::setMultiline)
            .add("asPassword", &Label::asPassword, &Label::setAsPassword)
            .add("autoSize", &Label::autoSize, &Label::setAutoSize)
            .add("wordWrap", &Label::wordWrap, &Label::setWordWrap)
            .add("selectable", &Label::selectable, &Label::setSelectable)
            .add("background", &Label::background, &Label::setBackground)
            .add("backgroundColor", &Label::backgroundColor, &Label::setBackgroundColor)
            .add("embedFonts", &Label::embedFonts, &Label::setEmbedFonts)
            .add("color", &Label::color, &Label::setColor)
            .add("font", &Label::font, &Label::setFont)
            .add("align", &Label::align, &Label::setAlign)
            .add("bold", &Label::bold, &Label::setBold)
            .add("leading", &Label::leading, &Label::setLeading)
            .add("indent", &Label::indent, &Label::setIndent)
            .add("size", &Label::size, &Label::setSize)
            .add("underline", &Label::underline, &Label::setUnderline)
            .add("letterSpacing", &Label::letterSpacing, &Label::setLetterSpacing)
            .add("format", &Label::format, &Label::setFormat)
            .add("margin", &Label::margin, &Label::setMargin)
            .addReadOnly("textField", &Label::textField)
            .add("skin", &Label::skin, &Label::setSkin)
            .add("sizeGrid", &Label::sizeGrid, &Label::setSizeGrid);
        for (const char* m : {"changeText", "appendText"}) p.addMethod(m);
        return p;
    }();
    return t;
}

// The base step must come first, as it makes the format and sets label defaults that are changed
// here. The fixed 128 by 22 box gives an empty input an area to click, where an unsized empty
// label would measure 0. Automatic sizing is switched off again so the field does not follow its
// text.
void TextInput::initialize() {
    Label::initialize();
    setWidth(128);
    setHeight(22);
    setSelectable(true);
    _textField->setType(rt::TextFieldType::INPUT);
    _textField->setAutoSize(rt::TextFieldAutoSize::NONE);
    _textField->addEventListener(rt::Event::CHANGE, rt::Handler(this, &TextInput::onTextFieldChange));
    _textField->addEventListener("textInput", rt::Handler(this, &TextInput::onTextFieldTextInput));
}

// The field is still dispatching the original event, so a clone is sent from the component.
void TextInput::onTextFieldTextInput(rt::Event& e) { dispatchEvent(e.clone()); }

// The flag is raised before the event, so a listener that calls text() gets the characters just
// typed.
void TextInput::onTextFieldChange(rt::Event&) {
    // Straight into the field: the text is already shown.
    _typed = true;
    sendEvent(rt::Event::CHANGE);
}

// Copies the field's text once after typing, however many changes came before: ten typed
// characters and one read cost one copy. _text and _typed are mutable so that this can happen in a
// const getter.
const std::string& TextInput::text() const {
    if (_typed && _textField) {
        _typed = false;
        _text = _textField->text();
    }
    return _text;
}

// Suppose _text is "abc" and the user has typed on to "abcd". Without this read, setText("abc")
// would compare equal and leave "abcd" in the field.
void TextInput::setText(const std::string& v) {
    (void)text();  // compared with what the field shows now
    Label::setText(v);
}

std::string TextInput::restrict() const { return _textField->restrict(); }
void TextInput::setRestrict(const std::string& v) { _textField->setRestrict(v); }
// The field's type is the only record of this state; no separate flag has to be kept in step.
bool TextInput::editable() const { return _textField->type() == rt::TextFieldType::INPUT; }
void TextInput::setEditable(bool v) {
    // Only typing is switched; whether the text can be selected is left as it was.
    _textField->setType(v ? rt::TextFieldType::INPUT : rt::TextFieldType::DYNAMIC);
}
int TextInput::maxChars() const { return _textField->maxChars(); }
void TextInput::setMaxChars(int v) { _textField->setMaxChars(v); }

const rt::PropertyTable& TextInput::classProperties() {
    static const rt::PropertyTable t = [] {
        // Chained to Label's table, so the label's properties are reachable from a TextInput as
        // well.
        rt::PropertyTable p(&Label::classProperties());
        p.add("restrict", &TextInput::restrict, &TextInput::setRestrict)
            .add("editable", &TextInput::editable, &TextInput::setEditable)
            .add("maxChars", &TextInput::maxChars, &TextInput::setMaxChars);
        for (const char* m : {"onTextFieldTextInput", "onTextFieldChange"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
