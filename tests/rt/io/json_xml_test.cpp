/*
 * Checks JSON parsing and writing and XML parsing, partly against node and partly against fixed
 * results. The node tests send all their texts in one run, one per line on standard input, and
 * pair answer line k with text k, so every text has to be encoded to fit on a single line.
 * jsonCanon and the script in ParsesAsNodeDoes write a value in the same notation, which lets the
 * two parsers be compared as strings. The remaining tests pin refusals with their messages, the
 * nesting bounds and the writer's special cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Process.h"
#include "rt/core/Error.h"
#include "rt/core/Handler.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"
#include "rt/core/Number.h"
#include "rt/io/Json.h"
#include "rt/io/Xml.h"

namespace {

// Texts whose parse-then-stringify result is checked against node's
// JSON.parse/JSON.stringify.
const std::vector<std::string> kValidJson = {
    R"({"data":"{\"a\":1}","d":"0123456789abcdef0123456789abcdef","code":0})",
    R"({"z":1,"a":2,"m":{"y":[1,2,{"x":null}],"b":true}})",
    R"({"a":1,"b":2,"a":3})",
    R"([1, -0, 0.1, 1e21, 1e-7, 123456789012345680000, -1.5E+3, 9007199254740993])",
    R"("中文 \u4e2d \ud83d\ude00 \" \\ \/ \b\f\n\r\t \u0001")",
    R"(  true  )",
    R"(null)",
    R"([])",
    R"({})",
    R"({"":"empty key","k":""})",
    std::string(20, '[') + "1" + std::string(20, ']'),
};

TEST(Json, AgreesWithNode) {
    // A missing node fails the test here; it is not skipped.
    ASSERT_TRUE(tw::peers::haveProgram("node")) << "node missing (scripts/setup.sh installs it)";
    // Each input line is a JSON string holding a JSON text, so the script parses twice: the inner
    // call unwraps the line, the outer one reads the text itself.
    std::string script = "const lines=require('fs').readFileSync(0,'utf8').split('\\n').filter(l=>l.length);"
                         "for(const l of lines){try{console.log(JSON.stringify(JSON.parse(JSON.parse(l))));}"
                         "catch(e){console.log('ERR '+l+' '+e.message);}}";
    std::string input;
    // Stringifying the text as a string escapes its quotes and any line break, which keeps it to
    // one line.
    for (const auto& t : kValidJson) input += rt::json::stringify(rt::Value(t)) + "\n";
    const auto node = tw::peers::nodeLines(script, input);
    ASSERT_TRUE(node.ok) << node.lines[0];
    const std::vector<std::string>& expected = node.lines;
    // The script drops blank lines and answers once for each line left, so a differing count would
    // mean the pairs below no longer match.
    ASSERT_EQ(expected.size(), kValidJson.size());
    // For {"a":1,"b":2,"a":3} both sides must give {"a":3,"b":2}: the later value wins, but the
    // key keeps its first place.
    for (size_t i = 0; i < kValidJson.size(); ++i)
        EXPECT_EQ(rt::json::stringify(rt::json::parse(kValidJson[i])), expected[i]) << kValidJson[i];
}

TEST(Json, KeepsKeyOrderAndTypes) {
    rt::Value v = rt::json::parse(R"({"z":1,"a":"01234","m":[true,null,2.5]})");
    // The keys stay in the order of the text, not sorted; the "a" value of digits must also stay a
    // string, or its leading zero would be lost.
    EXPECT_EQ(v.asObject()->keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_TRUE(v["a"].isString());
    EXPECT_EQ(v["a"].asString(), "01234");
    EXPECT_TRUE(v["m"][0].isBool());
    EXPECT_TRUE(v["m"][1].isNull());
    EXPECT_EQ(v["m"][2].toNumber(), 2.5);
}

TEST(Json, BadInputsAreRefusedWithAClearMessage) {
    std::string deep(65, '[');
    deep += std::string(65, ']');
    std::string okDeep(64, '[');
    okDeep += std::string(64, ']');
    // 64 levels are still accepted, so the 65-level case below is refused for its depth and not
    // for brackets as such.
    EXPECT_NO_THROW(rt::json::parse(okDeep));
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
    // Each text is paired with a fragment its message must contain, so a refusal for the wrong
    // reason fails too. The NUL case passes its length, 7, because a plain literal would end at
    // the NUL and test the truncated "[1," instead.
    const std::vector<Case> cases = {
        {"empty", "", "unexpected end of input"},
        {"blank", "   ", "unexpected end of input"},
        {"truncated object", R"({"a":1)", "unexpected end of input"},
        {"truncated string", R"(["abc)", "missing closing quote"},
        {"trailing comma", "[1,2,]", "syntax error"},
        {"single quotes", "{'a':1}", "syntax error"},
        {"unquoted key", "{a:1}", "syntax error"},
        {"trailing garbage", R"({"a":1} x)", "syntax error"},
        {"two values", "1 2", "syntax error"},
        {"NaN literal", "NaN", "syntax error"},
        {"Infinity", "[Infinity]", "syntax error"},
        {"leading zero", "01", "syntax error"},
        {"hex number", "0x10", "syntax error"},
        {"bad escape", R"("\x41")", "invalid string"},
        {"short unicode escape", R"("\u12")", "invalid string"},
        {"lone high surrogate", R"("\ud800")", "surrogate"},
        {"raw control character", "\"a\nb\"", "control character"},
        {"invalid UTF-8", "\"\xff\xfe\"", "invalid string"},
        {"NUL inside", std::string("[1,\0 2]", 7), "syntax error"},
        {"comment", "[1 /* no */]", "syntax error"},
        {"nested deeper than 64", deep, "deeper than 64"},
        {"lone low surrogate", R"("\udc00")", "surrogate"},
        {"byte-order mark", "\xEF\xBB\xBF{}", "syntax error"},
        {"cut after a key", R"({"a")", "unexpected end of input"},
        {"overlong UTF-8", "\"\xC0\x80\"", "invalid string"},
    };
    for (const auto& c : cases) {
        try {
            rt::json::parse(c.text);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const rt::JSONError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
            EXPECT_STREQ(e.name(), "SyntaxError");
        }
    }
    rt::json::Limits small;
    // The text below is valid JSON of 18 bytes, so only the size limit can refuse it.
    small.maxBytes = 10;
    EXPECT_THROW(rt::json::parse(R"({"a":"0123456789"})", small), rt::JSONError);
    // The message says where: the byte (from 0) at which reading stopped.
    try {
        // Counting from 0, the comma is byte 6 and the brace that cannot follow it is byte 7.
        rt::json::parse(R"({"a":1,})");
        ADD_FAILURE() << "accepted";
    } catch (const rt::JSONError& e) {
        EXPECT_NE(std::string(e.what()).find("(byte 7)"), std::string::npos) << e.what();
    }
}

// A canonical text of a parsed value that node can write the same way:
// numbers as ECMAScript writes them (with -0 and the infinities), text as
// the hexadecimal of its UTF-8 bytes, keys in their order.
std::string jsonHex(const std::string& s) {
    std::string out;
    // Two digits and the closing NUL fit. The loop reads unsigned char because a negative char
    // would be widened and print as ffffffe4 instead of e4.
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// The prefixes keep types apart: the number 1 becomes n:1 and the string "1" becomes s:31. Plain
// stringify would not do for this comparison, since it writes -0 as 0 and an infinity as null.
std::string jsonCanon(const rt::Value& v) {
    if (v.isNull()) return "null";
    if (v.isBool()) return v.asBool() ? "true" : "false";
    if (v.isNumber()) {
        const double d = v.asNumber();
        // -0 == 0 holds in C++, so only the sign bit tells the two apart.
        return "n:" + std::string(d == 0 && std::signbit(d) ? "-0" : rt::numberToString(d));
    }
    if (v.isString()) return "s:" + jsonHex(v.asString());
    std::string out;
    if (v.isArray()) {
        out = "[";
        for (size_t i = 0; i < v.length(); ++i) out += (i ? "," : "") + jsonCanon(v[i]);
        return out + "]";
    }
    // Whatever is left is taken for an object, which holds for parsed JSON but not for values such
    // as undefined.
    out = "{";
    bool first = true;
    // Entries are written in stored order, while node's Object.keys puts integer-like keys first
    // wherever they stand in the text. A new case with a key such as "10" after other keys has to
    // allow for that.
    for (const auto& [k, e] : v.asObject()->entries()) {
        out += (first ? "" : ",") + jsonHex(k) + ":" + jsonCanon(e);
        first = false;
    }
    return out + "}";
}

// The parser against node's JSON.parse, text by text: the same value
// (numbers past the double range are ±Infinity, below it ±0), or refused by
// both. The few texts node takes and this parser refuses are marked with
// the reason: text that is no UTF-8 (node reads such bytes as U+FFFD
// first), half a surrogate pair (UTF-8 text cannot hold it), nesting past
// the limit.
TEST(Json, ParsesAsNodeDoes) {
    ASSERT_TRUE(tw::peers::haveProgram("node")) << "node missing (scripts/setup.sh installs it)";
    // With refusedHere left null, both parsers must give the same result, be it a value or a
    // refusal. With a reason set, node must accept the text and this parser must refuse it.
    struct Case {
        std::string text;
        const char* refusedHere = nullptr;  // why node's reading is not followed
    };
    const std::string deep64 = std::string(64, '[') + std::string(64, ']');
    const std::string deep65 = std::string(65, '[') + std::string(65, ']');
    // Many numbers sit on a rounding edge: 1.7976931348623158e308 still rounds to the largest
    // double and ...159e308 to Infinity, while 2.4703282292062327e-324 falls to 0 and ...328e-324
    // rises to the smallest double. The one ending in 1e700 is 1e-401 times 1e700, so 1e299,
    // although its digits alone would underflow. Literals like "\xc2\xa0" "1" are split because a
    // hex escape would otherwise swallow the 1.
    const std::vector<Case> cases = {
        // numbers
        {"1e400"}, {"-1e400"}, {"1E+400"}, {"[1e400,-1e400,1e-400,-1e-400]"}, {R"({"diamond":1e400,"state":0})"},
        {"1e999999999999999999999999"}, {"-0.0000000001e99999999999999999999"}, {"0e99999999999999999999"},
        {"123456789e-99999999999999999999"}, {"1.7976931348623157e308"}, {"1.7976931348623158e308"},
        {"1.7976931348623159e308"}, {"2.4703282292062328e-324"}, {"2.4703282292062327e-324"}, {"5e-324"},
        {"3e-324"}, {"-0"}, {"-0.0"}, {"0"}, {"9007199254740993"}, {"123456789012345678901234567890"},
        {"0.1"}, {"1.5e-7"}, {"-12.5E+2"}, {"1e21"}, {"4294967301"}, {"2147483648"},
        {"0." + std::string(400, '0') + "1"}, {"1" + std::string(400, '0')}, {"1" + std::string(400, '0') + ".5"},
        {"-0." + std::string(330, '0') + "1"}, {"0." + std::string(400, '0') + "1e700"},
        // text
        {R"("")"}, {R"("\u0000")"}, {R"("\ud83d\ude00")"}, {R"("\uD83D\uDE00")"}, {R"("\u00e9\u4E2D")"},
        {"\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\""}, {R"("\/\"\\\b\f\n\r\t")"}, {R"("a\u0041")"},
        {"\"\xef\xbf\xbf\xf4\x8f\xbf\xbf\""},
        // structure
        {" \t\r\n[1]\n "}, {R"({"a":1,"b":2,"a":3})"}, {R"({"":"","\u0061":1})"}, {"[true,false,null]"},
        {R"({"z":{"y":[{}, [], {"x":[null]}]}})"}, {deep64}, {"[ 1 , 2 ]"}, {R"({ "k" : "v" })"},
        // refused by both
        {""}, {" "}, {"[1,]"}, {R"({"a":1,})"}, {"{'a':1}"}, {"{a:1}"}, {"[1 2]"}, {"1 2"}, {"NaN"}, {"Infinity"},
        {"-Infinity"}, {"01"}, {"-01"}, {"1."}, {".5"}, {"+1"}, {"1e"}, {"1e+"}, {"-"}, {"0x10"}, {"1.e5"},
        {R"("\x41")"}, {R"("\u12")"}, {R"("\u12G4")"}, {R"("\u")"}, {"\"a\nb\""}, {"\"a\tb\""}, {"\"a\x01\""},
        {R"("abc)"}, {"[1,2"}, {R"({"a")"}, {R"({"a":})"}, {R"({"a" 1})"}, {"[1]]"}, {"tru"}, {"nul"}, {"True"},
        {R"("\')"}, {"[1,,2]"}, {"/* */1"}, {"1 // c"}, {"\xc2\xa0" "1"}, {"\xef\xbb\xbf" "1"}, {"\x0b" "1"},
        {"\x0c" "1"}, {std::string("[1,\0 2]", 7)}, {"\xff"}, {"{\"a\":1}}"}, {"[\"a\" \"b\"]"}, {"{1:2}"},
        // taken by node, refused here
        {R"("\ud800")", "half a surrogate pair"}, {R"("\udc00")", "half a surrogate pair"},
        {R"("\ud800\u0041")", "half a surrogate pair"}, {R"("\ude00\ud83d")", "half a surrogate pair"},
        {"\"\xff\"", "no UTF-8"}, {"\"\xc0\x80\"", "no UTF-8"}, {"\"\xed\xa0\x80\"", "no UTF-8"},
        {"\"\xf4\x90\x80\x80\"", "no UTF-8"}, {"\"\xe4\xb8\"", "no UTF-8"}, {"\"\x80\"", "no UTF-8"},
        {"\"\xf8\x88\x80\x80\x80\"", "no UTF-8"}, {deep65, "nested past the limit"},
    };
    std::string input;
    // Hex carries line breaks, NULs and broken UTF-8 to node unchanged on one line. The empty text
    // becomes an empty line, which the script must answer too: its slice(0,-1) drops only the
    // piece after the last line break.
    for (const auto& c : cases) input += jsonHex(c.text) + "\n";
    // canon must stay in step with jsonCanon, in its prefixes, separators and handling of -0; a
    // change to one alone makes equal values differ.
    const std::string script =
        "const hex=s=>Buffer.from(s,'utf8').toString('hex');"
        "const canon=v=>v===null?'null':typeof v==='boolean'?String(v):"
        "typeof v==='number'?'n:'+(Object.is(v,-0)?'-0':String(v)):typeof v==='string'?'s:'+hex(v):"
        "Array.isArray(v)?'['+v.map(canon).join(',')+']':"
        "'{'+Object.keys(v).map(k=>hex(k)+':'+canon(v[k])).join(',')+'}';"
        "for(const l of require('fs').readFileSync(0,'utf8').split('\\n').slice(0,-1)){"
        "const t=Buffer.from(l,'hex').toString('utf8');"
        "try{console.log(canon(JSON.parse(t)));}catch(e){console.log('refused');}}";
    const auto nodeOut = tw::peers::nodeLines(script, input);
    ASSERT_TRUE(nodeOut.ok) << nodeOut.lines[0];
    ASSERT_EQ(nodeOut.lines.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const auto& c = cases[k];
        const std::string& node = nodeOut.lines[k];
        std::string here;
        // Only JSONError counts as a refusal; another exception type escapes and fails the test.
        try {
            here = jsonCanon(rt::json::parse(c.text));
        } catch (const rt::JSONError&) {
            here = "refused";
        }
        // Some texts run to hundreds of digits, so failure messages show the first 80 bytes.
        const std::string shown = c.text.size() > 80 ? c.text.substr(0, 80) + "..." : c.text;
        if (c.refusedHere) {
            // Node's side is checked too, so a marked text that node also refuses fails here and
            // belongs in the list above.
            EXPECT_NE(node, "refused") << shown << ": node takes it";
            EXPECT_EQ(here, "refused") << shown << " (" << c.refusedHere << ")";
        } else {
            EXPECT_EQ(here, node) << shown;
        }
    }
}

TEST(Json, StringifyEdgeCases) {
    // The same value is treated differently by its place: undefined and a function vanish as
    // members, so "u" and "f" are missing from the result, but turn into null inside the array,
    // where dropping them would shift the later elements. NaN and infinity become null in both.
    rt::Value obj = rt::Value::object({{"u", rt::Value()},
                                       {"f", rt::Handler::fn([] {})},
                                       {"n", 0.0 / 0.0},
                                       {"d", rt::Value(rt::Date::make(1767225600123.0))},
                                       {"b", rt::Value(rt::ByteArray::make())},
                                       {"a", rt::Value::array({rt::Value(), rt::Handler::fn([] {}), 1.0 / 0.0})}});
    EXPECT_EQ(rt::json::stringify(obj), R"({"n":null,"d":"2026-01-01T00:00:00.123Z","b":{},"a":[null,null,null]})");
    // Undefined on its own has no JSON form and gives an empty string, not null.
    EXPECT_EQ(rt::json::stringify(rt::Value()), "");
    // Dates past the valid range (from a save or a server) are invalid: null.
    EXPECT_EQ(rt::json::stringify(rt::Value::array({rt::Value(rt::Date::make(8.64e15 + 1)), rt::Value(rt::Date::make(-1.6e199))})),
              R"([null,null])");
    EXPECT_EQ(rt::json::stringify("a\x1f"), "\"a\\u001f\"");
    rt::Value cyc = rt::Value::array();
    cyc.push(cyc);
    EXPECT_THROW(rt::json::stringify(cyc), rt::TypeError);
    // The array holds itself, so it is emptied after the check; otherwise the cycle would keep it
    // alive.
    cyc.asArray()->clear();
    // The same object twice (no cycle) is fine.
    rt::Value shared = rt::Value::object({{"k", 1}});
    // A cycle check that remembered every object met, and not just the enclosing ones, would
    // wrongly refuse this.
    EXPECT_EQ(rt::json::stringify(rt::Value::array({shared, shared})), R"([{"k":1},{"k":1}])");
}

TEST(Xml, LayoutElementsAttributesAndEntities) {
    // The comment and the indentation between elements must not show up as children: View has
    // four, Image, Label, List and Button.
    const char* layout = R"(<?xml version="1.0" encoding="utf-8"?>
<View width="640" height="960">
  <!-- a comment -->
  <Image skin="png.comp.bg" x="0" y="0" var="bg"/>
  <Label text="&lt;br&gt;攻击 &amp; 防御 &#x4e2d;&#20013;" y="322.5" x="10" toolTip="a&quot;b&apos;c"/>
  <List var="list" repeatY="5">
    <Box name="render"><Label name="title"/></Box>
  </List>
  <Button label="x"><![CDATA[raw <text>]]></Button>
</View>)";
    rt::XmlElementPtr root = rt::parseXml(layout);
    EXPECT_EQ(root->name, "View");
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->children[0]->name, "Image");
    EXPECT_EQ(root->children[1]->name, "Label");
    EXPECT_EQ(root->children[2]->name, "List");
    EXPECT_EQ(root->children[3]->name, "Button");
    const auto& label = root->children[1];
    ASSERT_EQ(label->attributes.size(), 4u);
    // Attributes keep the order of the text, here text, y, x, and are not sorted.
    EXPECT_EQ(label->attributes[0].first, "text");
    EXPECT_EQ(label->attributes[1].first, "y");
    EXPECT_EQ(label->attributes[2].first, "x");
    // &#x4e2d; and &#20013; are the same character in hexadecimal and decimal, hence 中 twice. The
    // decoded < and > stay text and open no element.
    EXPECT_EQ(*label->attribute("text"), "<br>攻击 & 防御 中中");
    EXPECT_EQ(*label->attribute("toolTip"), "a\"b'c");
    // attribute returns a pointer, null when the name is absent, which is why the checks above
    // dereference it.
    EXPECT_EQ(label->attribute("missing"), nullptr);
    auto render = root->children[2]->child("Box");
    ASSERT_TRUE(render);
    EXPECT_EQ(*render->attribute("name"), "render");
    EXPECT_EQ(render->children[0]->name, "Label");
    // CDATA is taken literally, so <text> inside it is no child element.
    EXPECT_EQ(root->children[3]->text, "raw <text>");
    EXPECT_TRUE(root->children[0]->text.empty());
}

TEST(Xml, MalformedTextIsRefused) {
    // In order: nothing at all, no element, an unclosed one, a mismatched end tag, a repeated
    // attribute, an unquoted value and a second root.
    const char* bad[] = {"", "just text", "<View>", "<View></Box>", "<View a=\"1\" a=\"2\"/>", "<View a=1/>",
                         "<A/><B/>"};
    for (const char* t : bad) {
        try {
            rt::parseXml(t);
            ADD_FAILURE() << t;
        } catch (const rt::XMLError& e) {
            // Every kind of malformed text must carry the same error number in its message.
            EXPECT_NE(std::string(e.what()).find("#1090"), std::string::npos) << e.what();
        }
    }
    // An entity XML does not define stays as written.
    EXPECT_EQ(*rt::parseXml("<L t=\"&bogus;\"/>")->attribute("t"), "&bogus;");
}

TEST(Xml, NestingIsBounded) {
    // nested(2) gives <a><a></a></a>: well formed at any depth, so a refusal can only come from
    // the bound.
    auto nested = [](int depth) {
        std::string t;
        for (int i = 0; i < depth; ++i) t += "<a>";
        for (int i = 0; i < depth; ++i) t += "</a>";
        return t;
    };
    // The bound itself is fine; 20,000 levels used to overflow the stack.
    rt::XmlElementPtr e = rt::parseXml(nested(rt::kMaxXmlDepth));
    // The root counts as level 1, so the walk down the first children ends at the bound itself,
    // which shows that no level was dropped.
    int depth = 1;
    while (!e->children.empty()) {
        e = e->children[0];
        ++depth;
    }
    EXPECT_EQ(depth, rt::kMaxXmlDepth);
    // One level past the bound catches an off-by-one in the check.
    for (int d : {rt::kMaxXmlDepth + 1, 20000}) {
        try {
            rt::parseXml(nested(d));
            ADD_FAILURE() << d;
        } catch (const rt::XMLError& ex) {
            EXPECT_NE(std::string(ex.what()).find("nested deeper"), std::string::npos) << ex.what();
        }
    }
}

}  // namespace
