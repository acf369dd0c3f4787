#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "rt/core/Error.h"
#include "rt/core/Handler.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"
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
    ASSERT_TRUE(tw::peers::haveProgram("node")) << "node missing (scripts/setup.sh installs it)";
    std::string script = "const lines=require('fs').readFileSync(0,'utf8').split('\\n').filter(l=>l.length);"
                         "for(const l of lines){try{console.log(JSON.stringify(JSON.parse(JSON.parse(l))));}"
                         "catch(e){console.log('ERR '+l+' '+e.message);}}";
    std::string input;
    for (const auto& t : kValidJson) input += rt::json::stringify(rt::Value(t)) + "\n";
    auto r = tw::peers::runProcess({"node", "-e", script}, input);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> expected;
    size_t start = 0;
    for (size_t nl; (nl = r.out.find('\n', start)) != std::string::npos; start = nl + 1)
        expected.push_back(r.out.substr(start, nl - start));
    ASSERT_EQ(expected.size(), kValidJson.size());
    for (size_t i = 0; i < kValidJson.size(); ++i)
        EXPECT_EQ(rt::json::stringify(rt::json::parse(kValidJson[i])), expected[i]) << kValidJson[i];
}

TEST(Json, KeepsKeyOrderAndTypes) {
    rt::Value v = rt::json::parse(R"({"z":1,"a":"01234","m":[true,null,2.5]})");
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
    EXPECT_NO_THROW(rt::json::parse(okDeep));
    struct Case {
        const char* what;
        std::string text;
        const char* mentions;
    };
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
        {"huge exponent", "1e999999", "number overflow"},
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
    small.maxBytes = 10;
    EXPECT_THROW(rt::json::parse(R"({"a":"0123456789"})", small), rt::JSONError);
}

TEST(Json, StringifyEdgeCases) {
    rt::Value obj = rt::Value::object({{"u", rt::Value()},
                                       {"f", rt::Handler::fn([] {})},
                                       {"n", 0.0 / 0.0},
                                       {"d", rt::Value(rt::Date::make(1767225600123.0))},
                                       {"b", rt::Value(rt::ByteArray::make())},
                                       {"a", rt::Value::array({rt::Value(), rt::Handler::fn([] {}), 1.0 / 0.0})}});
    EXPECT_EQ(rt::json::stringify(obj), R"({"n":null,"d":"2026-01-01T00:00:00.123Z","b":{},"a":[null,null,null]})");
    EXPECT_EQ(rt::json::stringify(rt::Value()), "");
    // Dates past the valid range (from a save or a server) are invalid: null.
    EXPECT_EQ(rt::json::stringify(rt::Value::array({rt::Value(rt::Date::make(8.64e15 + 1)), rt::Value(rt::Date::make(-1.6e199))})),
              R"([null,null])");
    EXPECT_EQ(rt::json::stringify("a\x1f"), "\"a\\u001f\"");
    rt::Value cyc = rt::Value::array();
    cyc.push(cyc);
    EXPECT_THROW(rt::json::stringify(cyc), rt::TypeError);
    cyc.asArray()->clear();
    // The same object twice (no cycle) is fine.
    rt::Value shared = rt::Value::object({{"k", 1}});
    EXPECT_EQ(rt::json::stringify(rt::Value::array({shared, shared})), R"([{"k":1},{"k":1}])");
}

TEST(Xml, LayoutElementsAttributesAndEntities) {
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
    EXPECT_EQ(label->attributes[0].first, "text");
    EXPECT_EQ(label->attributes[1].first, "y");
    EXPECT_EQ(label->attributes[2].first, "x");
    EXPECT_EQ(*label->attribute("text"), "<br>攻击 & 防御 中中");
    EXPECT_EQ(*label->attribute("toolTip"), "a\"b'c");
    EXPECT_EQ(label->attribute("missing"), nullptr);
    auto render = root->children[2]->child("Box");
    ASSERT_TRUE(render);
    EXPECT_EQ(*render->attribute("name"), "render");
    EXPECT_EQ(render->children[0]->name, "Label");
    EXPECT_EQ(root->children[3]->text, "raw <text>");
    EXPECT_TRUE(root->children[0]->text.empty());
}

TEST(Xml, MalformedTextIsRefused) {
    const char* bad[] = {"", "just text", "<View>", "<View></Box>", "<View a=\"1\" a=\"2\"/>", "<View a=1/>",
                         "<A/><B/>"};
    for (const char* t : bad) {
        try {
            rt::parseXml(t);
            ADD_FAILURE() << t;
        } catch (const rt::XMLError& e) {
            EXPECT_NE(std::string(e.what()).find("#1090"), std::string::npos) << e.what();
        }
    }
    // An entity XML does not define stays as written.
    EXPECT_EQ(*rt::parseXml("<L t=\"&bogus;\"/>")->attribute("t"), "&bogus;");
}

TEST(Xml, NestingIsBounded) {
    auto nested = [](int depth) {
        std::string t;
        for (int i = 0; i < depth; ++i) t += "<a>";
        for (int i = 0; i < depth; ++i) t += "</a>";
        return t;
    };
    // The bound itself is fine; 20,000 levels used to overflow the stack.
    rt::XmlElementPtr e = rt::parseXml(nested(rt::kMaxXmlDepth));
    int depth = 1;
    while (!e->children.empty()) {
        e = e->children[0];
        ++depth;
    }
    EXPECT_EQ(depth, rt::kMaxXmlDepth);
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
