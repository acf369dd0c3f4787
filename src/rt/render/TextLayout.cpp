#include "rt/render/TextLayout.h"

#include <cairo.h>
#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "rt/core/Str.h"
#include "rt/render/FontConfig.h"
#include "rt/render/FontFile.h"

#include FT_FREETYPE_H

namespace rt::render {

namespace {

// One font map and one context for the whole program: 72 dpi (a font size
// in points is a size in pixels), grey antialiasing and no hinting, so text
// metrics and pixels do not depend on the machine's font settings.
PangoContext* sharedContext() {
    static PangoContext* ctx = [] {
        useGameFontConfig();
        PangoFontMap* fm = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fm), 72.0);
        PangoContext* c = pango_font_map_create_context(fm);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, fo);
        cairo_font_options_destroy(fo);
        pango_context_set_language(c, pango_language_from_string("zh-cn"));
        pango_context_set_base_dir(c, PANGO_DIRECTION_LTR);
        return c;
    }();
    return ctx;
}

PangoLayout* L(void* p) { return static_cast<PangoLayout*>(p); }

std::string escapeText(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    while (i < s.size()) {
        size_t adv = 1;
        char32_t cp = utf8Decode(s, i, adv);
        i += adv;
        switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters are not allowed in markup.
                if (cp < 0x20 && cp != '\n' && cp != '\t') break;
                if (cp == 0x7F || (cp >= 0xFFFE && cp <= 0xFFFF)) break;
                utf8Append(out, cp);
        }
    }
    return out;
}

std::string mapDeviceFont(const std::string& name) {
    if (name == "_sans") return "sans-serif";
    if (name == "_serif") return "serif";
    if (name == "_typewriter") return "monospace";
    return name;
}

PangoFontDescription* describe(const TextStyle& st) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, fontFamilyList(st.font).c_str());
    pango_font_description_set_size(d, static_cast<gint>(std::lround(std::max(1.0, st.size) * PANGO_SCALE)));
    pango_font_description_set_weight(d, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

}  // namespace

std::string fontFamilyList(const std::string& name) {
    std::string n = mapDeviceFont(name);
    std::string list = n.empty() ? std::string("sans-serif") : n;
    for (const char* f : {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "sans-serif"})
        if (list.find(f) == std::string::npos) (list += ",") += f;
    return list;
}

std::string runsToPangoMarkup(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) {
        if (r.text.empty()) continue;
        const TextStyle& st = r.style;
        char color[8];
        std::snprintf(color, sizeof color, "#%06X", st.color & 0xFFFFFF);
        out += "<span font_family=\"";
        out += escapeText(fontFamilyList(st.font));
        out += "\" size=\"";
        out += std::to_string(std::lround(std::max(1.0, st.size) * PANGO_SCALE));
        out += "\" foreground=\"";
        out += color;
        out += "\"";
        if (st.bold) out += " weight=\"bold\"";
        if (st.italic) out += " style=\"italic\"";
        if (st.underline) out += " underline=\"single\"";
        if (st.letterSpacing != 0)
            out += " letter_spacing=\"" + std::to_string(std::lround(st.letterSpacing * PANGO_SCALE)) + "\"";
        out += ">";
        out += escapeText(r.text);
        out += "</span>";
    }
    return out;
}

namespace {

uint64_t textLayoutShaped = 0;
uint64_t textLayoutMeasured = 0;

PangoLayout* parsedLayout(PangoLayout* layout, const std::string& markup, const std::vector<TextRun>& runs) {
    GError* err = nullptr;
    PangoAttrList* attrs = nullptr;
    char* text = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &text, nullptr, &err)) {
        pango_layout_set_text(layout, text, -1);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        g_free(text);
    } else {
        // Cannot happen with escaped text; show it plainly rather than fail.
        if (err) g_error_free(err);
        std::string plain;
        for (const auto& r : runs) plain += r.text;
        pango_layout_set_attributes(layout, nullptr);
        pango_layout_set_text(layout, escapeText(plain).c_str(), -1);
    }
    return layout;
}

// The text a run gives Pango, as the markup of runsToPangoMarkup reads back:
// characters markup cannot carry are left out.
void appendPlain(std::string& out, std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        size_t adv = 1;
        char32_t cp = utf8Decode(s, i, adv);
        i += adv;
        if (cp < 0x20 && cp != '\n' && cp != '\t') continue;
        if (cp == 0x7F || (cp >= 0xFFFE && cp <= 0xFFFF)) continue;
        utf8Append(out, cp);
    }
}

// The runs' text and attributes set straight on the layout: the layout
// runsToPangoMarkup's markup gives, without writing and parsing the markup
// (the home log's new lines, about ten a frame in a replay, paid about a
// fifth of their time for it).
PangoLayout* styledLayout(PangoLayout* layout, const std::vector<TextRun>& runs) {
    std::string text;
    PangoAttrList* attrs = pango_attr_list_new();
    for (const auto& r : runs) {
        if (r.text.empty()) continue;
        const TextStyle& st = r.style;
        const auto start = static_cast<guint>(text.size());
        appendPlain(text, r.text);
        const auto end = static_cast<guint>(text.size());
        // In the order the markup's span gives them.
        auto add = [&](PangoAttribute* a) {
            a->start_index = start;
            a->end_index = end;
            pango_attr_list_insert(attrs, a);
        };
        add(pango_attr_family_new(fontFamilyList(st.font).c_str()));
        add(pango_attr_size_new(static_cast<int>(std::lround(std::max(1.0, st.size) * PANGO_SCALE))));
        const uint32_t c = st.color & 0xFFFFFF;
        add(pango_attr_foreground_new(static_cast<guint16>(((c >> 16) & 0xFF) * 257),
                                      static_cast<guint16>(((c >> 8) & 0xFF) * 257),
                                      static_cast<guint16>((c & 0xFF) * 257)));
        if (st.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
        if (st.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
        if (st.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (st.letterSpacing != 0)
            add(pango_attr_letter_spacing_new(static_cast<int>(std::lround(st.letterSpacing * PANGO_SCALE))));
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    return layout;
}

// The same text in the same fonts: runs that differ in colour at most.
bool sameShape(const std::vector<TextRun>& a, const std::vector<TextRun>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        TextStyle s = a[i].style;
        s.color = b[i].style.color;
        if (a[i].text != b[i].text || !(s == b[i].style)) return false;
    }
    return true;
}

}  // namespace

TextLayout::TextLayout() {
    Paragraph p;
    p.layout = newPangoLayout();
    paragraphs_.push_back(std::move(p));
}

TextLayout::~TextLayout() {
    for (auto& p : paragraphs_) g_object_unref(L(p.layout));
    if (font_) pango_font_description_free(static_cast<PangoFontDescription*>(font_));
}

uint64_t TextLayout::paragraphsShaped() { return textLayoutShaped; }
uint64_t TextLayout::paragraphsMeasured() { return textLayoutMeasured; }

void* TextLayout::newPangoLayout() const {
    PangoLayout* l = pango_layout_new(sharedContext());
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    applySettings(l);
    return l;
}

void TextLayout::applySettings(void* layout) const {
    PangoLayout* l = L(layout);
    if (font_) pango_layout_set_font_description(l, static_cast<PangoFontDescription*>(font_));
    pango_layout_set_width(l, width_);
    PangoAlignment pa = PANGO_ALIGN_LEFT;
    if (wrap_) {
        if (align_ == TextAlign::Center) pa = PANGO_ALIGN_CENTER;
        if (align_ == TextAlign::Right) pa = PANGO_ALIGN_RIGHT;
    }
    pango_layout_set_alignment(l, pa);
    pango_layout_set_justify(l, wrap_ && align_ == TextAlign::Justify);
    pango_layout_set_spacing(l, spacing_);
    pango_layout_set_indent(l, indent_);
}

void TextLayout::setRuns(const std::vector<TextRun>& runs) {
    forgetLines();
    // The runs cut at line breaks.
    std::vector<std::vector<TextRun>> paras(1);
    bool emptyParagraph = false;
    for (const auto& r : runs) {
        size_t from = 0;
        for (;;) {
            size_t nl = r.text.find('\n', from);
            std::string piece = r.text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            if (!piece.empty()) paras.back().push_back({std::move(piece), r.style});
            if (nl == std::string::npos) break;
            paras.emplace_back();
            from = nl + 1;
        }
    }
    bool underline = false;
    for (const auto& p : paras) {
        size_t n = 0;
        for (const auto& r : p) {
            n += r.text.size();
            underline = underline || r.style.underline;
        }
        emptyParagraph = emptyParagraph || n == 0;
    }
    // Underlines are placed by Pango across a whole layout (they come out a
    // pixel apart when the paragraphs are apart); such texts stay whole.
    if (paras.size() > 1 && (emptyParagraph || underline || whole_)) paras.assign(1, runs);
    // Paragraphs met before keep their layouts and measures; new ones take
    // the layouts nothing kept (no new Pango object for a label whose one
    // line changes), then new layouts.
    std::vector<Paragraph> next(paras.size());
    std::vector<void*> kept;
    for (size_t i = 0; i < paras.size(); ++i) {
        next[i].runs = std::move(paras[i]);
        for (size_t j = 0; j < i && !next[i].layout; ++j)
            if (next[j].runs == next[i].runs) next[i] = next[j];
        for (const auto& q : paragraphs_)
            if (!next[i].layout && q.runs == next[i].runs) next[i] = q;
        if (next[i].layout) {
            g_object_ref(L(next[i].layout));
            kept.push_back(next[i].layout);
        }
    }
    std::vector<void*> spare;
    for (const auto& q : paragraphs_)
        if (std::find(kept.begin(), kept.end(), q.layout) == kept.end() &&
            std::find(spare.begin(), spare.end(), q.layout) == spare.end())
            spare.push_back(q.layout);
    for (size_t i = 0; i < next.size(); ++i) {
        if (next[i].layout) continue;
        void* layout;
        if (!spare.empty()) {
            layout = spare.back();
            spare.pop_back();
            g_object_ref(L(layout));
        } else {
            layout = newPangoLayout();
        }
        next[i].layout = markup_ ? parsedLayout(L(layout), runsToPangoMarkup(next[i].runs), next[i].runs)
                                 : styledLayout(L(layout), next[i].runs);
        next[i].measured = false;
        ++textLayoutShaped;
        // Colour does not shape text: a paragraph met before in another
        // colour keeps its measures (a text measured in turn in two colours
        // is measured once), and Pango shapes it when it is drawn.
        for (const auto& q : paragraphs_)
            if (q.measured && sameShape(q.runs, next[i].runs)) {
                next[i].measured = true;
                next[i].height = q.height;
                next[i].lines = q.lines;
                next[i].ink = q.ink;
                break;
            }
        for (size_t j = i + 1; j < next.size(); ++j)
            if (!next[j].layout && next[j].runs == next[i].runs) {
                next[j] = next[i];
                g_object_ref(L(layout));
            }
    }
    for (auto& p : paragraphs_) g_object_unref(L(p.layout));
    paragraphs_ = std::move(next);
    int byte = 0;
    for (auto& p : paragraphs_) {
        p.startByte = byte;
        byte += static_cast<int>(std::strlen(pango_layout_get_text(L(p.layout)))) + 1;
    }
}

void TextLayout::settingsChanged() {
    forgetLines();
    for (auto& p : paragraphs_) p.measured = false;
}

void TextLayout::setDefaultStyle(const TextStyle& s) {
    // Only what goes into the font description shapes the text: a log whose
    // first line changes colour keeps its paragraphs' measures.
    const bool sameFont = hasFont_ && s.font == fontStyle_.font && s.size == fontStyle_.size &&
                          s.bold == fontStyle_.bold && s.italic == fontStyle_.italic;
    fontStyle_ = s;
    if (sameFont) return;
    settingsChanged();
    if (font_) pango_font_description_free(static_cast<PangoFontDescription*>(font_));
    font_ = describe(s);
    hasFont_ = true;
    for (auto& p : paragraphs_) pango_layout_set_font_description(L(p.layout), static_cast<PangoFontDescription*>(font_));
}

void TextLayout::setWrapWidth(double width) {
    const bool wrap = width >= 0;
    const int w = wrap ? static_cast<int>(std::lround(std::max(1.0, width) * PANGO_SCALE)) : -1;
    if (wrap == wrap_ && w == width_) return;
    settingsChanged();
    wrap_ = wrap;
    width_ = w;
    for (auto& p : paragraphs_) applySettings(p.layout);
}

void TextLayout::setBoxWidth(double width) {
    if (width != boxWidth_) inked_ = false;
    boxWidth_ = width;
}

void TextLayout::setAlign(TextAlign a) {
    if (a == align_) return;
    settingsChanged();
    align_ = a;
    for (auto& p : paragraphs_) applySettings(p.layout);
}

void TextLayout::setLeading(double leading) {
    const int spacing = static_cast<int>(std::lround(leading * PANGO_SCALE));
    if (spacing == spacing_) return;
    settingsChanged();
    spacing_ = spacing;
    for (auto& p : paragraphs_) pango_layout_set_spacing(L(p.layout), spacing_);
}

void TextLayout::setIndent(double indent) {
    const int v = static_cast<int>(std::lround(indent * PANGO_SCALE));
    if (v == indent_) return;
    settingsChanged();
    indent_ = v;
    for (auto& p : paragraphs_) pango_layout_set_indent(L(p.layout), indent_);
}

void TextLayout::measure(Paragraph& p) const {
    ++textLayoutMeasured;
    PangoRectangle ink, logical;
    pango_layout_get_extents(L(p.layout), &ink, &logical);
    p.height = logical.height;
    p.ink = Rectangle(static_cast<double>(ink.x) / PANGO_SCALE, static_cast<double>(ink.y) / PANGO_SCALE,
                      static_cast<double>(ink.width) / PANGO_SCALE, static_cast<double>(ink.height) / PANGO_SCALE);
    p.lines.clear();
    PangoLayoutIter* it = pango_layout_get_iter(L(p.layout));
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(it);
        PangoRectangle lineInk{0, 0, 0, 0};
        if (pl) pango_layout_line_get_extents(pl, &lineInk, nullptr);
        p.lines.push_back({static_cast<double>(line.x) / PANGO_SCALE, static_cast<double>(line.y) / PANGO_SCALE,
                           static_cast<double>(line.width) / PANGO_SCALE,
                           static_cast<double>(line.height) / PANGO_SCALE,
                           static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE,
                           pl ? pl->start_index : 0, static_cast<double>(lineInk.x) / PANGO_SCALE,
                           static_cast<double>(lineInk.y) / PANGO_SCALE,
                           static_cast<double>(lineInk.width) / PANGO_SCALE,
                           static_cast<double>(lineInk.height) / PANGO_SCALE});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    p.measured = true;
}

void TextLayout::placeParagraphs() const {
    if (placed_) return;
    placed_ = true;
    // Paragraphs follow each other as the lines of one layout do: the
    // spacing between lines lies between paragraphs too.
    int top = 0;
    for (auto& p : paragraphs_) {
        if (!p.measured) measure(p);
        p.top = top;
        top += p.height + spacing_;
    }
}

double TextLayout::lineOffset(double lineWidth) const {
    if (wrap_) return 0;
    double free = boxWidth_ - lineWidth;
    if (free <= 0) return 0;
    if (align_ == TextAlign::Center) return free / 2;
    if (align_ == TextAlign::Right) return free;
    return 0;
}

const std::vector<TextLayout::PangoLine>& TextLayout::pangoLines() const {
    if (!lines_.empty()) return lines_;
    placeParagraphs();
    for (const auto& p : paragraphs_) {
        const double top = static_cast<double>(p.top) / PANGO_SCALE;
        for (PangoLine l : p.lines) {
            l.y += top;
            l.baseline += top;
            l.startByte += p.startByte;
            lines_.push_back(l);
        }
    }
    return lines_;
}

std::vector<LineMetrics> TextLayout::lines() const {
    std::vector<LineMetrics> out;
    for (const PangoLine& p : pangoLines()) {
        LineMetrics m;
        m.width = p.width;
        m.x = wrap_ ? p.x : lineOffset(m.width);
        m.top = p.y;
        m.height = p.height;
        m.ascent = p.baseline - p.y;
        m.startByte = p.startByte;
        out.push_back(m);
    }
    // A line's height reaches to the next line's top (the spacing between).
    for (size_t i = 0; i + 1 < out.size(); ++i) out[i].height = out[i + 1].top - out[i].top;
    return out;
}

double TextLayout::textWidth() const {
    double w = 0;
    for (const auto& l : lines()) w = std::max(w, l.width);
    return w;
}

double TextLayout::textHeight() const {
    placeParagraphs();
    const Paragraph& last = paragraphs_.back();
    return static_cast<double>(last.top + last.height) / PANGO_SCALE;
}

int TextLayout::lineCount() const {
    int n = 0;
    for (const auto& p : paragraphs_) n += pango_layout_get_line_count(L(p.layout));
    return n;
}

int TextLayout::unknownGlyphs() const {
    int n = 0;
    for (const auto& p : paragraphs_) n += pango_layout_get_unknown_glyphs_count(L(p.layout));
    return n;
}

Rectangle TextLayout::caretRect(int byteIndex) const {
    placeParagraphs();
    size_t k = 0;
    while (k + 1 < paragraphs_.size() && paragraphs_[k + 1].startByte <= byteIndex) ++k;
    const Paragraph& p = paragraphs_[k];
    const int local = byteIndex - p.startByte;
    PangoRectangle strong;
    pango_layout_get_cursor_pos(L(p.layout), local, &strong, nullptr);
    double x = static_cast<double>(strong.x) / PANGO_SCALE;
    if (!wrap_) {
        int lineNo = 0, xpos = 0;
        pango_layout_index_to_line_x(L(p.layout), local, FALSE, &lineNo, &xpos);
        for (size_t i = 0; i < k; ++i) lineNo += pango_layout_get_line_count(L(paragraphs_[i].layout));
        const auto& ls = pangoLines();
        if (lineNo >= 0 && lineNo < static_cast<int>(ls.size())) x += lineOffset(ls[lineNo].width);
    }
    return {x, static_cast<double>(p.top + strong.y) / PANGO_SCALE, 1, static_cast<double>(strong.height) / PANGO_SCALE};
}

int TextLayout::byteIndexAt(double x, double y) const {
    placeParagraphs();
    if (paragraphs_.empty()) return 0;
    const int yu = static_cast<int>(std::lround(y * PANGO_SCALE));
    size_t k = 0;
    while (k + 1 < paragraphs_.size() && paragraphs_[k + 1].top <= yu) ++k;
    const Paragraph& p = paragraphs_[k];
    const int localY = std::clamp(yu - p.top, 0, std::max(0, p.height - 1));
    // Unwrapped lines are aligned by this layout, not by Pango: the line
    // under the point says how far it was moved.
    double offset = 0;
    for (const PangoLine& l : p.lines)
        if (l.y * PANGO_SCALE <= localY) offset = lineOffset(l.width);
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(L(p.layout), static_cast<int>(std::lround((x - offset) * PANGO_SCALE)), localY, &index,
                             &trailing);
    const char* text = pango_layout_get_text(L(p.layout));
    const char* at = g_utf8_offset_to_pointer(text + index, trailing);
    return p.startByte + static_cast<int>(at - text);
}

void TextLayout::drawOn(_cairo* cr, double x, double y) const {
    placeParagraphs();
    // Paragraphs wholly outside the clip are not drawn (their ink, not
    // their lines: glyphs may reach past a line).
    double cx0, cy0, cx1, cy1;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    if (wrap_) {
        for (const auto& p : paragraphs_) {
            const double top = y + static_cast<double>(p.top) / PANGO_SCALE;
            if (top + p.ink.bottom() < cy0 || top + p.ink.y > cy1) continue;
            cairo_move_to(cr, x, top);
            pango_cairo_show_layout(cr, L(p.layout));
        }
        return;
    }
    const auto& ls = pangoLines();
    size_t i = 0;
    for (const auto& p : paragraphs_) {
        GSList* line = pango_layout_get_lines_readonly(L(p.layout));
        for (; i < ls.size() && line; ++i, line = line->next) {
            cairo_move_to(cr, x + ls[i].x + lineOffset(ls[i].width), y + ls[i].baseline);
            pango_cairo_show_layout_line(cr, static_cast<PangoLayoutLine*>(line->data));
        }
    }
}

Rectangle TextLayout::inkBounds() const {
    if (inked_) return ink_;
    placeParagraphs();
    Rectangle all;
    auto add = [&all](Rectangle r) {
        if (r.isEmpty()) return;
        all = all.isEmpty() ? r : all.unionWith(r);
    };
    // As drawOn places them: whole paragraphs when wrapping, else line by
    // line at the line's own offset.
    if (wrap_) {
        for (const auto& p : paragraphs_) {
            Rectangle r = p.ink;
            r.y += static_cast<double>(p.top) / PANGO_SCALE;
            add(r);
        }
    } else {
        for (const PangoLine& l : pangoLines())
            add(Rectangle(l.x + lineOffset(l.width) + l.inkX, l.baseline + l.inkY, l.inkW, l.inkH));
    }
    // Cairo may put a glyph on the nearest whole pixel: half a pixel off
    // its exact place at most.
    if (!all.isEmpty()) all.inflate(1, 1);
    ink_ = all;
    inked_ = true;
    return ink_;
}

}  // namespace rt::render

// Font faces read from their files (FontFile.h). Here rather than in a file
// of its own: this object is in every program that lays out text.
namespace rt::render {

namespace {

std::atomic<uint64_t> facesByReading{0};
std::atomic<uint64_t> pagesRead{0};

struct FileStream {
    FT_StreamRec rec{};
    int fd = -1;
    // Small reads (a glyph's offsets, its charstring) go through 64 cached
    // pages (256 KB a face): one read of a page serves its neighbours, a
    // fifth of the reads a start made one system call each. Any page may
    // take any slot and the least recently used one goes: a new glyph is
    // read three times (its metrics, then its picture) and its pages lie
    // far apart in the file, so pages sharing a slot by their number threw
    // each other out within one line of text.
    static constexpr unsigned long kPage = 4096;
    static constexpr unsigned kPages = 64;
    unsigned long pageAt[kPages];
    unsigned long pageLen[kPages];
    uint64_t usedAt[kPages];
    uint64_t uses = 0;
    std::unique_ptr<unsigned char[]> pages;
};

unsigned long preadAll(int fd, unsigned char* buffer, unsigned long count, unsigned long offset) {
    unsigned long done = 0;
    while (done < count) {
        ssize_t n = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// FreeType copies a CJK face's subroutines (about 1.2 MB in a few reads) into
// memory it has just allocated: the pages of a large read are made present
// in one call instead of a fault each as the copy reaches them (on the
// machine measured a fault costs 10 us; about 600 of them at start-up).
// Whole pages inside the buffer only; an older kernel says no and the
// pages fault in as before.
void populateForWriting(unsigned char* buffer, unsigned long count) {
#ifdef MADV_POPULATE_WRITE
    constexpr unsigned long kLarge = 64 * 1024;
    if (count < kLarge) return;
    const auto page = static_cast<uintptr_t>(FileStream::kPage);
    uintptr_t from = (reinterpret_cast<uintptr_t>(buffer) + page - 1) & ~(page - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(buffer) + count) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)buffer;
    (void)count;
#endif
}

// FreeType's stream reader: a count of 0 is a seek (0 when it is inside
// the file); otherwise the number of bytes read.
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    const int fd = static_cast<int>(stream->descriptor.value);
    auto* fs = reinterpret_cast<FileStream*>(stream);
    if (count >= FileStream::kPage) {
        populateForWriting(buffer, count);
        return preadAll(fd, buffer, count, offset);
    }
    if (!fs->pages) {
        fs->pages.reset(new unsigned char[FileStream::kPage * FileStream::kPages]);
        std::fill(std::begin(fs->pageAt), std::end(fs->pageAt), ~0ul);
        std::fill(std::begin(fs->usedAt), std::end(fs->usedAt), 0);
    }
    unsigned long done = 0;
    while (done < count) {
        const unsigned long at = offset + done;
        const unsigned long page = at / FileStream::kPage;
        unsigned slot = 0;
        while (slot < FileStream::kPages && fs->pageAt[slot] != page) ++slot;
        if (slot == FileStream::kPages) {
            slot = static_cast<unsigned>(std::min_element(std::begin(fs->usedAt), std::end(fs->usedAt)) -
                                         std::begin(fs->usedAt));
            unsigned char* p = fs->pages.get() + slot * FileStream::kPage;
            const unsigned long len = preadAll(fd, p, FileStream::kPage, page * FileStream::kPage);
            pagesRead.fetch_add(1, std::memory_order_relaxed);
            fs->pageLen[slot] = len;
            // Only a whole page, or the file's last, is kept for later reads.
            const bool whole = len == FileStream::kPage || page * FileStream::kPage + len == stream->size;
            fs->pageAt[slot] = whole ? page : ~0ul;
        }
        // A page not kept is the first to be taken again.
        fs->usedAt[slot] = fs->pageAt[slot] == page ? ++fs->uses : 0;
        const unsigned char* p = fs->pages.get() + slot * FileStream::kPage;
        const unsigned long in = at - page * FileStream::kPage;
        if (in >= fs->pageLen[slot]) break;
        const unsigned long n = std::min(count - done, fs->pageLen[slot] - in);
        std::memcpy(buffer + done, p + in, n);
        done += n;
    }
    return done;
}

// Called once by FreeType when the face is done with (or failed to open).
void closeStream(FT_Stream stream) {
    auto* fs = reinterpret_cast<FileStream*>(stream);
    ::close(fs->fd);
    delete fs;
}

}  // namespace

uint64_t fontFacesOpenedByReading() { return facesByReading.load(); }

uint64_t fontPagesRead() { return pagesRead.load(); }

}  // namespace rt::render

// Replaces FreeType's own (see FontFile.h): the same face on a reading
// stream. Should the file not open here, FreeType's own way gives its own
// error.
extern "C" FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
    FT_Open_Args args{};
    // FreeType refuses these before it takes the stream (which would then
    // stay open): its own way gives the same error.
    const bool usable = library && aface && filepathname;
    int fd = usable ? ::open(filepathname, O_RDONLY | O_CLOEXEC) : -1;
    struct stat st{};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
                    static_cast<unsigned long long>(st.st_size) > 0xFFFFFFFFull)) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        args.flags = FT_OPEN_PATHNAME;
        args.pathname = const_cast<char*>(filepathname);
        return FT_Open_Face(library, &args, face_index, aface);
    }
    auto* fs = new rt::render::FileStream;
    fs->fd = fd;
    fs->rec.size = static_cast<unsigned long>(st.st_size);
    fs->rec.descriptor.value = fd;
    fs->rec.read = rt::render::readAt;
    fs->rec.close = rt::render::closeStream;
    args.flags = FT_OPEN_STREAM;
    args.stream = &fs->rec;
    // FreeType closes the stream itself, on failure too.
    FT_Error err = FT_Open_Face(library, &args, face_index, aface);
    if (!err) rt::render::facesByReading.fetch_add(1);
    return err;
}
