// How the toasts look, over the generated asset file: the panel is the
// "png.comp.bg8" skin stretched by its nine-grid, the labels carry their
// formats, and escaped text from outside shows literally.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "PopFixture.h"

#include "Config.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/core/Str.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Filters.h"
#include "rt/display/TextField.h"
#include "motion/Tween.h"
#include "rt/net/Net.h"
#include "rt/render/Surface.h"

using namespace tw;

namespace {

// The toast set-up with the generated "comp" asset file loaded.
struct PopLookTest : PopFixture {
    void SetUp() override {
        PopFixture::SetUp();
        ResLoader::clearAllResLoaded();
        ImageDomain::current().clear();
        Config::resPath = TW_RES_DIR "/";
        bool done = false;
        App::loader->loadAssets(rt::ValueArray{rt::Value("assets/comp.swf")},
                                Handler(rt::Handler::fn([&done]() { done = true; })));
        for (int i = 0; i < 400 && !done; ++i) {
            rt::net::waitForActivity(10);
            rt::net::pollAll();
        }
        ASSERT_TRUE(done);
        ASSERT_TRUE(App::asset->hasClass("png.comp.bg8"));
    }
    void TearDown() override {
        DgObjectPool::resetAll();
        PopFixture::TearDown();
        ResLoader::clearAllResLoaded();
        ImageDomain::current().clear();
        Config::resPath.clear();
    }
    // One frame: deferred layout is applied.
    void frame() {
        clock->advance(33);
        App::stage->runFrame();
    }
    static std::shared_ptr<rt::GlowFilter> glowOf(const Label& l) {
        for (const auto& f : l.textField()->filters())
            if (auto g = std::dynamic_pointer_cast<rt::GlowFilter>(f)) return g;
        return nullptr;
    }
};

// The panel's corners are the skin's own pixels (a nine-grid keeps them),
// and its middle is the skin's middle colour.
void expectNineGridPanel(const Pop& p) {
    auto skin = App::asset->getBitmapData("png.comp.bg8");
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->width(), 60);
    ASSERT_EQ(skin->height(), 35);
    const auto& frames = p.bitmap()->scaledClips();
    ASSERT_EQ(frames.size(), 1u);
    const auto& panel = frames[0];
    ASSERT_EQ(panel->width(), 640);
    ASSERT_EQ(panel->height(), 175);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(panel->getPixel32(x, y), skin->getPixel32(x, y)) << x << "," << y;
            ASSERT_EQ(panel->getPixel32(620 + x, 155 + y), skin->getPixel32(40 + x, 15 + y)) << x << "," << y;
        }
    }
    EXPECT_EQ(panel->getPixel32(320, 87), skin->getPixel32(30, 17));
}

}  // namespace

TEST_F(PopLookTest, ToastIsTheNineGridPanelWithACentredHtmlLabel) {
    Pop::pop("石币不足501 / <font color='#ff0000'>500</font>");
    auto p = Pop::_insts_list.back();
    frame();
    EXPECT_EQ(p->url(), "png.comp.bg8");
    EXPECT_EQ(p->sizeGrid().toString(), "20,20,20,20");
    EXPECT_EQ(p->width(), 640);
    EXPECT_EQ(p->height(), 175);
    expectNineGridPanel(*p);
    EXPECT_FALSE(p->mouseEnabled());
    EXPECT_FALSE(p->mouseChildren());

    const Label& t = *p->t;
    EXPECT_EQ(p->getChildIndex(p->t.get()), p->numChildren() - 1) << "the label lies above the panel";
    EXPECT_EQ(t.size().toNumber(), 25);
    EXPECT_TRUE(t.isHtml());
    EXPECT_EQ(t.align().toString(), "center");
    EXPECT_EQ(t.x(), 0);
    EXPECT_EQ(t.y(), 50);
    EXPECT_EQ(t.width(), 640);
    EXPECT_EQ(t.height(), 160);
    EXPECT_FALSE(t.mouseEnabled());
    EXPECT_FALSE(t.mouseChildren());
    // What the field shows: the format applied and the markup taken as markup;
    // the text keeps a margin of 20 from the panel's sides.
    const auto& field = *t.textField();
    EXPECT_EQ(field.x(), 20);
    EXPECT_EQ(field.width(), 600);
    EXPECT_EQ(field.height(), 160);
    EXPECT_TRUE(field.wordWrap());
    auto fmt = field.defaultTextFormat();
    EXPECT_EQ(fmt.size, 25);
    EXPECT_EQ(fmt.align, "center");
    EXPECT_EQ(field.text(), "石币不足501 / 500");
    EXPECT_EQ(field.getTextFormat(static_cast<int>(rt::utf16Length(field.text())) - 2).color, 0xFF0000u);
}

TEST_F(PopLookTest, ToastsMadeByTheirOwnersLookTheSame) {
    // The input lock and the clock freeze keep a toast made with make_shared.
    auto steady = std::make_shared<Pop>();
    steady->setY(330);
    steady->text_stady("请稍后5秒");
    frame();
    ASSERT_NE(steady->t, nullptr);
    EXPECT_EQ(steady->y(), 330);
    EXPECT_EQ(steady->t->textField()->text(), "请稍后5秒");
    expectNineGridPanel(*steady);
}

TEST_F(PopLookTest, TextFromOutsideShowsLiterally) {
    const std::string name = "<b>阿宝</b>&amp;{0}";
    Pop::pop("欢迎 " + rt::escapeMarkup(name));
    Pop::pop_long(rt::escapeMarkup(name));
    Pop2NoBack::pop("+1 " + rt::escapeMarkup(name));
    auto local = DgObjectPool::getObject<PopLocal>();
    App::stage->addChild(local);
    local->setText(rt::escapeMarkup(name));
    frame();
    EXPECT_EQ(Pop::_insts_list.back()->t->textField()->text(), "欢迎 " + name);
    auto longPop = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(1));
    ASSERT_NE(longPop, nullptr);
    EXPECT_EQ(longPop->t->textField()->text(), name);
    auto gain = std::dynamic_pointer_cast<Pop2NoBack>(App::stage->getChildAt(2));
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->textField()->text(), "+1 " + name);
    EXPECT_EQ(local->textField()->text(), name);
    EXPECT_FALSE(local->textField()->getTextFormat(1).bold.value_or(false));
}

TEST_F(PopLookTest, GainsAndFighterNumbersCarryTheirFormats) {
    Pop2NoBack::pop("+5G");
    auto gain = std::dynamic_pointer_cast<Pop2NoBack>(App::stage->getChildAt(0));
    ASSERT_NE(gain, nullptr);
    // The first gain's row: the label's own empty text at construction is no gain.
    EXPECT_EQ(gain->y(), 180);
    EXPECT_EQ(Pop2NoBack::_showing, 1);
    auto number = DgObjectPool::getObject<PopLocal>();
    auto bold = DgObjectPool::getObject<PopLocalBold>();
    frame();
    struct Case {
        const char* name;
        const Label* label;
        double size;
        bool centred;
        std::optional<uint32_t> color;
        std::optional<uint32_t> outline;
    };
    const Case cases[] = {
        {"Pop2NoBack", gain.get(), 25, true, 0xFFFFFF, 0x000001},
        {"PopLocal", number.get(), 24, false, std::nullopt, std::nullopt},
        {"PopLocalBold", bold.get(), 24, false, std::nullopt, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->size().toNumber(), c.size);
        EXPECT_TRUE(c.label->isHtml());
        EXPECT_EQ(c.label->align().toString(), c.centred ? "center" : "left");
        if (c.color) {
            EXPECT_EQ(c.label->color().toUint32(), *c.color);
        }
        auto glow = glowOf(*c.label);
        EXPECT_EQ(glow != nullptr, c.outline.has_value());
        if (glow && c.outline) {
            EXPECT_EQ(glow->color, *c.outline);
        }
        EXPECT_FALSE(c.label->mouseEnabled());
        EXPECT_FALSE(c.label->mouseChildren());
        EXPECT_EQ(c.label->textField()->defaultTextFormat().size, c.size);
    }
    EXPECT_EQ(gain->width(), 640);
    EXPECT_EQ(gain->height(), 60);
}

namespace {

// The columns of a drawn frame, within rows [y0, y1), where the toast's white
// text shows: the leftmost and rightmost column with a near-white pixel
// (-1 when none).
std::pair<int, int> popTextColumns(const rt::render::Surface& shot, int y0, int y1) {
    int left = -1, right = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const uint32_t p = shot.getPixel32(x, y);
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) {
                if (left < 0 || x < left) left = x;
                right = std::max(right, x);
            }
        }
    return {left, right};
}

}  // namespace

// A toast wider than the stage breaks into lines inside the panel (the
// character cards' hint used to run off both edges): short, long and steady
// forms alike; a text of many lines makes the panel grow so none falls
// below its edge, and the next short toast has the panel's own height back.
TEST_F(PopLookTest, ALongToastWrapsInsideThePanel) {
    App::stage->setColor(0x000000);
    const std::string hint =
        "完成解锁任务可以解锁角色卡或者升级角色卡, 不同角色卡附带少量加成效果, 标记为'永久'的属性条即使没有装备该角色卡也生效";
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        std::shared_ptr<Pop> p;
        if (form == 0) {
            Pop::pop(hint);
            p = Pop::_insts_list.back();
        } else if (form == 1) {
            Pop::pop_long(hint);
            p = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(App::stage->numChildren() - 1));
        } else {
            p = std::make_shared<Pop>();
            p->setY(330);
            p->text_stady(hint);
        }
        ASSERT_NE(p, nullptr);
        // At rest, fully shown.
        for (int i = 0; i < 20; ++i) frame();
        Tween::killTweensOf(rt::Value(std::static_pointer_cast<rt::NativeObject>(p)));
        p->setAlpha(1);
        frame();
        const auto& field = *p->t->textField();
        EXPECT_GE(field.numLines(), 2);
        EXPECT_LE(field.textWidth(), 600);
        EXPECT_LE(p->t->y() + field.textHeight(), p->height()) << "every line inside the panel";
        rt::render::Surface shot(640, 960, false);
        App::stage->drawTo(shot);
        const int top = static_cast<int>(p->y());
        auto [left, right] = popTextColumns(shot, top, top + static_cast<int>(p->height()));
        EXPECT_GE(left, 20);
        EXPECT_LE(right, 620);
        EXPECT_GT(right - left, 300) << "the text is drawn";
        p->_shut();
        while (App::stage->numChildren() > 0) App::stage->removeChildAt(0);
    }
    // Six lines of text: the panel grows to hold them, then shrinks back.
    std::string lines = "一";
    for (int i = 0; i < 5; ++i) lines += "<br>一";
    Pop::pop(lines);
    auto tall = Pop::_insts_list.back();
    frame();
    EXPECT_GE(tall->t->textField()->numLines(), 6);
    EXPECT_GT(tall->height(), Pop::HEIGHT);
    EXPECT_LE(tall->t->y() + tall->t->textField()->textHeight(), tall->height());
    tall->_shut();
    Pop::pop("一");
    EXPECT_EQ(Pop::_insts_list.back(), tall) << "reused";
    EXPECT_EQ(tall->height(), Pop::HEIGHT);
}

// A gain of a long text stays on the stage whatever its sideways offset
// (at most 40 either way): it wraps inside margins of 40, and grows with
// its lines.
TEST_F(PopLookTest, ALongGainWrapsOnTheStage) {
    App::stage->setColor(0x000000);
    const std::string text = "获得宠物：一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    for (double offset : {-40.0, 39.9}) {
        SCOPED_TRACE(offset);
        Pop2NoBack::pop(text);
        auto gain = std::dynamic_pointer_cast<Pop2NoBack>(App::stage->getChildAt(App::stage->numChildren() - 1));
        ASSERT_NE(gain, nullptr);
        Tween::killTweensOf(rt::Value(std::static_pointer_cast<rt::NativeObject>(gain)));
        gain->setX(offset);
        gain->setAlpha(1);
        frame();
        const auto& field = *gain->textField();
        EXPECT_GE(field.numLines(), 2);
        EXPECT_LE(field.textWidth(), 560);
        EXPECT_GE(gain->height(), field.textHeight());
        rt::render::Surface shot(640, 960, false);
        App::stage->drawTo(shot);
        const int top = static_cast<int>(gain->y());
        auto [left, right] = popTextColumns(shot, top, top + static_cast<int>(gain->height()));
        EXPECT_GE(left, 0);
        EXPECT_GT(right, left);
        EXPECT_LT(right, 640);
        // Its text stays clear of the stage's edges.
        EXPECT_GE(left, 2);
        EXPECT_LE(right, 637);
        gain->_shut();
    }
}
