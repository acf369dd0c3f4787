// Text formats and the HTML subset of text fields.
#include <cctype>
#include <cmath>

#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/display/TextField.h"

namespace rt {

TextFormat::TextFormat(std::optional<std::string> font_, std::optional<double> size_, std::optional<uint32_t> color_,
                       std::optional<bool> bold_, std::optional<bool> italic_, std::optional<bool> underline_,
                       std::optional<std::string> align_, std::optional<double> leading_)
    : font(std::move(font_)), size(size_), color(color_), bold(bold_), italic(italic_), underline(underline_),
      align(std::move(align_)), leading(leading_) {}

// Presence decides, not the value: an attribute set in o replaces this one even when it holds
// false, 0 or empty text, and an unset one changes nothing. Merging {bold: false} into {bold:
// true, size: 12} gives {bold: false, size: 12}. A new attribute must be added here, in operator==
// and in classProperties.
void TextFormat::mergeFrom(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.indent) indent = o.indent;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
    if (o.leftMargin) leftMargin = o.leftMargin;
    if (o.rightMargin) rightMargin = o.rightMargin;
    if (o.url) url = o.url;
    if (o.target) target = o.target;
}

// An unset attribute equals only another unset one, so a missing bold differs from bold set to
// false. parseHtmlText joins neighbouring text by this test, and an attribute left out here would
// let differently formatted text run together.
bool TextFormat::operator==(const TextFormat& o) const {
    return font == o.font && size == o.size && color == o.color && bold == o.bold && italic == o.italic &&
           underline == o.underline && align == o.align && leading == o.leading && indent == o.indent &&
           letterSpacing == o.letterSpacing && leftMargin == o.leftMargin && rightMargin == o.rightMargin &&
           url == o.url && target == o.target;
}

TextFormat defaultFieldFormat() {
    TextFormat f("Times New Roman", 12.0, 0u, false, false, false, std::string(TextFormatAlign::LEFT), 0.0);
    f.indent = 0.0;
    f.letterSpacing = 0.0;
    f.leftMargin = 0.0;
    f.rightMargin = 0.0;
    f.url = std::string();
    f.target = std::string();
    return f;
}

namespace {

template <class T>
Value optValue(const std::optional<T>& o) {
    return o ? Value(*o) : Value(Null{});
}

// Builds a get and set pair around a pointer to member, so one function serves attributes of
// different types. The downcast from PropertyHost is unchecked, which means these definitions may
// be used on TextFormat objects only.
template <class T, class Conv>
PropertyDef optField(std::optional<T> TextFormat::*field, Conv conv) {
    PropertyDef d;
    d.type = PropertyType::Any;
    d.get = [field](const PropertyHost& h) { return optValue(static_cast<const TextFormat&>(h).*field); };
    d.set = [field, conv](PropertyHost& h, const Value& v) {
        auto& f = static_cast<TextFormat&>(h).*field;
        // Clearing comes before conversion, so a nullish value unsets the attribute instead of
        // being turned into a number, flag or text. optValue shows the unset state as null again.
        if (v.isNullish())
            f.reset();
        else
            f = conv(v);
    };
    return d;
}

double toNum(const Value& v) { return v.toNumber(); }
uint32_t toColor(const Value& v) { return v.toUint32(); }
bool toBool(const Value& v) { return v.toBoolean(); }
std::string toStr(const Value& v) { return v.toString(); }

}  // namespace

const PropertyTable& TextFormat::classProperties() {
    static const PropertyTable t = [] {
        PropertyTable p;
        p.add("font", optField(&TextFormat::font, toStr))
            .add("size", optField(&TextFormat::size, toNum))
            .add("color", optField(&TextFormat::color, toColor))
            .add("bold", optField(&TextFormat::bold, toBool))
            .add("italic", optField(&TextFormat::italic, toBool))
            .add("underline", optField(&TextFormat::underline, toBool))
            .add("align", optField(&TextFormat::align, toStr))
            .add("leading", optField(&TextFormat::leading, toNum))
            .add("indent", optField(&TextFormat::indent, toNum))
            .add("letterSpacing", optField(&TextFormat::letterSpacing, toNum))
            .add("leftMargin", optField(&TextFormat::leftMargin, toNum))
            .add("rightMargin", optField(&TextFormat::rightMargin, toNum))
            .add("url", optField(&TextFormat::url, toStr))
            .add("target", optField(&TextFormat::target, toStr));
        return p;
    }();
    return t;
}

// ---------------------------------------------------------------------------
// HTML subset

namespace {

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;  // names lower case
    // Takes the first of duplicate attributes. The result is empty both for a missing attribute
    // and for an empty value; has() tells the two apart.
    std::string attr(const char* n) const {
        for (auto& a : attrs)
            if (a.first == n) return a.second;
        return {};
    }
    bool has(const char* n) const {
        for (auto& a : attrs)
            if (a.first == n) return true;
        return false;
    }
};

// Parses the inside of <...>; false when it is not a tag.
bool parseTag(std::string_view in, Tag& tag) {
    size_t i = 0;
    if (i < in.size() && in[i] == '/') {
        tag.closing = true;
        ++i;
    }
    // The first character must be a letter, so a digit or a space after the bracket makes it plain
    // text. The caller drops its Tag after false, since closing may already be set.
    if (i >= in.size() || !std::isalpha(static_cast<unsigned char>(in[i]))) return false;
    while (i < in.size() && std::isalnum(static_cast<unsigned char>(in[i])))
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(in[i++])));
    // Each round reads one attribute and moves forward by at least one byte: a stray = gives an
    // empty name but is itself consumed below.
    while (i < in.size()) {
        while (i < in.size() && (std::isspace(static_cast<unsigned char>(in[i])) || in[i] == '/')) ++i;
        if (i >= in.size()) break;
        std::string name;
        while (i < in.size() && !std::isspace(static_cast<unsigned char>(in[i])) && in[i] != '=' && in[i] != '/')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(in[i++])));
        while (i < in.size() && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
        std::string value;
        if (i < in.size() && in[i] == '=') {
            ++i;
            while (i < in.size() && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
            if (i < in.size() && (in[i] == '"' || in[i] == '\'')) {
                char q = in[i++];
                size_t end = in.find(q, i);
                if (end == std::string_view::npos) end = in.size();
                value = std::string(in.substr(i, end - i));
                i = end < in.size() ? end + 1 : end;
            } else {
                while (i < in.size() && !std::isspace(static_cast<unsigned char>(in[i]))) value += in[i++];
            }
        }
        if (!name.empty()) tag.attrs.emplace_back(name, value);
    }
    return true;
}

// "#rrggbb", "0xrrggbb" or a number.
std::optional<uint32_t> parseColor(const std::string& s) {
    std::string t = s;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    size_t p = 0;
    while (p < t.size() && std::isspace(static_cast<unsigned char>(t[p]))) ++p;
    t = t.substr(p);
    if (t.empty()) return std::nullopt;
    // Rewriting # as 0x leaves one hexadecimal form to parse: #ff8000 becomes 0xff8000, which is
    // 16744448.
    if (t[0] == '#') t = "0x" + t.substr(1);
    double n = stringToNumber(t);
    if (std::isnan(n)) return std::nullopt;
    // The mask keeps the low 24 bits, so 0xff112233 gives 0x112233.
    return static_cast<uint32_t>(toUint32(n)) & 0xFFFFFF;
}

// Expects i at the ampersand. On success it appends the character as UTF-8 and moves i past the
// semicolon; on false both out and i are unchanged, so the caller can write the ampersand as text.
bool decodeEntity(std::string_view s, size_t& i, std::string& out) {
    size_t semi = s.find(';', i);
    // A semicolon more than ten bytes away is taken as unrelated text. The highest code point,
    // written #x10FFFF after the ampersand, has it nine bytes on.
    if (semi == std::string_view::npos || semi - i > 10) return false;
    std::string_view name = s.substr(i + 1, semi - i - 1);
    char32_t cp = 0;
    if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "amp") cp = '&';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name == "nbsp") cp = 0xA0;
    else if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        uint32_t v = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            v = v * (hex ? 16 : 10) + d;
            // Testing after each digit also keeps v from overflowing, since it is at most 0x10FFFF
            // before the next multiplication. For #x41 v goes to 4, then 4 * 16 + 1 = 65, the
            // letter A.
            if (v > 0x10FFFF) return false;
        }
        if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
        cp = v;
    } else {
        return false;
    }
    utf8Append(out, cp);
    i = semi + 1;
    return true;
}

}  // namespace

std::vector<TextSpan> parseHtmlText(const std::string& html, const TextFormat& base, bool condenseWhite) {
    // Each frame holds the complete format in force inside its tag, so closing a tag only has to
    // drop frames to restore the outer format.
    struct Frame {
        std::string tag;
        TextFormat fmt;
    };
    // The bottom frame carries base and an empty name that no parsed tag can have. It is never
    // removed, so stack.back() is valid throughout.
    std::vector<Frame> stack{{"", base}};
    std::vector<TextSpan> spans;
    // Set by a closing p and turned into a newline only when more text follows, so a paragraph at
    // the end leaves no trailing newline.
    bool breakPending = false;
    // True while the last thing written was a condensed space. It outlives tags other than br, so
    // white space on both sides of a bold tag still gives one space.
    bool lastSpace = false;

    auto lastChar = [&]() -> char { return spans.empty() || spans.back().text.empty() ? '\0' : spans.back().text.back(); };
    auto append = [&](const std::string& s) {
        if (s.empty()) return;
        if (breakPending) {
            breakPending = false;
            // The held-back newline joins the previous span and so takes the format of the text
            // before it.
            if (!spans.empty() && lastChar() != '\n') spans.back().text += '\n';
        }
        const TextFormat& f = stack.back().fmt;
        if (!spans.empty() && spans.back().format == f)
            spans.back().text += s;
        else
            spans.push_back({s, f});
    };
    auto push = [&](const std::string& tag, const TextFormat& f) { stack.push_back({tag, f}); };

    size_t i = 0, n = html.size();
    while (i < n) {
        char c = html[i];
        if (c == '<') {
            size_t close = html.find('>', i + 1);
            Tag tag;
            if (close == std::string::npos ||
                !parseTag(std::string_view(html).substr(i + 1, close - i - 1), tag)) {
                // A bracket that opens no tag is text. Only this byte is consumed, so what follows
                // is scanned afresh for tags and entities.
                append("<");
                ++i;
                continue;
            }
            i = close + 1;
            if (tag.closing) {
                if (tag.name == "p") breakPending = true;
                // Finds the innermost open tag of this name and drops it with everything above it:
                // closing b while an i inside it is still open also ends the italics. Without a
                // match no frame is dropped, and the loop stops above frame 0.
                for (size_t k = stack.size(); k-- > 1;)
                    if (stack[k].tag == tag.name) {
                        stack.resize(k);
                        break;
                    }
                continue;
            }
            TextFormat f = stack.back().fmt;
            if (tag.name == "br") {
                // Dropping the pending break first lets a br right after a closed paragraph give
                // one newline instead of two.
                breakPending = false;
                append("\n");
                lastSpace = false;
            } else if (tag.name == "p") {
                breakPending = false;
                // Runs before the push, so the newline takes the enclosing format and not the new
                // paragraph's. Text already ending in a newline gets no second one.
                if (!spans.empty() && lastChar() != '\n') append("\n");
                if (tag.has("align")) f.align = toLowerAscii(tag.attr("align"));
                push("p", f);
            } else if (tag.name == "font") {
                if (tag.has("color"))
                    if (auto col = parseColor(tag.attr("color"))) f.color = *col;
                if (tag.has("size")) {
                    std::string sz = tag.attr("size");
                    double v = stringToNumber(sz);
                    if (!std::isnan(v)) {
                        // A sign makes the size relative to the one in force: +2 on 12 gives 14
                        // and -2 gives 10, while 20 is taken as it is. An unset size counts as 12.
                        if (!sz.empty() && (sz[0] == '+' || sz[0] == '-'))
                            f.size = f.size.value_or(12) + v;
                        else
                            f.size = v;
                    }
                }
                if (tag.has("face") && !tag.attr("face").empty()) f.font = tag.attr("face");
                if (tag.has("letterspacing")) {
                    double v = stringToNumber(tag.attr("letterspacing"));
                    if (!std::isnan(v)) f.letterSpacing = v;
                }
                push("font", f);
            } else if (tag.name == "b") {
                f.bold = true;
                push("b", f);
            } else if (tag.name == "i") {
                f.italic = true;
                push("i", f);
            } else if (tag.name == "u") {
                f.underline = true;
                push("u", f);
            } else if (tag.name == "textformat") {
                // Missing or non-numeric attributes keep the inherited value. The names passed in
                // must be lower case, since parseTag lowers the ones it stores.
                auto num = [&](const char* a, std::optional<double>& field) {
                    if (!tag.has(a)) return;
                    double v = stringToNumber(tag.attr(a));
                    if (!std::isnan(v)) field = v;
                };
                num("leading", f.leading);
                num("indent", f.indent);
                num("leftmargin", f.leftMargin);
                num("rightmargin", f.rightMargin);
                push("textformat", f);
            } else if (tag.name == "a" || tag.name == "span" || tag.name == "li") {
                // span and li change no format; they get a frame so that their closing tags have
                // one to match.
                if (tag.name == "a" && tag.has("href")) f.url = tag.attr("href");
                push(tag.name, f);
            }
            // Any other tag is dropped; its text stays.
            continue;
        }
        if (c == '&') {
            std::string ent;
            if (decodeEntity(html, i, ent)) {
                append(ent);
                lastSpace = false;
                continue;
            }
            append("&");
            ++i;
            lastSpace = false;
            continue;
        }
        // A whole run becomes one space: a, two spaces, a newline and b give a, one space and b.
        if (condenseWhite && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (!lastSpace) append(" ");
            lastSpace = true;
            ++i;
            continue;
        }
        lastSpace = false;
        // Reached only without condenseWhite. A lone carriage return and a carriage return with
        // line feed both become one newline.
        if (c == '\r') {
            append("\n");
            i += (i + 1 < n && html[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        // Copy a run of ordinary bytes at once.
        size_t j = i;
        // The byte at i is none of the stop bytes, so the run is never empty and the outer loop
        // advances.
        while (j < n && html[j] != '<' && html[j] != '&' && html[j] != '\r' &&
               !(condenseWhite && (html[j] == ' ' || html[j] == '\t' || html[j] == '\n')))
            ++j;
        append(html.substr(i, j - i));
        i = j;
    }
    return spans;
}

}  // namespace rt
