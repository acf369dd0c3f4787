/*
 * Keeps a field's text as a list of formatted spans and edits, lays out, measures, scrolls and
 * draws it. Most edits build a new span list for setSpans, while insertTyped and handleEditKey
 * change spans_ themselves; both paths reach changed, which marks the layout stale. ensureLayout
 * later rebuilds the layout together with the auto-sized box, the line tables and the scroll
 * clamp, which is why const methods write mutable members. Public indexes count UTF-16 units,
 * spans and layout use UTF-8 bytes, and a password field lays out stars, so offsets must be
 * converted between the three.
 */
#include "rt/display/TextField.h"

#include <cmath>

#include "rt/core/Error.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "rt/display/DrawContext.h"
#include "rt/display/Events.h"
#include "rt/render/Painter.h"
#include "rt/render/Path.h"
#include "rt/render/TextLayout.h"

namespace rt {

namespace {

// Lays `f` over the default field format, so fields left unset in `f` still get the default's
// value. Spans are built from this result because TextSpan expects a resolved format.
TextFormat full(const TextFormat& f) {
    TextFormat d = defaultFieldFormat();
    d.mergeFrom(f);
    return d;
}

render::TextStyle styleOf(const TextFormat& f) {
    render::TextStyle s;
    s.font = f.font.value_or("Times New Roman");
    s.size = f.size.value_or(12);
    // The mask keeps the 24 colour bits and drops anything above them.
    s.color = f.color.value_or(0) & 0xFFFFFF;
    s.bold = f.bold.value_or(false);
    s.italic = f.italic.value_or(false);
    s.underline = f.underline.value_or(false);
    s.letterSpacing = f.letterSpacing.value_or(0);
    return s;
}

// An unset or unknown alignment falls back to left.
render::TextAlign alignOf(const TextFormat& f) {
    std::string a = f.align.value_or("left");
    if (a == TextFormatAlign::CENTER) return render::TextAlign::Center;
    if (a == TextFormatAlign::RIGHT) return render::TextAlign::Right;
    if (a == TextFormatAlign::JUSTIFY) return render::TextAlign::Justify;
    return render::TextAlign::Left;
}

// Turns "a\r\nb\rc" into "a\nb\nc": the "\n" after a "\r" is skipped so that the pair counts as
// one line break. Text without "\r" is returned unchanged.
std::string normaliseNewlines(const std::string& s) {
    if (s.find('\r') == std::string::npos) return s;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Byte offset of the UTF-16 unit index `unit` (clamped to the text).
size_t byteOfUnit(std::string_view s, long long unit) {
    // An index inside a surrogate pair rounds up to the end of its character, so the result never
    // splits a UTF-8 sequence. With a four-byte character after "a", unit 2 gives byte 5, the same
    // as unit 3.
    if (unit <= 0) return 0;
    size_t i = 0;
    long long u = 0;
    while (i < s.size() && u < unit) {
        size_t adv = 1;
        char32_t cp = utf8Decode(s, i, adv);
        u += cp >= 0x10000 ? 2 : 1;
        i += adv;
    }
    return i;
}

long long unitsOf(std::string_view s) { return static_cast<long long>(utf16Length(s)); }

// One single-byte star per character, whatever its UTF-8 length; shownCaretByte relies on this.
// Line breaks stay, so a masked text has the same lines as the real one.
std::string stars(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        size_t adv = 1;
        char32_t cp = utf8Decode(s, i, adv);
        out += cp == '\n' ? '\n' : '*';
        i += adv;
    }
    return out;
}

// Drops empty spans and joins neighbours of equal format. Without it each edit that splits spans
// would leave the list more fragmented, and splitAt counts on there being no empty spans to return
// a unique index.
void mergeAdjacent(std::vector<TextSpan>& spans) {
    std::vector<TextSpan> out;
    for (auto& s : spans) {
        if (s.text.empty()) continue;
        if (!out.empty() && out.back().format == s.format)
            out.back().text += s.text;
        else
            out.push_back(std::move(s));
    }
    spans = std::move(out);
}

// Splits the spans so that a span starts at byte offset `at`; returns the
// index of that span.
size_t splitAt(std::vector<TextSpan>& spans, size_t at) {
    size_t pos = 0;
    for (size_t k = 0; k < spans.size(); ++k) {
        size_t len = spans[k].text.size();
        // A boundary needs no split. With "hello" and "world", byte 5 returns index 1 and changes
        // nothing, while byte 7 cuts "world" into "wo" and "rld" and returns 2.
        if (at == pos) return k;
        if (at < pos + len) {
            // The tail is copied out before the resize below cuts it off. Both halves keep the
            // format.
            TextSpan tail{spans[k].text.substr(at - pos), spans[k].format};
            spans[k].text.resize(at - pos);
            spans.insert(spans.begin() + static_cast<long>(k) + 1, std::move(tail));
            return k + 1;
        }
        pos += len;
    }
    // An offset at or past the end gives the span count, which callers use as an end index for
    // erasing or as a position for appending.
    return spans.size();
}

}  // namespace

TextField::TextField() : defaultFormat_(defaultFieldFormat()) {}
TextField::~TextField() = default;

std::string TextField::text() const {
    std::string out;
    for (auto& s : spans_) out += s.text;
    return out;
}

// Counted on demand and cached. forgetTextCaches clears the count and insertTyped adjusts it, so
// any new code that edits spans_ directly must do one or the other.
int TextField::length() const {
    if (unitsCache_ < 0) {
        long long n = 0;
        for (auto& s : spans_) n += unitsOf(s.text);
        unitsCache_ = n;
    }
    return static_cast<int>(unitsCache_);
}

void TextField::forgetTextCaches() {
    unitsCache_ = -1;
    caretCacheIndex_ = -1;
}

size_t TextField::caretByte() const {
    // The cache is keyed by the caret index, so moving the caret needs no explicit reset, but
    // changing the text at an unchanged index does.
    if (caretCacheIndex_ != caretIndex_) {
        size_t pos = 0;
        long long u = 0;
        // Span by span, so only the span holding the caret is decoded.
        for (auto& s : spans_) {
            long long su = unitsOf(s.text);
            // With spans "ab" and "éd" and the caret at 3, the first span ends at unit 2 and is
            // skipped; unit 1 of the second is byte 2, so the result is 4. A caret on a boundary
            // is found at the end of the earlier span.
            if (u + su >= caretIndex_) {
                pos += byteOfUnit(s.text, caretIndex_ - u);
                break;
            }
            u += su;
            pos += s.text.size();
        }
        caretCacheIndex_ = caretIndex_;
        caretCacheByte_ = pos;
    }
    return caretCacheByte_;
}

void TextField::setSpans(std::vector<TextSpan> spans) {
    mergeAdjacent(spans);
    spans_ = std::move(spans);
    // Must come before the clamp below, since length() would otherwise return the count of the old
    // text.
    forgetTextCaches();
    caretIndex_ = std::min(caretIndex_, length());
    revealCaret_ = true;
    // Passing false means that text set by code sends no "change" event; only user edits do.
    changed(false);
}

void TextField::setText(const std::string& t) {
    // The stored HTML no longer describes the text. Once it is dropped, htmlText builds its answer
    // from the spans' plain text.
    html_.reset();
    std::vector<TextSpan> v;
    v.push_back({normaliseNewlines(t), full(defaultFormat_)});
    setSpans(std::move(v));
}

std::string TextField::htmlText() const {
    if (html_) return *html_;
    // Escaping comes first; the other way round, the inserted <br> tags would be escaped too.
    return replaceAll(escapeMarkup(text()), "\n", "<br>");
}

void TextField::setHtmlText(const std::string& html) {
    // Stored before setSpans, because that call can run "scroll" listeners, which may read
    // htmlText.
    html_ = html;
    setSpans(parseHtmlText(html, full(defaultFormat_), condenseWhite_));
}

void TextField::appendText(const std::string& t) {
    html_.reset();
    auto v = spans_;
    // Appended text continues the format of the last span; the default format applies only to an
    // empty field.
    TextFormat f = v.empty() ? full(defaultFormat_) : v.back().format;
    v.push_back({normaliseNewlines(t), f});
    setSpans(std::move(v));
}

// Out-of-range indexes are clamped rather than refused, and an end before the beginning is raised
// to it, which makes the call a pure insertion.
void TextField::replaceText(int beginIndex, int endIndex, const std::string& newText) {
    std::string all = text();
    long long len = unitsOf(all);
    long long b = std::max(0LL, std::min<long long>(beginIndex, len));
    long long e = std::max(b, std::min<long long>(endIndex, len));
    auto v = spans_;
    // Both offsets are taken from the unsplit text. Splitting keeps the total bytes the same, so
    // they remain valid for both splitAt calls.
    size_t bb = byteOfUnit(all, b), eb = byteOfUnit(all, e);
    // The lower offset is split first: the second split happens at or after it and so cannot shift
    // `first`.
    size_t first = splitAt(v, bb);
    size_t last = splitAt(v, eb);
    // The new text takes the format of the first replaced span, or for an insertion that of the
    // span that follows. Inserting between a red "abc" and a blue "def" gives blue text; at the
    // very end the last span's format is used.
    TextFormat f = first < v.size() ? v[first].format : (v.empty() ? full(defaultFormat_) : v.back().format);
    v.erase(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(last));
    v.insert(v.begin() + static_cast<long>(first), TextSpan{normaliseNewlines(newText), f});
    html_.reset();
    setSpans(std::move(v));
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    // Text already in the field keeps its own formats. The merge affects text set later and the
    // layout of an empty field.
    defaultFormat_.mergeFrom(f);
    layoutDirty_ = true;
    invalidateDrawing();
}

void TextField::setTextFormat(const TextFormat& f, int beginIndex, int endIndex) {
    std::string all = text();
    long long len = unitsOf(all);
    long long b = beginIndex, e = endIndex;
    // Both indexes negative select the whole text; a negative end alone selects the one unit at
    // the beginning index. That form throws when the beginning equals the length, as the range
    // would then reach past the end.
    if (b < 0 && e < 0) {
        b = 0;
        e = len;
    } else if (e < 0) {
        e = b + 1;
    }
    if (b < 0 || b > len || e > len || e < b)
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    auto v = spans_;
    size_t first = splitAt(v, byteOfUnit(all, b));
    size_t last = splitAt(v, byteOfUnit(all, e));
    for (size_t k = first; k < last; ++k) v[k].format.mergeFrom(f);
    html_.reset();
    setSpans(std::move(v));
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
    std::string all = text();
    long long len = unitsOf(all);
    long long b = beginIndex < 0 ? 0 : beginIndex;
    long long e = endIndex < 0 ? (beginIndex < 0 ? len : b + 1) : endIndex;
    if (spans_.empty() || b >= len) return full(defaultFormat_);
    // The range is widened to at least one byte, so an empty range still reports the format of the
    // character at its start.
    size_t bb = byteOfUnit(all, b), eb = std::max(byteOfUnit(all, e), bb + 1);
    std::optional<TextFormat> acc;
    size_t pos = 0;
    for (auto& s : spans_) {
        size_t end = pos + s.text.size();
        if (end > bb && pos < eb) {
            if (!acc) {
                acc = s.format;
            } else {
                const TextFormat& o = s.format;
                auto keep = [](auto& a, const auto& b2) {
                    // A field that was unset by one difference stays unset: no later set value
                    // equals it, so it is simply reset again.
                    if (a != b2) a.reset();
                };
                keep(acc->font, o.font);
                keep(acc->size, o.size);
                keep(acc->color, o.color);
                keep(acc->bold, o.bold);
                keep(acc->italic, o.italic);
                keep(acc->underline, o.underline);
                keep(acc->align, o.align);
                keep(acc->leading, o.leading);
                keep(acc->indent, o.indent);
                keep(acc->letterSpacing, o.letterSpacing);
                keep(acc->leftMargin, o.leftMargin);
                keep(acc->rightMargin, o.rightMargin);
                keep(acc->url, o.url);
                keep(acc->target, o.target);
            }
        }
        pos = end;
    }
    return acc ? *acc : full(defaultFormat_);
}

void TextField::setTextColor(uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    // The default colour changes too, so text set afterwards and the drawn caret use it. The spans
    // are recoloured separately, which also drops the stored HTML.
    defaultFormat_.color = f.color;
    if (!spans_.empty()) setTextFormat(f);
    layoutDirty_ = true;
    invalidateDrawing();
}

uint32_t TextField::textColor() const {
    return spans_.empty() ? defaultFormat_.color.value_or(0) : spans_.front().format.color.value_or(0);
}

double TextField::width() const {
    // With auto-sizing the box width is a result of the layout, so a stale layout must be rebuilt
    // before boxWidth_ is read.
    if (autoSize_ != TextFieldAutoSize::NONE) ensureLayout();
    return boxWidth_ * scaleX_;
}

double TextField::height() const {
    if (autoSize_ != TextFieldAutoSize::NONE) ensureLayout();
    return boxHeight_ * scaleY_;
}

Rectangle TextField::contentBounds() const {
    if (autoSize_ != TextFieldAutoSize::NONE) ensureLayout();
    return {0, 0, boxWidth_, boxHeight_};
}

Rectangle TextField::drawnBounds() const {
    // The fill, the border and the caret are drawn besides the glyphs, so in these cases the whole
    // box is reported.
    if (background_ || border_ || (hasFocus_ && input_)) return contentBounds();
    // Settles scrollH_ before it is used below. Otherwise the bounds could describe a different
    // sideways position from the one drawContent paints.
    revealCaret();
    ensureLayout();
    if (spans_.empty()) return {};
    // Where drawContent puts the text, inside the box it clips to.
    const int sv = std::max(1, std::min(scrollV_, static_cast<int>(lineTops_.size())));
    Rectangle ink = layout_->inkBounds();
    if (ink.isEmpty()) return {};
    ink.x += 2 - scrollH_;
    ink.y += 2 - lineTops_[static_cast<size_t>(sv - 1)];
    // Ink scrolled out of the box is cut away. With scrollH_ at 10, ink starting at 0 moves to -8
    // and its first 8 pixels are not reported.
    return ink.intersection({0, 0, boxWidth_, boxHeight_});
}

Rectangle TextField::opaqueArea() const {
    if (!background_) return {};
    if (autoSize_ != TextFieldAutoSize::NONE) ensureLayout();
    // The fill's edge pixels off whole pixels are blended, not covered.
    const double w = std::floor(boxWidth_), h = std::floor(boxHeight_);
    if (w <= 0 || h <= 0) return {};
    return {0, 0, w, h};
}

void TextField::setWidth(double v) {
    if (std::isnan(v)) return;
    // The box is stored unscaled and width() multiplies the scale back in: a width of 200 at scale
    // 2 stores 100. At scale 0 the value is stored as given, avoiding the division, and negative
    // sizes become 0.
    boxWidth_ = std::max(0.0, scaleX_ != 0 ? v / scaleX_ : v);
    changed(false);
}

void TextField::setHeight(double v) {
    if (std::isnan(v)) return;
    boxHeight_ = std::max(0.0, scaleY_ != 0 ? v / scaleY_ : v);
    changed(false);
}

void TextField::setAutoSize(const std::string& mode) {
    // Checked before anything is stored, so a rejected mode leaves the field as it was.
    if (mode != TextFieldAutoSize::NONE && mode != TextFieldAutoSize::LEFT && mode != TextFieldAutoSize::CENTER &&
        mode != TextFieldAutoSize::RIGHT)
        throw ArgumentError("Error #2008: Parameter autoSize must be one of the accepted values.", 2008);
    autoSize_ = mode;
    changed(false);
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed(false);
}

void TextField::setType(const std::string& t) {
    if (t != TextFieldType::INPUT && t != TextFieldType::DYNAMIC)
        throw ArgumentError("Error #2008: Parameter type must be one of the accepted values.", 2008);
    // The type decides whether a focused field shows a caret, so a real change needs a redraw.
    if (input_ != (t == TextFieldType::INPUT)) invalidateDrawing();
    input_ = t == TextFieldType::INPUT;
}

void TextField::setDisplayAsPassword(bool v) {
    // The spans keep the real text; only what is laid out and shown turns into stars, hence the
    // new layout.
    password_ = v;
    layoutDirty_ = true;
    invalidateDrawing();
}

void TextField::setRestrict(const std::string& r) { restrict_ = r; }

void TextField::setSelection(int beginIndex, int endIndex) {
    (void)beginIndex;
    invalidateDrawing();
    // The end index alone is kept, as the caret, clamped to the text: setSelection(2, 5) puts it
    // at 5, or at 3 in a text of three units.
    caretIndex_ = std::max(0, std::min(endIndex, length()));
    revealCaret_ = true;
}

int TextField::caretIndexAtPoint(double lx, double ly) const {
    revealCaret();
    ensureLayout();
    if (spans_.empty()) return 0;
    const int sv = std::max(1, std::min(scrollV_, static_cast<int>(lineTops_.size())));
    // The text is drawn 2 pixels inside the box, moved by the scrolling.
    const size_t byte = static_cast<size_t>(layout_->byteIndexAt(lx - 2 + scrollH_, ly - 2 + lineTops_[sv - 1]));
    // The layout holds the text as shown (a password's stars, one a
    // character): the characters before the byte, counted in the text.
    const std::string shown = displayText();
    const std::string all = text();
    size_t chars = 0;
    // Bytes of the shown text cannot index the real text when stars replace longer characters.
    // Characters correspond one to one in both, so they are counted here and walked off in the
    // real text below.
    for (size_t i = 0; i < std::min(byte, shown.size());) {
        size_t adv = 1;
        utf8Decode(shown, i, adv);
        i += adv;
        ++chars;
    }
    size_t at = 0;
    for (; chars > 0 && at < all.size(); --chars) {
        size_t adv = 1;
        utf8Decode(all, at, adv);
        at += adv;
    }
    return static_cast<int>(unitsOf(std::string_view(all).substr(0, at)));
}

void TextField::placeCaretAt(double lx, double ly) {
    if (!input_) return;
    const int at = caretIndexAtPoint(lx, ly);
    setSelection(at, at);
}

// An empty set lets everything through (a null restrict); a leading
// '^' accepts everything except what follows; later matches win.
bool TextField::allowsChar(char32_t ch) const {
    if (restrict_.empty()) return true;
    std::vector<char32_t> cps;
    for (size_t i = 0; i < restrict_.size();) {
        size_t adv = 1;
        cps.push_back(utf8Decode(restrict_, i, adv));
        i += adv;
    }
    // A set that starts with '^' begins by allowing everything; any other set begins by allowing
    // nothing.
    bool allowed = cps[0] == '^';
    bool exclude = false;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t lo = cps[i];
        if (lo == '^') {
            // Each '^' flips the mode for what follows. With "a-z^m", 'm' is first allowed by the
            // range and then refused by the last entry, while 'k' stays allowed.
            exclude = !exclude;
            continue;
        }
        // An escaped character is taken literally. The test for '^' has already passed, so "\\^"
        // names the caret character instead of flipping the mode.
        if (lo == '\\' && i + 1 < cps.size()) lo = cps[++i];
        char32_t hi = lo;
        // A '-' makes a range only with a character on both sides; at the end of the set it is
        // read as an ordinary character on the next turn.
        if (i + 2 < cps.size() && cps[i + 1] == '-') {
            hi = cps[i + 2];
            i += 2;
            if (hi == '\\' && i + 1 < cps.size()) hi = cps[++i];
        }
        if (ch >= lo && ch <= hi) allowed = !exclude;
    }
    return allowed;
}

bool TextField::insertTyped(const std::string& typed) {
    if (!input_) return false;
    std::string filtered;
    for (size_t i = 0; i < typed.size();) {
        size_t adv = 1;
        char32_t cp = utf8Decode(typed, i, adv);
        i += adv;
        // Converted before the checks, so a carriage return follows the line break rules: dropped
        // from a single-line field and otherwise still subject to the restrict set.
        if (cp == '\r') cp = '\n';
        if (cp == '\n' && !multiline_) continue;
        if ((cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7F) continue;
        if (!allowsChar(cp)) continue;
        utf8Append(filtered, cp);
    }
    if (maxChars_ > 0) {
        // Room is counted in UTF-16 units, so a character beyond U+FFFF uses two.
        long long room = maxChars_ - static_cast<long long>(length());
        if (room <= 0) return false;
        if (unitsOf(filtered) > room) {
            // Cut on a character boundary.
            size_t cut = byteOfUnit(filtered, room);
            // byteOfUnit rounds up inside a surrogate pair, so the cut can be one unit too long.
            // With room for 1 and a two-unit character typed, it gives the end of that character;
            // the loop steps back to its start and nothing is inserted.
            if (unitsOf(filtered.substr(0, cut)) > room) {
                size_t i = 0, last = 0;
                while (i < cut) {
                    last = i;
                    size_t adv = 1;
                    utf8Decode(filtered, i, adv);
                    i += adv;
                }
                cut = last;
            }
            filtered.resize(cut);
        }
    }
    if (filtered.empty()) return false;
    // In place, in the span before the caret (the span after it at the
    // start, a new span in an empty field): the typed text takes the format
    // of what it follows, and no copy of the whole text is made, so typing
    // costs the same at any length.
    const size_t at = caretByte();
    const long long typedUnits = unitsOf(filtered);
    if (spans_.empty()) {
        spans_.push_back(TextSpan{filtered, full(defaultFormat_)});
    } else {
        size_t pos = 0, k = 0;
        while (k + 1 < spans_.size() && pos + spans_[k].text.size() < at) pos += spans_[k++].text.size();
        spans_[k].text.insert(std::min(at - pos, spans_[k].text.size()), filtered);
    }
    html_.reset();
    // An unknown length stays unknown; adding to -1 would make a wrong count look valid.
    if (unitsCache_ >= 0) unitsCache_ += typedUnits;
    caretIndex_ += static_cast<int>(typedUnits);
    caretCacheIndex_ = caretIndex_;
    caretCacheByte_ = at + filtered.size();
    revealCaret_ = true;
    // Comes last, so that listeners of "change" see the new text, caret and caches together.
    changed(true);
    return true;
}

bool TextField::handleEditKey(uint32_t keyCode) {
    if (!input_) return false;
    // The caret moves at least.
    invalidateDrawing();
    revealCaret_ = true;
    std::string all = text();
    int len = static_cast<int>(unitsOf(all));
    // Walks from the start to find the character that ends at `at`. It yields 2 for a surrogate
    // pair, so backspace and left pass over the whole character.
    auto unitsOfCharBefore = [&](int at) {
        size_t b = byteOfUnit(all, at);
        size_t i = 0, last = 0;
        while (i < b) {
            last = i;
            size_t adv = 1;
            utf8Decode(all, i, adv);
            i += adv;
        }
        return static_cast<int>(unitsOf(all.substr(last, b - last)));
    };
    auto unitsOfCharAt = [&](int at) {
        size_t b = byteOfUnit(all, at);
        if (b >= all.size()) return 0;
        size_t adv = 1;
        char32_t cp = utf8Decode(all, b, adv);
        return cp >= 0x10000 ? 2 : 1;
    };
    // Does the work of setSpans itself, so that changed runs once, as a user edit, with the caret
    // already at `from`.
    auto erase = [&](int from, int to) {
        auto v = spans_;
        size_t first = splitAt(v, byteOfUnit(all, from));
        size_t last = splitAt(v, byteOfUnit(all, to));
        v.erase(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(last));
        // Removing a middle part can bring two spans of equal format together, or leave the list
        // with neighbours that splitting made.
        mergeAdjacent(v);
        spans_ = std::move(v);
        forgetTextCaches();
        html_.reset();
        caretIndex_ = from;
        changed(true);
    };
    switch (keyCode) {
        case 8:  // backspace
            if (caretIndex_ > 0) erase(caretIndex_ - unitsOfCharBefore(caretIndex_), caretIndex_);
            return true;
        case 46:  // delete
            if (caretIndex_ < len) erase(caretIndex_, caretIndex_ + unitsOfCharAt(caretIndex_));
            return true;
        case 37:  // left
            if (caretIndex_ > 0) caretIndex_ -= unitsOfCharBefore(caretIndex_);
            return true;
        case 39:  // right
            if (caretIndex_ < len) caretIndex_ += unitsOfCharAt(caretIndex_);
            return true;
        case 36:  // home
            caretIndex_ = 0;
            return true;
        case 35:  // end
            caretIndex_ = len;
            return true;
        case 13:  // enter
            if (multiline_) insertTyped("\n");
            // In a single-line field Enter is reported as not handled, leaving the key to the
            // caller. In a multiline field it counts as handled even if the limit or the restrict
            // set refuses the line break.
            return multiline_;
        default:
            return false;
    }
}

void TextField::changed(bool fromUser) {
    layoutDirty_ = true;
    invalidateDrawing();
    // Layout is normally put off until something needs it. A "scroll" listener forces it now,
    // since only a fresh layout shows whether the scroll range has changed.
    if (hasEventListener(Event::SCROLL)) {
        ensureLayout();
        maybeSendScroll();
    }
    if (fromUser) dispatchEvent(std::make_shared<Event>(Event::CHANGE, true));
}

std::string TextField::displayText() const { return password_ ? stars(text()) : text(); }

void TextField::ensureLayout() const {
    if (!layoutDirty_) return;
    // Cleared first, because clampScroll calls maxScrollV, which calls back here; with the flag
    // still set that would recurse without end.
    layoutDirty_ = false;
    if (!layout_) layout_ = std::make_unique<render::TextLayout>();
    TextFormat base = full(defaultFormat_);
    // Alignment, leading and indent are taken from the first span and apply to the whole field;
    // later spans contribute only their character style.
    const TextFormat& first = spans_.empty() ? base : spans_.front().format;
    std::vector<render::TextRun> runs;
    runs.reserve(spans_.size());
    for (auto& s : spans_) runs.push_back({password_ ? stars(s.text) : s.text, styleOf(s.format)});
    layout_->setDefaultStyle(styleOf(spans_.empty() ? base : first));
    layout_->setRuns(runs);
    layout_->setAlign(alignOf(first));
    layout_->setLeading(first.leading.value_or(0));
    layout_->setIndent(first.indent.value_or(0));
    layout_->setWrapWidth(wordWrap_ ? std::max(1.0, boxWidth_ - 4) : -1);
    textW_ = spans_.empty() ? 0 : layout_->textWidth();
    textH_ = layout_->textHeight();
    // Sits between measuring and setBoxWidth: auto-sizing needs the text's size, and the alignment
    // box below needs the resulting width.
    applyAutoSize();
    layout_->setBoxWidth(boxWidth_ - 4);
    auto lines = layout_->lines();
    lineTops_.clear();
    lineHeights_.clear();
    for (auto& l : lines) {
        lineTops_.push_back(l.top);
        lineHeights_.push_back(l.height);
    }
    // The tables hold at least one line even when the layout has none, so code indexing with the
    // clamped scroll line always finds an entry.
    if (lineTops_.empty()) {
        lineTops_.push_back(0);
        lineHeights_.push_back(textH_);
    }
    clampScroll();
}

void TextField::applyAutoSize() const {
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    // With word wrap the width is an input to the layout and stays fixed; only the height follows
    // the text.
    if (!wordWrap_) {
        double newW = textW_ + 4;
        // Positive when the box shrinks. From 100 to 60 the delta is 40: a centred field moves
        // right by 20 and a right-aligned one by 40, at scale 1, which keeps the middle or the
        // right edge in place.
        double delta = boxWidth_ - newW;
        auto* self = const_cast<TextField*>(this);
        if (autoSize_ == TextFieldAutoSize::CENTER) self->x_ += delta * scaleX_ / 2;
        if (autoSize_ == TextFieldAutoSize::RIGHT) self->x_ += delta * scaleX_;
        if (delta != 0 && autoSize_ != TextFieldAutoSize::LEFT) self->invalidateDrawing();
        boxWidth_ = newW;
    }
    boxHeight_ = textH_ + 4;
}

void TextField::clampScroll() const {
    int maxV = maxScrollV();
    if (scrollV_ > maxV) scrollV_ = maxV;
    // The lower limit is applied last, so the result is at least 1.
    if (scrollV_ < 1) scrollV_ = 1;
}

void TextField::maybeSendScroll() {
    int v = scrollV(), m = maxScrollV();
    if (v == sentScrollV_ && m == sentMaxScrollV_) return;
    // Recorded before dispatching, so a listener that scrolls to the same position again causes no
    // further event.
    sentScrollV_ = v;
    sentMaxScrollV_ = m;
    dispatchEvent(std::make_shared<Event>(Event::SCROLL));
}

double TextField::textWidth() const {
    ensureLayout();
    return textW_;
}

double TextField::textHeight() const {
    ensureLayout();
    return textH_;
}

int TextField::numLines() const {
    ensureLayout();
    return static_cast<int>(lineTops_.size());
}

// Counts from the last line upwards how many fit, and returns the first of them. Five lines of 14
// in a box 46 high leave 42 visible, so three fit and the result is 3. The small tolerance keeps
// rounding from losing a line that fits exactly.
int TextField::maxScrollV() const {
    ensureLayout();
    int n = static_cast<int>(lineHeights_.size());
    double visible = boxHeight_ - 4;
    double h = 0;
    int k = n;
    while (k > 0 && h + lineHeights_[k - 1] <= visible + 1e-6) {
        h += lineHeights_[k - 1];
        --k;
    }
    if (k == n) k = n - 1;  // not even the last line fits
    return std::max(1, k + 1);
}

int TextField::scrollV() const {
    ensureLayout();
    return scrollV_;
}

void TextField::setScrollV(int line) {
    invalidateDrawing();
    ensureLayout();
    // Clamped to the valid range, so a caller may pass any line, for example a large number to
    // reach the bottom.
    scrollV_ = std::max(1, std::min(line, maxScrollV()));
    maybeSendScroll();
}

int TextField::bottomScrollV() const {
    ensureLayout();
    int n = static_cast<int>(lineHeights_.size());
    double visible = boxHeight_ - 4, h = 0;
    int last = scrollV_;
    for (int i = scrollV_ - 1; i < n; ++i) {
        // The top line is counted even when it is taller than the box, so the result is never
        // above scrollV_.
        if (h + lineHeights_[i] > visible + 1e-6 && i > scrollV_ - 1) break;
        h += lineHeights_[i];
        last = i + 1;
    }
    return last;
}

int TextField::maxScrollH() const {
    ensureLayout();
    if (wordWrap_) return 0;
    // Rounded up so that the last fraction of a pixel can be reached: text 150.2 wide in a box of
    // 100 leaves 54.2 hidden and gives 55.
    return std::max(0, static_cast<int>(std::ceil(textW_ - (boxWidth_ - 4))));
}

void TextField::setScrollH(int px) {
    invalidateDrawing();
    scrollH_ = std::max(0, std::min(px, maxScrollH()));
}

// Lines count from 0 here, unlike the scroll lines. The slice runs to the start of the next line,
// and it is cut from the shown text because the layout's offsets refer to that; a password field
// returns stars.
std::string TextField::getLineText(int lineIndex) const {
    ensureLayout();
    auto lines = layout_->lines();
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size()))
        throw RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    std::string shown = displayText();
    size_t b = static_cast<size_t>(lines[lineIndex].startByte);
    size_t e = lineIndex + 1 < static_cast<int>(lines.size()) ? static_cast<size_t>(lines[lineIndex + 1].startByte)
                                                              : shown.size();
    return shown.substr(b, e - b);
}

bool TextField::hitTestContent(double lx, double ly, bool) const {
    // Auto-sizing may still have to set the box. The whole box is hit, including empty space
    // between glyphs, but not its right and bottom edges.
    ensureLayout();
    return lx >= 0 && ly >= 0 && lx < boxWidth_ && ly < boxHeight_;
}

size_t TextField::shownCaretByte() const {
    size_t byte = caretByte();
    if (!password_) return byte;
    // One star a character.
    std::string all = text();
    size_t cps = 0;
    for (size_t i = 0; i < byte;) {
        size_t adv = 1;
        utf8Decode(all, i, adv);
        i += adv;
        ++cps;
    }
    // Each shown character is one byte, so the character count is also the byte offset: after "é"
    // the real offset is 2 and the shown one is 1.
    return cps;
}

void TextField::revealCaret() const {
    if (!revealCaret_) return;
    // The request is used up even if the field turns out not to scroll sideways, so it does not
    // linger until a later change of type or wrapping.
    revealCaret_ = false;
    if (!input_ || wordWrap_) return;
    ensureLayout();
    const double visible = boxWidth_ - 4;
    const double x = spans_.empty() ? 0 : layout_->caretRect(static_cast<int>(shownCaretByte())).x;
    int h = scrollH_;
    if (x < h)
        h = static_cast<int>(std::floor(x));
    else if (x + 1 > h + visible)
        h = static_cast<int>(std::ceil(x + 1 - visible));
    scrollH_ = std::max(0, std::min(h, maxScrollH()));
}

void TextField::drawContent(DrawContext& ctx) const {
    // Runs before scrollH_ is read below, so the text is drawn at the position that shows the
    // caret.
    revealCaret();
    ensureLayout();
    const Matrix& m = ctx.matrix;
    Rectangle box(0, 0, boxWidth_, boxHeight_);
    if (background_) {
        render::Path p;
        p.rect(0, 0, boxWidth_, boxHeight_);
        ctx.painter.fillPath(p, m, backgroundColor_, ctx.alpha);
    }
    if (border_) {
        render::Path p;
        // Inset by half a pixel so the one-pixel stroke lies inside the box: at width 100 the line
        // runs from 0.5 to 99.5 and covers 0 to 100.
        p.rect(0.5, 0.5, std::max(0.0, boxWidth_ - 1), std::max(0.0, boxHeight_ - 1));
        render::StrokeStyle st;
        st.thickness = 1;
        st.color = borderColor_;
        st.joints = render::LineJoin::Miter;
        ctx.painter.strokePath(p, m, st, ctx.alpha);
    }
    ctx.painter.save();
    // Clips the text and the caret only; the background and the border are already painted. The
    // save above and the restore at the end must stay paired, or the clip would leak into later
    // drawing.
    ctx.painter.clipRect(m, box);
    int sv = std::max(1, std::min(scrollV_, static_cast<int>(lineTops_.size())));
    double y = 2 - lineTops_[sv - 1];
    double x = 2 - scrollH_;
    if (!spans_.empty()) ctx.painter.drawText(*layout_, m, x, y, ctx.alpha);
    if (hasFocus_ && input_) {
        Rectangle r = layout_->caretRect(static_cast<int>(shownCaretByte()));
        render::Path p;
        p.rect(x + r.x, y + r.y, 1, r.height);
        // The caret takes the default format's colour, not that of the text beside it.
        ctx.painter.fillPath(p, m, defaultFormat_.color.value_or(0), ctx.alpha);
    }
    ctx.painter.restore();
}

const PropertyTable& TextField::classProperties() {
    // Built once, on first use, on top of the base class's table, and then shared by the class's
    // fields.
    static const PropertyTable t = [] {
        PropertyTable p(&InteractiveObject::classProperties());
        p.add("text", &TextField::text, &TextField::setText)
            .add("htmlText", &TextField::htmlText, &TextField::setHtmlText)
            .add("autoSize", &TextField::autoSize, &TextField::setAutoSize)
            .add("wordWrap", &TextField::wordWrap, &TextField::setWordWrap)
            .add("multiline", &TextField::multiline, &TextField::setMultiline)
            .add("condenseWhite", &TextField::condenseWhite, &TextField::setCondenseWhite)
            .add("selectable", &TextField::selectable, &TextField::setSelectable)
            .add("background", &TextField::background, &TextField::setBackground)
            .add("backgroundColor", &TextField::backgroundColor, &TextField::setBackgroundColor)
            .add("border", &TextField::border, &TextField::setBorder)
            .add("borderColor", &TextField::borderColor, &TextField::setBorderColor)
            .add("textColor", &TextField::textColor, &TextField::setTextColor)
            .add("type", &TextField::type, &TextField::setType)
            .add("restrict", &TextField::restrict, &TextField::setRestrict)
            .add("maxChars", &TextField::maxChars, &TextField::setMaxChars)
            .add("displayAsPassword", &TextField::displayAsPassword, &TextField::setDisplayAsPassword)
            .add("embedFonts", &TextField::embedFonts, &TextField::setEmbedFonts)
            .add("scrollV", &TextField::scrollV, &TextField::setScrollV)
            .add("scrollH", &TextField::scrollH, &TextField::setScrollH)
            .addReadOnly("textWidth", &TextField::textWidth)
            .addReadOnly("textHeight", &TextField::textHeight)
            .addReadOnly("numLines", &TextField::numLines)
            .addReadOnly("maxScrollV", &TextField::maxScrollV)
            .addReadOnly("bottomScrollV", &TextField::bottomScrollV)
            .addReadOnly("maxScrollH", &TextField::maxScrollH)
            .addReadOnly("length", &TextField::length)
            .addReadOnly("caretIndex", &TextField::caretIndex);
        PropertyDef fmt;
        fmt.get = [](const PropertyHost& h) {
            // Hands out a fresh copy, so changing the returned format does nothing to the field
            // until it is assigned back.
            return Value(std::make_shared<TextFormat>(static_cast<const TextField&>(h).defaultTextFormat()));
        };
        fmt.set = [](PropertyHost& h, const Value& v) {
            // A value that yields no TextFormat is ignored, and the current default format stays.
            if (auto f = v.native<TextFormat>()) static_cast<TextField&>(h).setDefaultTextFormat(*f);
        };
        p.add("defaultTextFormat", fmt);
        return p;
    }();
    return t;
}

}  // namespace rt
