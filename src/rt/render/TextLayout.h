// Laid-out text: a Pango layout made from styled runs, with the metrics the
// text field needs (size, lines, caret positions). Fonts come from
// fontconfig; every family falls back to the installed CJK font, so Chinese
// text renders whatever family the game names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/render/Geom.h"

struct _cairo;

namespace rt::render {

// One stretch of text with one style.
struct TextStyle {
    std::string font = "Times New Roman";
    double size = 12;  // pixels
    uint32_t color = 0;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double letterSpacing = 0;
    bool operator==(const TextStyle& o) const {
        return font == o.font && size == o.size && color == o.color && bold == o.bold && italic == o.italic &&
               underline == o.underline && letterSpacing == o.letterSpacing;
    }
};

struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
    bool operator==(const TextRun& o) const { return text == o.text && style == o.style; }
};

enum class TextAlign { Left, Center, Right, Justify };

struct LineMetrics {
    double x;        // left edge after alignment
    double top;      // from the top of the text
    double height;   // including the leading below the line
    double ascent;
    double width;
    int startByte;   // byte offset of the line's first character
};

// Builds Pango markup from runs: every text is escaped, so nothing in the
// text can become markup.
std::string runsToPangoMarkup(const std::vector<TextRun>& runs);
// The family list given to fontconfig for a font name (name, then the CJK
// fallback).
std::string fontFamilyList(const std::string& name);

class TextLayout {
public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    void setRuns(const std::vector<TextRun>& runs);
    // The whole text in one Pango layout from the next setRuns on (the
    // reference the paragraph-wise layout is checked against).
    void setWhole(bool v) { whole_ = v; }
    // The runs written as Pango markup and parsed by Pango from the next
    // setRuns on (the reference the attributes set directly are checked
    // against).
    void setMarkup(bool v) { markup_ = v; }
    // Paragraphs given to Pango to shape, program-wide.
    static uint64_t paragraphsShaped();
    // Paragraphs whose lines were read from Pango (once per paragraph and
    // settings), program-wide.
    static uint64_t paragraphsMeasured();
    // The font of empty text (sets the height of an empty line).
    void setDefaultStyle(const TextStyle& s);
    // Wrap width in pixels; a negative width disables wrapping.
    void setWrapWidth(double width);
    // Without wrapping, lines are aligned within this width.
    void setBoxWidth(double width);
    void setAlign(TextAlign a);
    // Extra pixels between lines.
    void setLeading(double leading);
    void setIndent(double indent);

    // Size of the laid-out text (the widest line, the sum of the lines).
    double textWidth() const;
    double textHeight() const;
    int lineCount() const;
    // Characters no installed font can show (drawn as boxes).
    int unknownGlyphs() const;
    std::vector<LineMetrics> lines() const;
    // Caret rectangle before the character at `byteIndex`.
    Rectangle caretRect(int byteIndex) const;
    // The caret position nearest the point (x, y) of the text as drawOn
    // places it at (0, 0): the byte offset before the character under the
    // point, after it when the point lies on its trailing half; a point
    // past a line's end gives that line's end, one above or below the text
    // its first or last line.
    int byteIndexAt(double x, double y) const;
    // Draws the text with its top-left at (x, y) in user space.
    void drawOn(_cairo* cr, double x, double y) const;
    // Where drawOn(x = 0, y = 0) can put ink: the glyphs' boxes (and their
    // underlines), grown by a pixel for glyphs placed on whole pixels.
    // Empty for a text without ink.
    Rectangle inkBounds() const;

private:
    // Pango's own lines, read once per paragraph layout: the logical box
    // and baseline from the top of the paragraph (of the text, once
    // placed), and the ink from the line's origin.
    struct PangoLine {
        double x, y, width, height, baseline;
        int startByte;
        double inkX, inkY, inkW, inkH;
    };
    // The text is laid out paragraph by paragraph (Pango breaks lines within
    // a paragraph only), each paragraph in a Pango layout of its own, kept
    // with its measures while its text and styles stay: a log that gains a
    // line shapes and measures that line, not the whole log. A text with an
    // empty paragraph (an empty line takes its height from the styles around
    // it) or an underline is one layout.
    struct Paragraph {
        std::vector<TextRun> runs;
        void* layout = nullptr;  // PangoLayout*, shared by equal paragraphs
        int startByte = 0;       // of the paragraph's text in the whole text
        int top = 0;        // Pango units from the top of the text
        int height = 0;
        // Measured under the present settings.
        bool measured = false;
        std::vector<PangoLine> lines;
        Rectangle ink;  // the layout's, in its own space
    };
    // The paragraphs' tops and heights, read once per change.
    void placeParagraphs() const;
    void measure(Paragraph& p) const;
    // A setting changed: every paragraph is measured again.
    void settingsChanged();
    void* newPangoLayout() const;
    void applySettings(void* layout) const;
    double lineOffset(double lineWidth) const;
    const std::vector<PangoLine>& pangoLines() const;
    void forgetLines() {
        lines_.clear();
        placed_ = false;
        inked_ = false;
    }
    mutable std::vector<Paragraph> paragraphs_;
    mutable std::vector<PangoLine> lines_;
    mutable bool placed_ = false;
    mutable bool inked_ = false;
    mutable Rectangle ink_;
    void* font_ = nullptr;  // PangoFontDescription*
    TextStyle fontStyle_;
    bool hasFont_ = false;
    int width_ = -1;        // Pango units; -1: no wrapping
    int spacing_ = 0;
    int indent_ = 0;
    bool wrap_ = false;
    bool whole_ = false;
    bool markup_ = false;
    double boxWidth_ = 0;
    TextAlign align_ = TextAlign::Left;
};

}  // namespace rt::render
