/*
 * Keeps a text field and a scroll bar in step, each able to move the other. The field counts in
 * lines from 1 and the bar in points, with _lineHeight converting between them. onTextFieldScroll
 * carries the field's state to the bar, and onScrollBarChange carries the bar's value back.
 * _lineHeight is not a number until changeText has measured the format, so that has to happen
 * before either conversion means anything.
 */
#include "kit/core/components/TextArea.h"

#include <cmath>

#include "App.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/core/Int32.h"
#include "rt/display/TextField.h"

namespace tw {

void TextArea::createChildren() {
    TextInput::createChildren();
    _scrollBar = Component::create<VScrollBar>();
    addChild(_scrollBar);
}

void TextArea::initialize() {
    TextInput::initialize();
    setWidth(180);
    setHeight(150);
    _textField->setWordWrap(true);
    _textField->setMultiline(true);
    _textField->addEventListener(rt::Event::SCROLL, rt::Handler(this, &TextArea::onTextFieldScroll));
    _scrollBar->addEventListener(rt::Event::CHANGE, rt::Handler(this, &TextArea::onScrollBarChange));
}

void TextArea::changeText() {
    Label::changeText();
    // Whole points: the bar's value is rounded to whole units (tick 1), so
    // a fractional line height would read a line's value back as the line
    // before it (the runtime's text metrics are fractional).
    _lineHeight = std::ceil(ObjectUtils::getTextField(*_format, "Test").textHeight());
}

void TextArea::changeSize() {
    double left = _margin[0].toNumber(), top = _margin[1].toNumber();
    double right = _margin[2].toNumber(), bottom = _margin[3].toNumber();
    // A fixed box: the text scrolls inside it.
    _textField->setAutoSize(rt::TextFieldAutoSize::NONE);
    _textField->setWidth(width() - left - right);
    _textField->setHeight(height() - top - bottom);
    if (_scrollBar->skin().empty()) return;
    // Without a skin the text keeps the full width. With one it gives up the bar's width and a gap
    // of 2: a 180 wide box with no margins and a 16 wide bar leaves 162 for the text.
    _textField->setWidth(_textField->width() - _scrollBar->width() - 2);
    _scrollBar->setHeight(height() - top - bottom);
    _scrollBar->setX(width() - _scrollBar->width() - right);
    _scrollBar->setY(top);
    // The bar catches up one frame later, once the text is laid out.
    App::timer->doFrameOnce(1, rt::Handler(this, &TextArea::onTextFieldScroll), {rt::Value(nullptr)}, true);
}

void TextArea::onTextFieldScroll(const rt::Value&) {
    if (!_scrollBar->skin().empty()) {
        int maxV = _textField->maxScrollV();
        // A last scroll position of 1 means that all lines fit, so the bar is hidden.
        if (maxV > 1) {
            int lines = _textField->numLines();
            _scrollBar->setVisible(true);
            _scrollBar->setTarget(self());
            // lines - maxV + 1 is the number of lines in view: 20 lines with maxV 11 show 10, a
            // thumb half the track long.
            _scrollBar->setThumbPercent(static_cast<double>(lines - maxV + 1) / lines);
            _scrollBar->setScrollSize(_lineHeight);
            _scrollBar->setScroll(_lineHeight, maxV * _lineHeight, _textField->scrollV() * _lineHeight);
        } else {
            _scrollBar->setVisible(false);
        }
    }
    sendEvent(rt::Event::SCROLL);
}

void TextArea::onScrollBarChange(rt::Event&) {
    int line = rt::toInt32(_scrollBar->value() / _lineHeight);
    if (line == _textField->scrollV()) return;
    // The field's own "scroll" must not come back to the bar.
    rt::Handler h(this, &TextArea::onTextFieldScroll);
    _textField->removeEventListener(rt::Event::SCROLL, h);
    _textField->setScrollV(line);
    _textField->addEventListener(rt::Event::SCROLL, h);
    // Sent by hand, since the listener that normally passes the field's scroll on was off during
    // the move.
    sendEvent(rt::Event::SCROLL);
}

std::string TextArea::scrollBarSkin() const { return _scrollBar->skin(); }

void TextArea::setScrollBarSkin(const std::string& v) { _scrollBar->setSkin(v); }

int TextArea::maxScrollV() const { return _textField->maxScrollV(); }

void TextArea::scrollTo(int line) {
    // Scroll positions depend on the current text and box, so pending changes have to be applied
    // before the line is set.
    commitMeasure();
    _textField->setScrollV(line);
}

const rt::PropertyTable& TextArea::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&TextInput::classProperties());
        p.add("scrollBarSkin", &TextArea::scrollBarSkin, &TextArea::setScrollBarSkin)
            .addReadOnly("scrollBar", &TextArea::scrollBar)
            .addReadOnly("maxScrollV", &TextArea::maxScrollV);
        for (const char* m : {"onScrollBarChange", "onTextFieldScroll", "scrollTo"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
