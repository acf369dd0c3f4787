#include "rt/render/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

#include "rt/core/Str.h"

namespace rt::render {

namespace {

// One font map and one context for the whole program: 72 dpi (a font size
// in points is a size in pixels), grey antialiasing and no hinting, so text
// metrics and pixels do not depend on the machine's font settings.
PangoContext* sharedContext() {
    static PangoContext* ctx = [] {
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

TextLayout::TextLayout() : layout_(pango_layout_new(sharedContext())) {
    pango_layout_set_wrap(L(layout_), PANGO_WRAP_WORD_CHAR);
}

TextLayout::~TextLayout() { g_object_unref(L(layout_)); }

void TextLayout::setRuns(const std::vector<TextRun>& runs) {
    forgetLines();
    std::string markup = runsToPangoMarkup(runs);
    GError* err = nullptr;
    PangoAttrList* attrs = nullptr;
    char* text = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &text, nullptr, &err)) {
        pango_layout_set_text(L(layout_), text, -1);
        pango_layout_set_attributes(L(layout_), attrs);
        pango_attr_list_unref(attrs);
        g_free(text);
    } else {
        // Cannot happen with escaped text; show it plainly rather than fail.
        if (err) g_error_free(err);
        std::string plain;
        for (const auto& r : runs) plain += r.text;
        pango_layout_set_attributes(L(layout_), nullptr);
        pango_layout_set_text(L(layout_), escapeText(plain).c_str(), -1);
    }
}

void TextLayout::setDefaultStyle(const TextStyle& s) {
    forgetLines();
    PangoFontDescription* d = describe(s);
    pango_layout_set_font_description(L(layout_), d);
    pango_font_description_free(d);
}

void TextLayout::setWrapWidth(double width) {
    forgetLines();
    wrap_ = width >= 0;
    pango_layout_set_width(L(layout_), wrap_ ? static_cast<int>(std::lround(std::max(1.0, width) * PANGO_SCALE)) : -1);
    setAlign(align_);
}

void TextLayout::setBoxWidth(double width) { boxWidth_ = width; }

void TextLayout::setAlign(TextAlign a) {
    forgetLines();
    align_ = a;
    PangoAlignment pa = PANGO_ALIGN_LEFT;
    if (wrap_) {
        if (a == TextAlign::Center) pa = PANGO_ALIGN_CENTER;
        if (a == TextAlign::Right) pa = PANGO_ALIGN_RIGHT;
    }
    pango_layout_set_alignment(L(layout_), pa);
    pango_layout_set_justify(L(layout_), wrap_ && a == TextAlign::Justify);
}

void TextLayout::setLeading(double leading) {
    forgetLines();
    pango_layout_set_spacing(L(layout_), static_cast<int>(std::lround(leading * PANGO_SCALE)));
}

void TextLayout::setIndent(double indent) {
    forgetLines();
    pango_layout_set_indent(L(layout_), static_cast<int>(std::lround(indent * PANGO_SCALE)));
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
    PangoLayoutIter* it = pango_layout_get_iter(L(layout_));
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        lines_.push_back({static_cast<double>(logical.x) / PANGO_SCALE, static_cast<double>(logical.y) / PANGO_SCALE,
                          static_cast<double>(logical.width) / PANGO_SCALE,
                          static_cast<double>(logical.height) / PANGO_SCALE,
                          static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE,
                          line ? line->start_index : 0});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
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
    PangoRectangle logical;
    pango_layout_get_extents(L(layout_), nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

int TextLayout::lineCount() const { return pango_layout_get_line_count(L(layout_)); }

int TextLayout::unknownGlyphs() const { return pango_layout_get_unknown_glyphs_count(L(layout_)); }

Rectangle TextLayout::caretRect(int byteIndex) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(L(layout_), byteIndex, &strong, nullptr);
    double x = static_cast<double>(strong.x) / PANGO_SCALE;
    if (!wrap_) {
        int lineNo = 0, xpos = 0;
        pango_layout_index_to_line_x(L(layout_), byteIndex, FALSE, &lineNo, &xpos);
        auto ls = lines();
        if (lineNo >= 0 && lineNo < static_cast<int>(ls.size())) x += ls[lineNo].x;
    }
    return {x, static_cast<double>(strong.y) / PANGO_SCALE, 1, static_cast<double>(strong.height) / PANGO_SCALE};
}

void TextLayout::drawOn(_cairo* cr, double x, double y) const {
    if (wrap_) {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, L(layout_));
        return;
    }
    const auto& ls = pangoLines();
    GSList* line = pango_layout_get_lines_readonly(L(layout_));
    for (size_t i = 0; i < ls.size() && line; ++i, line = line->next) {
        cairo_move_to(cr, x + ls[i].x + lineOffset(ls[i].width), y + ls[i].baseline);
        pango_cairo_show_layout_line(cr, static_cast<PangoLayoutLine*>(line->data));
    }
}

}  // namespace rt::render
