// A text laid out paragraph by paragraph (each paragraph its own Pango
// layout, kept while it stays) against the same text in one Pango layout:
// the same lines, sizes, carets and pixels; and a text that gains a line
// shapes that line only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "rt/render/Painter.h"
#include "rt/render/Surface.h"
#include "rt/render/TextLayout.h"

using namespace rt;
using namespace rt::render;

namespace {

struct ParagraphCase {
    const char* name;
    std::vector<TextRun> runs;
    double wrap = 200;  // negative: no wrapping
    TextAlign align = TextAlign::Left;
    double leading = 0;
    double indent = 0;
};

TextStyle textStyle(double size, uint32_t color = 0, bool bold = false, bool underline = false) {
    TextStyle s;
    s.font = "Arial";
    s.size = size;
    s.color = color;
    s.bold = bold;
    s.underline = underline;
    return s;
}

void textConfigure(TextLayout& l, const ParagraphCase& c) {
    l.setDefaultStyle(c.runs.empty() ? textStyle(12) : c.runs.front().style);
    l.setRuns(c.runs);
    l.setAlign(c.align);
    l.setLeading(c.leading);
    l.setIndent(c.indent);
    l.setWrapWidth(c.wrap);
    l.setBoxWidth(c.wrap < 0 ? 300 : c.wrap);
}

std::vector<uint8_t> textPixels(const TextLayout& l) {
    Surface s(320, 400, true);
    {
        Painter p(s);
        p.drawText(l, Matrix::translation(3.25, 1.5), 2, 2, 1);
    }
    const uint8_t* d = s.data();
    return std::vector<uint8_t>(d, d + static_cast<size_t>(s.stride()) * s.height());
}

// The two layouts' text sizes and lines are the same, field by field.
void expectSameLines(const TextLayout& got, const TextLayout& want) {
    EXPECT_EQ(got.lineCount(), want.lineCount());
    EXPECT_EQ(got.textWidth(), want.textWidth());
    EXPECT_EQ(got.textHeight(), want.textHeight());
    const auto a = got.lines(), b = want.lines();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].top, b[i].top);
        EXPECT_EQ(a[i].height, b[i].height);
        EXPECT_EQ(a[i].ascent, b[i].ascent);
        EXPECT_EQ(a[i].width, b[i].width);
        EXPECT_EQ(a[i].startByte, b[i].startByte);
    }
}

const std::vector<ParagraphCase>& paragraphCases() {
    static const std::vector<ParagraphCase> cases = {
        {"log lines", {{"【阿宝】获得经验：120, 剩余：3400\n获得石币 35\n击败了 野猪 x3", textStyle(22, 0xFFFFFF)}}},
        {"styles across a break",
         {{"红色的字\n还是", textStyle(20, 0xFF0000)},
          {"粗体", textStyle(24, 0x00FF00, true)},
          {"\n下划线 underline", textStyle(16, 0x0000FF, false, true)}}},
        {"styles across a break, no underline",
         {{"红色的字\n还是", textStyle(20, 0xFF0000)},
          {"粗体", textStyle(24, 0x00FF00, true)},
          {"\n小一号 smaller", textStyle(16, 0x0000FF)}}},
        {"wrapped paragraphs",
         {{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十\nshort\n"
           "The quick brown fox jumps over the lazy dog again and again",
           textStyle(18)}}},
        {"leading and indent", {{"第一行\n第二行很长很长很长很长很长很长很长很长很长很长\n第三行", textStyle(20)}}, 200,
         TextAlign::Left, 6, 10},
        {"centred", {{"居中\n一行比较长的文字在这里\nx", textStyle(20)}}, 240, TextAlign::Center},
        {"right, unwrapped", {{"右\n右对齐的第二行\nabc", textStyle(20)}}, -1, TextAlign::Right},
        {"justified", {{"a b c d e f g h i j k l m n o p q r s t u v w x y z\nend", textStyle(20)}}, 150,
         TextAlign::Justify},
        {"the same line twice", {{"同一行\n同一行\n另一行\n同一行", textStyle(20)}}},
        {"an empty paragraph", {{"上\n\n下\n", textStyle(20)}}},
        {"markup characters", {{"<b>&amp;</b>\n'\"<>&", textStyle(20)}}},
    };
    return cases;
}

}  // namespace

TEST(TextLayoutParagraphs, EqualTheWholeTextInOneLayout) {
    for (const auto& c : paragraphCases()) {
        SCOPED_TRACE(c.name);
        TextLayout whole, parts;
        whole.setWhole(true);
        textConfigure(whole, c);
        textConfigure(parts, c);
        EXPECT_EQ(parts.unknownGlyphs(), whole.unknownGlyphs());
        expectSameLines(parts, whole);
        std::string all;
        for (const auto& r : c.runs) all += r.text;
        for (int byte = 0; byte <= static_cast<int>(all.size()); ++byte) {
            if (byte < static_cast<int>(all.size()) && (static_cast<unsigned char>(all[byte]) & 0xC0) == 0x80) continue;
            Rectangle p = parts.caretRect(byte), w = whole.caretRect(byte);
            EXPECT_EQ(p.x, w.x) << "byte " << byte;
            EXPECT_EQ(p.y, w.y) << "byte " << byte;
            EXPECT_EQ(p.height, w.height) << "byte " << byte;
        }
        auto pa = textPixels(parts), pw = textPixels(whole);
        if (pa != pw) {
            int n = 0;
            for (size_t i = 0; i < pa.size(); i += 4)
                if (std::memcmp(&pa[i], &pw[i], 4) != 0 && n++ < 5)
                    ADD_FAILURE() << "pixel " << (i / 4) % 320 << "," << (i / 4) / 320;
        }
    }
}

// Runs set on Pango as attributes against the same runs written as markup
// and read back by Pango's own parser: the same text (characters markup
// cannot carry left out alike), lines, carets, ink and pixels.
TEST(TextLayoutStyles, EqualTheRunsWrittenAsMarkup) {
    std::vector<ParagraphCase> cases = paragraphCases();
    TextStyle italic = textStyle(19, 0x80FF01);
    italic.italic = true;
    italic.font = "_serif";
    TextStyle spaced = textStyle(17, 0x123456, true);
    spaced.letterSpacing = 2.5;
    spaced.font = "_typewriter";
    TextStyle tiny = textStyle(0.25, 0xFEDCBA);
    tiny.font = "";
    cases.push_back({"italic, spaced, bold, tiny and plain in one line",
                     {{"斜体 italic ", italic}, {"间距 spaced", spaced}, {"小", tiny}, {" 普通 plain", textStyle(21)}}});
    cases.push_back({"characters markup cannot carry",
                     {{std::string("控\x01制\r字\x7f符\tTab") + "\xEF\xBF\xBE" + "end\n坏\xFF字节\xC3", textStyle(20, 0xFF00FF)},
                      {"", textStyle(30)},
                      {"&lt; <i>not markup</i> \"q\"", spaced}}});
    cases.push_back({"an unwrapped line, centred", {{"居中 centred", italic}, {" 第二段", spaced}}, -1, TextAlign::Center});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool whole : {false, true}) {
            SCOPED_TRACE(whole ? "one layout" : "paragraph layouts");
            TextLayout direct, markup;
            direct.setWhole(whole);
            markup.setWhole(whole);
            markup.setMarkup(true);
            textConfigure(direct, c);
            textConfigure(markup, c);
            EXPECT_EQ(direct.unknownGlyphs(), markup.unknownGlyphs());
            const Rectangle di = direct.inkBounds(), mi = markup.inkBounds();
            EXPECT_TRUE(di.x == mi.x && di.y == mi.y && di.width == mi.width && di.height == mi.height);
            expectSameLines(direct, markup);
            const auto a = direct.lines();
            for (const auto& line : a) {
                const int byte = line.startByte;
                Rectangle p = direct.caretRect(byte), m = markup.caretRect(byte);
                EXPECT_EQ(p.x, m.x) << "byte " << byte;
                EXPECT_EQ(p.y, m.y) << "byte " << byte;
                EXPECT_EQ(p.height, m.height) << "byte " << byte;
            }
            EXPECT_TRUE(textPixels(direct) == textPixels(markup));
        }
    }
}

TEST(TextLayoutParagraphs, AnAppendedLineIsTheOnlyOneShaped) {
    TextLayout l;
    l.setDefaultStyle(textStyle(22));
    l.setWrapWidth(500);
    std::vector<std::string> log;
    auto show = [&] {
        std::string text;
        for (size_t i = 0; i < log.size(); ++i) text += (i ? "\n" : "") + log[i];
        l.setRuns({{text, textStyle(22, 0xFFFFFF)}});
        return l.textHeight();
    };
    for (int i = 0; i < 50; ++i) log.push_back("第 " + std::to_string(i) + " 行：获得石币 " + std::to_string(i * 7));
    show();
    uint64_t before = TextLayout::paragraphsShaped();
    log.push_back("新的一行");
    show();
    EXPECT_EQ(TextLayout::paragraphsShaped() - before, 1u);
    // The oldest five lines go (as the log drops them): nothing is shaped.
    before = TextLayout::paragraphsShaped();
    log.erase(log.begin(), log.begin() + 5);
    show();
    EXPECT_EQ(TextLayout::paragraphsShaped() - before, 0u);
    // Kept paragraphs keep their lines: only the new one is read from Pango.
    uint64_t measured = TextLayout::paragraphsMeasured();
    log.push_back("又一行");
    show();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - measured, 1u);
    // Settings given again unchanged (as a text field does on every change)
    // keep them; a new wrap width measures every paragraph again.
    measured = TextLayout::paragraphsMeasured();
    l.setDefaultStyle(textStyle(22));
    l.setWrapWidth(500);
    l.setAlign(TextAlign::Left);
    l.setLeading(0);
    l.setIndent(0);
    show();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - measured, 0u);
    l.setWrapWidth(120);
    const double narrow = show();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - measured, log.size());
    TextLayout fresh;
    fresh.setDefaultStyle(textStyle(22));
    fresh.setWrapWidth(120);
    std::string text;
    for (size_t i = 0; i < log.size(); ++i) text += (i ? "\n" : "") + log[i];
    fresh.setRuns({{text, textStyle(22, 0xFFFFFF)}});
    EXPECT_EQ(narrow, fresh.textHeight());
    EXPECT_EQ(l.lineCount(), fresh.lineCount());
    // A label whose only line changes shapes that line.
    before = TextLayout::paragraphsShaped();
    l.setRuns({{"123G", textStyle(22)}});
    l.setRuns({{"124G", textStyle(22)}});
    EXPECT_EQ(TextLayout::paragraphsShaped() - before, 2u);
}

// A text field gives its first run's style as the default: a log whose
// oldest lines go may start with a line of another colour. Colour does not
// shape text, so the kept paragraphs keep their measures, and the lines are
// those of a fresh layout; a new size measures them all again.
TEST(TextLayoutParagraphs, ADefaultColourChangeKeepsTheMeasures) {
    std::vector<TextRun> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back({(i ? "\n第 " : "第 ") + std::to_string(i) + " 行：获得经验 " + std::to_string(i * 13),
                        textStyle(22, i % 3 ? 0xFFFFFFu : 0x00FF00u)});
    TextLayout l;
    l.setWrapWidth(160);
    l.setDefaultStyle(runs.front().style);
    l.setRuns(runs);
    l.textHeight();
    runs.erase(runs.begin());
    runs.front().text.erase(0, 1);  // the new first line has no break before it
    const uint64_t measured = TextLayout::paragraphsMeasured();
    l.setDefaultStyle(runs.front().style);
    l.setRuns(runs);
    const double height = l.textHeight();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - measured, 0u);
    TextLayout fresh;
    fresh.setWrapWidth(160);
    fresh.setDefaultStyle(runs.front().style);
    fresh.setRuns(runs);
    EXPECT_EQ(height, fresh.textHeight());
    EXPECT_EQ(l.textWidth(), fresh.textWidth());
    const auto a = l.lines(), b = fresh.lines();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].top, b[i].top) << i;
        EXPECT_EQ(a[i].width, b[i].width) << i;
        EXPECT_EQ(a[i].startByte, b[i].startByte) << i;
    }
    EXPECT_EQ(l.inkBounds(), fresh.inkBounds());
    const uint64_t before = TextLayout::paragraphsMeasured();
    l.setDefaultStyle(textStyle(26, 0xFFFFFFu));
    l.textHeight();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - before, runs.size());
}

// A text given again in other colours keeps its paragraphs' measures (a
// label measured in turn in white and in black is measured once), and is
// laid out and drawn as a fresh layout of the new runs is.
TEST(TextLayoutParagraphs, AColourChangeKeepsTheMeasures) {
    for (const auto& c : paragraphCases()) {
        SCOPED_TRACE(c.name);
        TextLayout l;
        textConfigure(l, c);
        l.textHeight();
        ParagraphCase recoloured = c;
        for (size_t i = 0; i < recoloured.runs.size(); i += 2) recoloured.runs[i].style.color ^= 0xC0FF3Fu;
        const uint64_t measured = TextLayout::paragraphsMeasured();
        l.setRuns(recoloured.runs);
        const double height = l.textHeight();
        EXPECT_EQ(TextLayout::paragraphsMeasured() - measured, 0u);
        TextLayout fresh;
        textConfigure(fresh, recoloured);
        EXPECT_EQ(height, fresh.textHeight());
        EXPECT_EQ(l.inkBounds(), fresh.inkBounds());
        expectSameLines(l, fresh);
        const auto a = l.lines(), b = fresh.lines();
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            EXPECT_EQ(l.caretRect(a[i].startByte), fresh.caretRect(b[i].startByte)) << i;
        EXPECT_TRUE(textPixels(l) == textPixels(fresh));
    }
    // Turn about in two colours: measured once. Another text, or the same
    // text in another size, is measured.
    TextLayout l;
    l.setDefaultStyle(textStyle(22));
    const uint64_t before = TextLayout::paragraphsMeasured();
    for (uint32_t colour : {0xFFFFFFu, 0x000000u, 0xFFFFFFu, 0x000000u}) {
        l.setRuns({{"Test", textStyle(22, colour)}});
        l.textHeight();
    }
    EXPECT_EQ(TextLayout::paragraphsMeasured() - before, 1u);
    l.setRuns({{"Text", textStyle(22)}});
    l.textHeight();
    l.setRuns({{"Text", textStyle(24, 0xFF)}});
    l.textHeight();
    EXPECT_EQ(TextLayout::paragraphsMeasured() - before, 3u);
}

// Where a text puts ink: every pixel it draws lies inside inkBounds (at the
// place drawOn is given, through the painter's transform), and the bounds
// stay close to the glyphs (the renderer draws only there again when the
// text changes, and makes a glowing text's layer that large).
TEST(TextLayoutInk, EveryDrawnPixelLiesInsideTheInkBounds) {
    std::vector<ParagraphCase> cases = paragraphCases();
    TextStyle italic = textStyle(26, 0x336699);
    italic.italic = true;
    cases.push_back({"italic, unwrapped", {{"Wfj 斜体 Qy", italic}}, -1});
    cases.push_back({"centred in a box", {{"中\n间", textStyle(30)}}, -1, TextAlign::Center});
    cases.push_back({"nothing", {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout l;
        textConfigure(l, c);
        const Rectangle ink = l.inkBounds();
        auto px = textPixels(l);
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (size_t i = 0; i < px.size(); i += 4) {
            uint32_t v;
            std::memcpy(&v, &px[i], 4);
            if (!v) continue;
            const int x = static_cast<int>((i / 4) % 320), y = static_cast<int>((i / 4) / 320);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        if (x1 < 0) {
            EXPECT_TRUE(ink.isEmpty());
            continue;
        }
        // drawText's place: translation (3.25, 1.5), text at (2, 2).
        const Rectangle dev(ink.x + 5.25, ink.y + 3.5, ink.width, ink.height);
        // Every drawn pixel meets the bounds.
        EXPECT_LE(std::floor(dev.x), x0);
        EXPECT_LE(std::floor(dev.y), y0);
        EXPECT_GE(std::ceil(dev.right()), x1 + 1);
        EXPECT_GE(std::ceil(dev.bottom()), y1 + 1);
        // Close to the glyphs across (a label as wide as the stage with a
        // short text is redrawn where its text is).
        EXPECT_GT(dev.x, x0 - 6);
        EXPECT_LT(dev.right(), x1 + 7);
    }
}
