// Text fields of the app runtime: plain or HTML text in one or more
// formats, automatic sizing, word wrap, vertical scrolling, and input fields
// with a character limit, allowed-character set and password display.
//
// Geometry follows the app runtime: the text is laid out 2 pixels inside the
// field's box on every side; textWidth/textHeight measure the text alone;
// autoSize "left" makes the box textWidth + 4 by textHeight + 4.
// Setting width or height resizes the box (it never scales the text).
//
// The HTML subset: <font color="#rrggbb" size="n|+n|-n" face="...">, <b>,
// <i>, <u>, <br>, <p align="left|center|right">, <a> and <span> (kept as
// plain text) and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#n;
// &#xh;. Unknown tags are dropped, their text kept; a '<' that opens no tag
// is text. Everything is escaped on its way into Pango markup, so text from
// players can never become markup.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/display/DisplayObject.h"

namespace rt {

namespace render {
class TextLayout;
}

struct TextFieldAutoSize {
    static constexpr const char* NONE = "none";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
};
struct TextFieldType {
    static constexpr const char* DYNAMIC = "dynamic";
    static constexpr const char* INPUT = "input";
};
struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
};

// Character format; an unset field (nullopt, null by name) leaves the text's
// format as it is when the format is applied.
class TextFormat : public NativeObject, public PropertyHost {
public:
    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> align = std::nullopt, std::optional<double> leading = std::nullopt);
    std::string className() const override { return "TextFormat"; }

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;
    std::optional<double> leading;
    std::optional<double> indent;
    std::optional<double> letterSpacing;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<std::string> url;
    std::optional<std::string> target;

    // By-name access with the script language's conversions: null/undefined unset
    // a field; "0xcc00" as colour is 52224; any value as bold is its
    // truthiness. Reading an unset field gives null.
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    // Fields set in `o` replace this format's.
    void mergeFrom(const TextFormat& o);
    bool operator==(const TextFormat& o) const;
};

// A fully resolved style run of a field's text.
struct TextSpan {
    std::string text;  // UTF-8; line breaks are "\n"
    TextFormat format;  // every field set
};

// Parses the HTML subset into spans, starting from `base` (fully set).
std::vector<TextSpan> parseHtmlText(const std::string& html, const TextFormat& base, bool condenseWhite = false);
// The default format of a new text field: Times New Roman 12, black, left.
TextFormat defaultFieldFormat();

class TextField : public InteractiveObject {
public:
    TextField();
    ~TextField() override;
    std::string className() const override { return "TextField"; }

    // --- content ---
    // The plain text ("\r" and "\r\n" become "\n").
    std::string text() const;
    // Replaces the text, in the default text format.
    virtual void setText(const std::string& t);
    // The HTML last given (or the plain text escaped when set as text).
    std::string htmlText() const;
    virtual void setHtmlText(const std::string& html);
    void appendText(const std::string& t);
    void replaceText(int beginIndex, int endIndex, const std::string& newText);
    // UTF-16 length of the text.
    int length() const;

    // --- formats ---
    TextFormat defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies the set fields of `f` to the characters begin..end (UTF-16
    // indexes; -1 means the whole text).
    void setTextFormat(const TextFormat& f, int beginIndex = -1, int endIndex = -1);
    // The format of the first character of the range (fields that differ
    // inside the range are unset).
    TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;
    void setTextColor(uint32_t rgb);
    uint32_t textColor() const;

    // --- box ---
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    std::string autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& mode);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) {
        invalidateDrawing();
        multiline_ = v;
    }
    bool condenseWhite() const { return condenseWhite_; }
    void setCondenseWhite(bool v) {
        invalidateDrawing();
        condenseWhite_ = v;
    }
    bool background() const { return background_; }
    void setBackground(bool v) {
        invalidateDrawing();
        background_ = v;
    }
    uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(uint32_t v) {
        invalidateDrawing();
        backgroundColor_ = v & 0xFFFFFF;
    }
    bool border() const { return border_; }
    void setBorder(bool v) {
        invalidateDrawing();
        border_ = v;
    }
    uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(uint32_t v) {
        invalidateDrawing();
        borderColor_ = v & 0xFFFFFF;
    }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) {
        invalidateDrawing();
        embedFonts_ = v;
    }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    // --- input ---
    std::string type() const { return input_ ? TextFieldType::INPUT : TextFieldType::DYNAMIC; }
    void setType(const std::string& t);
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);
    // The app runtime's restrict syntax: allowed characters, ranges "a-z",
    // "^" to exclude what follows, "\\" escapes. Empty: no restriction.
    std::string restrict() const { return restrict_; }
    void setRestrict(const std::string& r);
    // 0 means no limit (UTF-16 units).
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    int caretIndex() const { return caretIndex_; }
    void setSelection(int beginIndex, int endIndex);
    // The caret index (UTF-16) nearest the field point (lx, ly), as the
    // text is shown now (scrolled, aligned, wrapped): before the character
    // under the point, after it on its trailing half; past the end of a line
    // that line's end, before the text its start.
    int caretIndexAtPoint(double lx, double ly) const;
    // A press of an input field at (lx, ly) puts the caret there.
    void placeCaretAt(double lx, double ly);
    // Whether `ch` passes the restrict set.
    bool allowsChar(char32_t ch) const;
    // Typing: filters by restrict and maxChars, inserts at the caret, sends
    // "change". Returns false when nothing was inserted.
    bool insertTyped(const std::string& text);
    // Editing keys of an input field with the focus (backspace, delete,
    // arrows, home, end, enter when multiline). True when handled.
    bool handleEditKey(uint32_t keyCode);

    // --- metrics and scrolling (lines count from 1) ---
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    int bottomScrollV() const;
    int scrollH() const {
        revealCaret();
        return scrollH_;
    }
    void setScrollH(int px);
    int maxScrollH() const;
    std::string getLineText(int lineIndex) const;

    Rectangle contentBounds() const override;
    // Without a background or a border (or a caret) only the glyphs shown.
    Rectangle drawnBounds() const override;
    // A filled background hides what lies under its whole pixels.
    Rectangle opaqueArea() const override;
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(DrawContext& ctx) const override;
    bool takesFocusOnPress() const override { return input_ || selectable_; }
    // The text as shown (a password field's stars, never its text).
    std::optional<std::string> ownText() const override { return displayText(); }
    // Called by the stage when the field gains or loses the focus.
    void setHasFocus(bool v) {
        if (v != hasFocus_) invalidateDrawing();
        hasFocus_ = v;
    }
    bool hasFocus() const { return hasFocus_; }

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    // The spans as they are now (for tests and the renderer).
    const std::vector<TextSpan>& spans() const { return spans_; }

private:
    void changed(bool fromUser);
    void ensureLayout() const;
    void applyAutoSize() const;
    void clampScroll() const;
    void maybeSendScroll();
    std::string displayText() const;
    void setSpans(std::vector<TextSpan> spans);
    // The spans were replaced or edited other than by typing at the caret.
    void forgetTextCaches();
    // Byte offset of the caret in text().
    size_t caretByte() const;
    // The caret's byte offset in the text as laid out (a password's stars).
    size_t shownCaretByte() const;
    // A single-line input field scrolls sideways so that the caret moved by
    // typing, the editing keys or code shows (done when next drawn or
    // measured, so a keystroke lays nothing out).
    void revealCaret() const;

    std::vector<TextSpan> spans_;
    std::optional<std::string> html_;
    TextFormat defaultFormat_;
    mutable double boxWidth_ = 100, boxHeight_ = 100;
    std::string autoSize_ = TextFieldAutoSize::NONE;
    bool wordWrap_ = false, multiline_ = false, condenseWhite_ = false;
    bool background_ = false, border_ = false, embedFonts_ = false, selectable_ = true;
    uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0;
    bool input_ = false, password_ = false;
    std::string restrict_;
    int maxChars_ = 0;
    int caretIndex_ = 0;  // UTF-16
    // Kept while typing, so a typed character costs no walk over the whole
    // text: the length in UTF-16 units (-1: not known) and the caret's byte
    // offset for the caret index it was found for (-1: none).
    mutable long long unitsCache_ = -1;
    mutable int caretCacheIndex_ = -1;
    mutable size_t caretCacheByte_ = 0;
    bool hasFocus_ = false;
    mutable int scrollV_ = 1;
    mutable int scrollH_ = 0;
    // The caret or the text moved since the caret was last kept in view.
    mutable bool revealCaret_ = false;

    mutable std::unique_ptr<render::TextLayout> layout_;
    mutable bool layoutDirty_ = true;
    mutable std::vector<double> lineTops_, lineHeights_;
    mutable double textW_ = 0, textH_ = 0;
    // Last scroll state seen by "scroll" listeners.
    int sentScrollV_ = 1, sentMaxScrollV_ = 1;
};

}  // namespace rt
