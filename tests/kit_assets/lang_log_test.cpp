// The language manager's placeholders and the log console.
#include "AssetsFixture.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/LoaderManager.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"

using tw::App;
using tw::LogManager;
using tw::ResLoader;

TEST_F(AssetsFixture, GetLangFillsPlaceholdersInOnePass) {
    const auto& lang = *App::lang;
    struct Case {
        std::string code;
        rt::Args args;
        std::string out;
    } cases[] = {
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{0}{0}", {5}, "5{0}"},  // only the first occurrence
        {"x{1}", {1}, "x{1}"},    // no argument for 1
        {"获得【{0}】x{1}", {"木头", 3}, "获得【木头】x3"},
        {"{1}-{0}", {"a", "b", "surplus"}, "b-a"},
        {"{01}{0}", {7}, "{01}7"},
        {"{0}", {1.5}, "1.5"},
        // Text from an argument is never read as a placeholder.
        {"{0} and {1}", {"{1}", "x"}, "{1} and x"},
        {"{0}", {"{0}"}, "{0}"},
    };
    for (const Case& c : cases) EXPECT_EQ(lang.getLang(c.code, c.args), c.out) << c.code;
    EXPECT_EQ(lang.format("该功能需要主角{0}转后开放", 2), "该功能需要主角2转后开放");
}

// The game's one text formatter: App.lang when the services run, the same
// one-pass fill of the text without them (the copies it replaced filled
// every occurrence, re-read argument text, or left the text unfilled).
TEST_F(AssetsFixture, TheFormatterFillsTheSameWithAndWithoutTheLanguageService) {
    struct Case {
        std::string code;
        rt::Args args;
        std::string out;
    } cases[] = {
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{0}{0}", {5}, "5{0}"},
        {"x{1}", {1}, "x{1}"},
        {"{0} and {1}", {"{1}", "x"}, "{1} and x"},
        {"积分低于最低消费限制{0}分", {300}, "积分低于最低消费限制300分"},
        {"不攻击", {}, "不攻击"},
    };
    for (const Case& c : cases) EXPECT_EQ(tw::langText(c.code, c.args), c.out) << c.code;
    EXPECT_EQ(tw::langFormat("获得【{0}】x{1}", "木头", 3), "获得【木头】x3");
    auto lang = App::lang;
    App::lang.reset();
    for (const Case& c : cases) EXPECT_EQ(tw::langText(c.code, c.args), c.out) << "without the service: " << c.code;
    App::lang = lang;
    // Through the service its table counts.
    App::lang->setData(rt::Value::object({{"hi {0}", "你好{0}"}}));
    EXPECT_EQ(tw::langFormat("hi {0}", "!"), "你好!");
}

TEST_F(AssetsFixture, GetLangUsesNonEmptyTableEntries) {
    App::lang->setData(rt::Value::object({{"hi", "你好{0}"}, {"empty", ""}}));
    EXPECT_EQ(App::lang->getLang("hi", {"!"}), "你好!");
    EXPECT_EQ(App::lang->getLang("empty"), "empty");
    EXPECT_EQ(App::lang->getLang("other {0}", {1}), "other 1");
}

TEST_F(AssetsFixture, LogLinesAreColouredEscapedAndWithoutUrlQueries) {
    auto& log = *App::log;
    log.echo("ok");
    log.warn("load error:", "http://h.example/a.swf?token=abc#frag");
    log.error("<b>bold</b> & more");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0],
              "<p><font color='#c400'><b>[echo]</b></font> <font color='#EEEEEE'>ok</font></p>");
    EXPECT_NE(log.lines()[1].find("[warn]"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("ffff80"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("load error: http://h.example/a.swf</font>"), std::string::npos);
    EXPECT_EQ(log.lines()[1].find("token"), std::string::npos);
    EXPECT_EQ(log.lines()[2].find("<b>bold"), std::string::npos);
    EXPECT_EQ(LogManager::stripUrlQueries("see https://x.y/p?q=1 and ftp://z/w?k then ?keep"),
              "see https://x.y/p and ftp://z/w then ?keep");
}

TEST_F(AssetsFixture, LogStoreIsBoundedAndFiltersByWords) {
    auto& log = *App::log;
    for (int i = 0; i < 501; ++i) log.info("line", i);
    EXPECT_EQ(log.lines().size(), 501u);
    log.info("line", 501);  // the 502nd clears the store first
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("line 501"), std::string::npos);

    log.clear();
    log.warn("w1");
    log.info("i1");
    log.debug("about warnings");
    auto& filter = log.filterField();
    filter.setText("warn");
    log.onFilterFocusOut(*std::make_shared<rt::Event>("focusOut"));
    EXPECT_TRUE(log.isFilter(log.lines()[0]));
    EXPECT_FALSE(log.isFilter(log.lines()[1]));
    EXPECT_TRUE(log.isFilter(log.lines()[2]));
    filter.setText("nothing,");  // ends in an empty word: everything passes
    log.onFilterFocusOut(*std::make_shared<rt::Event>("focusOut"));
    EXPECT_TRUE(log.isFilter(log.lines()[1]));
    filter.setText("");
    log.onFilterFocusOut(*std::make_shared<rt::Event>("focusOut"));
    EXPECT_TRUE(log.filters().empty());
}

TEST_F(AssetsFixture, CtrlLShowsTheLinesCollectedWhileHidden) {
    App::init(nullptr, false);  // no main sprite: only the layers
    auto& log = *App::log;
    ASSERT_EQ(log.stage(), App::stage.get());
    log.warn("hidden line");
    EXPECT_FALSE(log.panelVisible());
    EXPECT_EQ(log.shownHtml(), "");
    auto key = std::make_shared<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN);
    key->keyCode = 76;
    stage().dispatchEvent(key);  // L without Ctrl
    EXPECT_FALSE(log.panelVisible());
    key = std::make_shared<rt::KeyboardEvent>(rt::KeyboardEvent::KEY_DOWN);
    key->keyCode = 76;
    key->ctrlKey = true;
    stage().dispatchEvent(key);
    ASSERT_TRUE(log.panelVisible());
    EXPECT_NE(log.shownHtml().find("hidden line"), std::string::npos);
    EXPECT_NE(log.display().text().find("hidden line"), std::string::npos);

    // Paused: new lines are appended, the switch reads "Start"; Start
    // rebuilds the display.
    rt::Event click("click");
    log.onScrollClick(click);
    EXPECT_FALSE(log.canScroll());
    EXPECT_EQ(log.scrollButton().text(), "Start");
    log.info("more");
    EXPECT_NE(log.shownHtml().find("more"), std::string::npos);
    log.onScrollClick(click);
    EXPECT_EQ(log.scrollButton().text(), "Pause");

    std::string copied;
    LogManager::setClipboardWriter([&copied](const std::string& t) { copied = t; });
    log.onCopyClick(click);
    LogManager::setClipboardWriter(nullptr);
    EXPECT_NE(copied.find("[warn] hidden line"), std::string::npos);
    log.onClearClick(click);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.shownHtml(), "");
}

TEST_F(AssetsFixture, TheLayoutFileOfTheSettingsIsNeverLoaded) {
    // Layouts are compiled in: a packed layout file named by Config.uiPath
    // is not read, whatever the setting says.
    tw::Config::uiPath = "ui.db";
    App::init(nullptr, false);
    tw::Config::uiPath.clear();
    EXPECT_EQ(App::loader->queued(), 0u);
    EXPECT_FALSE(rt::net::busy());
    EXPECT_TRUE(ResLoader::getResLoaded("ui.db").isUndefined());
}
