// Drawing only what changed: a stage drawn frame after frame into the same
// picture must equal, byte for byte, the same scene built anew and drawn
// once into a new picture (no partial frames, no kept filter pictures).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "rt/display/Bitmap.h"
#include "rt/display/DrawContext.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Filters.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/render/Filters.h"
#include "rt/render/Surface.h"

using namespace rt;

namespace {

constexpr int kW = 220, kH = 160;

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(kW, kH);
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    std::shared_ptr<Sprite> clip = std::make_shared<Sprite>();
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<TextField> glowing = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(24, 18, true, 0x8033AA55);
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Bitmap> picture2 = std::make_shared<Bitmap>(pixels);
    // Two overlapping shapes in a plain container.
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    // An opaque picture with a soft edge (what lies under its middle never
    // shows), a text on it, and a picture stretched onto whole pixels.
    std::shared_ptr<BitmapData> opaquePixels = std::make_shared<BitmapData>(120, 90, true, 0xFF8040C0);
    std::shared_ptr<Bitmap> cover = std::make_shared<Bitmap>(opaquePixels);
    std::shared_ptr<TextField> onCover = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> stretchedPixels = std::make_shared<BitmapData>(41, 31, true, 0x00000000);
    std::shared_ptr<Bitmap> stretched = std::make_shared<Bitmap>(stretchedPixels);

    Scene() {
        stage->setColor(0x203040);
        for (int i = 0; i < 6; ++i) {
            auto s = std::make_shared<Sprite>();
            auto& g = s->graphics();
            g.lineStyle(1.5, 0xFFFFFF, 0.7);
            g.beginFill(0x10A0F0u * static_cast<uint32_t>(i + 1), 0.6);
            g.drawRoundRect(0, 0, 30 + 3 * i, 20 + 2 * i, 8);
            s->setX(10.3 + 33 * i);
            s->setY(12.7 + 9 * i);
            stage->addChild(s);
            sprites.push_back(s);
        }
        shape->graphics().beginFill(0xFF8800, 1);
        shape->graphics().drawCircle(0, 0, 14);
        shape->setX(60.5);
        shape->setY(110.25);
        stage->addChild(shape);
        clip->setScrollRect(Rectangle(0, 0, 70, 40));
        clip->setX(120);
        clip->setY(95);
        auto inner = std::make_shared<Shape>();
        inner->graphics().beginFill(0x22DD66, 0.9);
        inner->graphics().drawEllipse(5, 5, 90, 50);
        clip->addChild(inner);
        clip->addChild(picture2);
        stage->addChild(clip);
        text->setDefaultTextFormat(TextFormat("Arial", 12.0, 0xFFFF00u));
        text->setAutoSize(TextFieldAutoSize::LEFT);
        text->setText("第1行 Lv.3");
        text->setX(8);
        text->setY(70);
        stage->addChild(text);
        glowing->setDefaultTextFormat(TextFormat("Arial", 14.0, 0x101010u));
        glowing->setAutoSize(TextFieldAutoSize::CENTER);
        glowing->setText("攻击 37");
        glowing->setX(90);
        glowing->setY(60);
        glowing->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1.0, 3.0, 3.0, 4.0, 2)});
        stage->addChild(glowing);
        for (uint32_t c : {0xE03030u, 0x30E030u}) {
            auto sh = std::make_shared<Shape>();
            sh->graphics().beginFill(c, 1);
            sh->graphics().drawRect(c == 0xE03030u ? 0 : 9, 0, 20, 14);
            group->addChild(sh);
        }
        group->setX(150);
        group->setY(20);
        stage->addChild(group);
        picture->setX(180.5);
        picture->setY(130);
        stage->addChild(picture);
        opaquePixels->fillRect(Rectangle(0, 0, 120, 3), 0x80FFFFFF);
        opaquePixels->fillRect(Rectangle(0, 0, 2, 90), 0x40000000);
        cover->setX(40);
        cover->setY(50);
        stage->addChildAt(cover, 3);
        onCover->setDefaultTextFormat(TextFormat("Arial", 13.0, 0xFFFFFFu));
        onCover->setWidth(200);
        onCover->setHeight(30);
        onCover->setText("盖 0");
        onCover->setX(42);
        onCover->setY(60);
        stage->addChildAt(onCover, 4);
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 41; ++x)
                stretchedPixels->setPixel32(x, y, ((x + y) % 3 ? 0xC0000000u : 0xFF000000u) |
                                                      static_cast<uint32_t>(x * 6 << 16 | y * 8 << 8 | 0x40));
        stretched->setScaleX(80.0 / 41);
        stretched->setScaleY(62.0 / 31);
        stretched->setX(100);
        stretched->setY(8);
        stage->addChildAt(stretched, 2);
    }
};

using Change = std::function<void(Scene&, int)>;

// Every kind of change the display list knows, each with an argument.
const std::vector<Change>& changes() {
    static const std::vector<Change> all = {
        [](Scene& s, int k) { s.sprites[static_cast<size_t>(k % 6)]->setX(3.25 + (k * 37) % 180); },
        [](Scene& s, int k) {
            auto& g = s.shape->graphics();
            g.clear();
            g.beginFill(0x3366FFu + static_cast<uint32_t>(k), 0.8);
            g.drawRect(-10, -8, 20 + k % 15, 16);
        },
        [](Scene& s, int k) { s.text->setText("第" + std::to_string(k) + "行 <b>x</b>"); },
        [](Scene& s, int k) { s.glowing->setText("攻击 " + std::to_string(k * 7)); },
        [](Scene& s, int k) {
            auto& sp = s.sprites[static_cast<size_t>(k % 6)];
            sp->setVisible(!sp->visible());
        },
        [](Scene& s, int k) { s.clip->setAlpha(0.3 + (k % 7) * 0.1); },
        [](Scene& s, int k) { s.clip->setScrollRect(Rectangle(k % 20, k % 9, 70, 40)); },
        [](Scene& s, int k) {
            s.pixels->fillRect(Rectangle(k % 20, k % 14, 5, 4), 0xFF000000u | static_cast<uint32_t>(k * 99991));
        },
        [](Scene& s, int k) {
            auto& sp = s.sprites[static_cast<size_t>(k % 6)];
            if (sp->parent())
                s.stage->removeChild(sp);
            else
                s.stage->addChildAt(sp, 1);
        },
        [](Scene& s, int k) {
            auto& sp = s.sprites[static_cast<size_t>(k % 6)];
            if (sp->parent()) s.stage->setChildIndex(sp, s.stage->numChildren() - 1);
        },
        [](Scene& s, int k) { s.sprites[static_cast<size_t>(k % 6)]->setRotation(k * 13.0); },
        // The order inside a container below the stage.
        [](Scene& s, int k) {
            if (k % 3 == 0)
                s.group->setChildIndex(s.group->getChildAt(0), 1);
            else if (k % 3 == 1)
                s.group->swapChildrenAt(0, 1);
            else
                s.group->addChildAt(s.group->getChildAt(1), 0);
        },
        [](Scene& s, int k) {
            auto& sp = s.sprites[static_cast<size_t>(k % 6)];
            if (k % 2)
                sp->setFilters({std::make_shared<GlowFilter>(0xFF0000, 0.8, 4.0, 4.0, 2.0, 1, k % 4 == 1)});
            else
                sp->setFilters({});
        },
        [](Scene&, int) {},
        [](Scene& s, int k) { s.glowing->setScaleX(1 + (k % 3) * 0.25); },
        // A glowing text rising and fading as the floating texts do (its
        // kept picture moves with it), now and then half off the frame.
        [](Scene& s, int k) {
            s.glowing->setY(s.glowing->y() - 0.37 * (1 + k % 5));
            if (s.glowing->y() < -20) s.glowing->setY(150.3);
            s.glowing->setX(70 + (k % 90) * 1.13);
            s.glowing->setAlpha(0.2 + (k % 9) * 0.1);
        },
        [](Scene& s, int k) { s.picture->setX(150 + (k % 30)); },
        [](Scene& s, int k) { s.text->setBackground(k % 2 == 0); },
        // The opaque picture moved by whole pixels or not, faded, written
        // (a hole in its middle), raised; the text on it and the stretched
        // picture changed.
        [](Scene& s, int k) {
            s.cover->setX(10 + k % 90 + (k % 4 == 0 ? 0.5 : 0));
            s.cover->setY(20 + k % 60);
        },
        [](Scene& s, int k) { s.cover->setAlpha(k % 3 == 0 ? 0.6 : 1); },
        [](Scene& s, int k) {
            s.opaquePixels->fillRect(Rectangle(20 + k % 30, 10 + k % 20, 8, 6),
                                     k % 2 ? 0x00000000u : (0xFF000000u | static_cast<uint32_t>(k * 7919)));
        },
        [](Scene& s, int k) { s.stage->setChildIndex(s.cover, k % s.stage->numChildren()); },
        [](Scene& s, int k) { s.onCover->setText("盖 " + std::to_string(k)); },
        [](Scene& s, int k) {
            s.stretched->setX(60 + k % 100);
            s.stretchedPixels->setPixel32(k % 41, k % 31, 0xFF00FF00u);
        },
    };
    return all;
}

bool samePixels(render::Surface& a, render::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.stride() != b.stride()) return false;
    return std::memcmp(a.data(), b.data(), static_cast<size_t>(a.stride()) * static_cast<size_t>(a.height())) == 0;
}

class RedrawSeeds : public ::testing::TestWithParam<unsigned> {};

TEST_P(RedrawSeeds, FramesDrawnOverTheLastOneEqualTheSceneDrawnWhole) {
    std::mt19937 rng(GetParam());
    // The changes of each frame so far.
    std::vector<std::vector<std::pair<size_t, int>>> done;
    Scene live;
    render::Surface kept(kW, kH, false);
    live.stage->drawTo(kept);
    for (int step = 0; step < 120; ++step) {
        // One to three changes per frame.
        int n = 1 + static_cast<int>(rng() % 3);
        done.emplace_back();
        for (int i = 0; i < n; ++i) {
            size_t which = rng() % changes().size();
            int arg = static_cast<int>(rng() % 1000);
            changes()[which](live, arg);
            done.back().push_back({which, arg});
        }
        live.stage->drawTo(kept);

        // The same frames, each settling the text fields' sizes as a drawn
        // frame does (a centred field moves by its change of width at the
        // scale of the moment), drawn once at the end.
        Scene fresh;
        fresh.text->width();
        fresh.glowing->width();
        for (auto& frame : done) {
            for (auto& [which, arg] : frame) changes()[which](fresh, arg);
            fresh.text->width();
            fresh.glowing->width();
        }
        render::Surface whole(kW, kH, false);
        fresh.stage->drawTo(whole);
        ASSERT_TRUE(samePixels(kept, whole)) << "frame " << step;
        // And as the display list draws into a picture: every object in
        // order, none skipped for lying under an opaque one.
        BitmapData plain(kW, kH, false, 0x203040);
        plain.draw(*fresh.stage);
        ASSERT_TRUE(samePixels(kept, const_cast<render::Surface&>(*plain.surface()))) << "frame " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Redraw, RedrawSeeds, ::testing::Values(2112u, 31337u, 77u));

TEST(Redraw, AFrameWithNothingChangedDrawsNothingAndAChangeDrawsAgain) {
    Scene s;
    render::Surface kept(kW, kH, false);
    s.stage->drawTo(kept);
    const uint64_t writes = kept.writes();
    s.stage->runFrame();
    s.stage->drawTo(kept);
    EXPECT_EQ(kept.writes(), writes) << "nothing changed: the picture is left as it is";

    // Setting a value a property already has changes nothing either.
    s.sprites[0]->setX(s.sprites[0]->x());
    s.stage->drawTo(kept);
    EXPECT_EQ(kept.writes(), writes);

    s.sprites[0]->setX(44);
    s.stage->drawTo(kept);
    EXPECT_GT(kept.writes(), writes);

    // A picture written by someone else is drawn whole again.
    kept.fillRect(0, 0, kW, kH, 0xFF00FF00u);
    s.stage->drawTo(kept);
    render::Surface whole(kW, kH, false);
    Scene again;
    again.sprites[0]->setX(44);
    again.stage->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
}

// A busy frame: many overlapping shapes of fill and line, a tenth of them
// moved each frame (by whole pixels, which reuses their kept pictures, and by
// fractions, which does not), some faded, some redrawn with new geometry.
// The changes are scattered over the frame, so it is drawn in many separate
// areas, and must still equal the scene drawn whole.
struct BusyScene {
    static constexpr int kBusyW = 320, kBusyH = 240;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(kBusyW, kBusyH);
    std::vector<std::shared_ptr<Sprite>> sprites;
    BusyScene() {
        std::mt19937 rng(5);
        for (int i = 0; i < 150; ++i) {
            auto s = std::make_shared<Sprite>();
            auto& g = s->graphics();
            g.lineStyle(1 + (i % 3) * 0.5, 0xFFFFFF);
            g.beginFill(static_cast<uint32_t>(rng() & 0xFFFFFF), 0.8);
            g.drawRoundRect(0, 0, 12 + rng() % 30, 10 + rng() % 20, 6);
            s->setX(static_cast<double>(rng() % 3000) / 10);
            s->setY(static_cast<double>(rng() % 2200) / 10);
            stage->addChild(s);
            sprites.push_back(s);
        }
    }
    void change(int frame) {
        for (int k = 0; k < 15; ++k) {
            auto& s = sprites[static_cast<size_t>((frame * 15 + k * 7) % 150)];
            switch ((frame + k) % 4) {
                case 0: s->setX(s->x() + 13); break;
                case 1: s->setY(s->y() - 0.375); break;
                case 2: s->setAlpha(s->alpha() > 0.6 ? 0.5 : 1); break;
                default: s->graphics().drawCircle(4, 4, 3 + k % 4); break;
            }
            if (s->x() > kBusyW) s->setX(s->x() - kBusyW);
        }
    }
};

TEST(Redraw, BusyFramesWithScatteredChangesEqualTheSceneDrawnWhole) {
    BusyScene live;
    render::Surface kept(BusyScene::kBusyW, BusyScene::kBusyH, false);
    live.stage->drawTo(kept);
    for (int frame = 1; frame <= 12; ++frame) {
        live.change(frame);
        live.stage->drawTo(kept);
        BusyScene fresh;
        for (int f = 1; f <= frame; ++f) fresh.change(f);
        render::Surface whole(BusyScene::kBusyW, BusyScene::kBusyH, false);
        fresh.stage->drawTo(whole);
        ASSERT_TRUE(samePixels(kept, whole)) << "frame " << frame;
    }
}

TEST(Redraw, ReadingTheFrameDoesNotMakeTheNextOneWhole) {
    Scene s;
    render::Surface kept(kW, kH, false);
    s.stage->drawTo(kept);
    const uint64_t writes = kept.writes();
    // As a window reads the frame to show it.
    EXPECT_NE(std::as_const(kept).data(), nullptr);
    EXPECT_EQ(kept.writes(), writes);
}

}  // namespace

// A glowing text that only moves or fades keeps its filtered picture (placed
// on whole pixels); one that is fully transparent or off the frame runs no
// filter; a new text runs it again.
TEST(Redraw, AGlowingTextThatOnlyMovesKeepsItsFilteredPicture) {
    Scene s;
    render::Surface kept(kW, kH, false);
    s.stage->drawTo(kept);
    const uint64_t glows = render::glowsApplied();
    for (int i = 0; i < 20; ++i) {
        s.glowing->setY(60 - 1.37 * i);
        s.glowing->setX(90 + 0.61 * i);
        s.glowing->setAlpha(1 - 0.04 * i);
        s.stage->drawTo(kept);
    }
    EXPECT_EQ(render::glowsApplied(), glows);
    s.glowing->setAlpha(0);
    s.glowing->setText("攻击 99");
    s.stage->drawTo(kept);
    s.glowing->setAlpha(1);
    s.glowing->setY(-500);
    s.stage->drawTo(kept);
    EXPECT_EQ(render::glowsApplied(), glows);
    s.glowing->setY(30.5);
    s.stage->drawTo(kept);
    EXPECT_EQ(render::glowsApplied(), glows + 1);
}

namespace {

// A shape that counts how often it is drawn.
class CountedShape : public Shape {
public:
    void drawContent(DrawContext& ctx) const override {
        ++drawn;
        Shape::drawContent(ctx);
    }
    mutable int drawn = 0;
};

// A counted rectangle of `color` at `alpha` placed at (x, y).
std::shared_ptr<CountedShape> countedRect(uint32_t color, double alpha, double x, double y, double w, double h) {
    auto shape = std::make_shared<CountedShape>();
    shape->graphics().beginFill(color, alpha);
    shape->graphics().drawRect(0, 0, w, h);
    shape->setX(x);
    shape->setY(y);
    return shape;
}

// A text box at (x, y) with 20-point lines of `color`.
std::shared_ptr<TextField> textBox(uint32_t color, double x, double y, double w, double h) {
    auto text = std::make_shared<TextField>();
    text->setDefaultTextFormat(TextFormat("Arial", 20.0, color));
    text->setX(x);
    text->setY(y);
    text->setWidth(w);
    text->setHeight(h);
    return text;
}

// A text without a background: black lines.
std::shared_ptr<TextField> plainText(double x, double y, double w, double h) {
    return textBox(0x000000u, x, y, w, h);
}

// A log as the home screen has it: white lines on a filled black box.
std::shared_ptr<TextField> logBox(double x, double y, double w, double h) {
    auto log = textBox(0xFFFFFFu, x, y, w, h);
    log->setBackground(true);
    log->setBackgroundColor(0x000000);
    log->setWordWrap(true);
    log->setMultiline(true);
    return log;
}

std::shared_ptr<Stage> redrawStage(int w, int h) {
    auto stage = std::make_shared<Stage>(w, h);
    stage->setColor(0x102030);
    return stage;
}

}  // namespace

// A picture written is drawn again where it shows, and nothing else is: a
// nine-grid rebuilt (a scroll bar's thumb) used to redraw every picture on
// the stage.
TEST(Redraw, AWrittenPictureRedrawsOnlyWhereItShows) {
    auto stage = redrawStage(400, 300);
    auto big = std::make_shared<BitmapData>(400, 300, true, 0xFF336699);
    stage->addChild(std::make_shared<Bitmap>(big));
    auto small = std::make_shared<BitmapData>(20, 10, true, 0xFFFF0000);
    auto shown = std::make_shared<Bitmap>(small);
    shown->setX(50);
    shown->setY(60);
    stage->addChild(shown);
    auto offStage = std::make_shared<BitmapData>(64, 64, true, 0);
    render::Surface kept(400, 300, false);
    stage->drawTo(kept);
    offStage->fillRect(Rectangle(0, 0, 64, 64), 0xFF00FF00u);
    const uint64_t writes = kept.writes();
    stage->drawTo(kept);
    EXPECT_EQ(kept.writes(), writes) << "a picture nobody shows";
    small->fillRect(Rectangle(0, 0, 5, 5), 0xFF0000FFu);
    stage->drawTo(kept);
    EXPECT_GT(stage->lastDrawnArea(), 0);
    EXPECT_LE(stage->lastDrawnArea(), 64.0 * 64) << "only the tiles under the small picture";
    render::Surface whole(400, 300, false);
    stage->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
}

// A text field without a background or border is drawn again where its
// glyphs are, not over its whole box: a gain floating up in a label as wide
// as the stage.
TEST(Redraw, AChangedTextRedrawsItsGlyphsNotItsBox) {
    auto stage = redrawStage(640, 200);
    auto label = std::make_shared<TextField>();
    label->setDefaultTextFormat(TextFormat("Arial", 25.0, 0xFFFFFFu, std::nullopt, std::nullopt, std::nullopt,
                                           std::string(TextFormatAlign::CENTER)));
    label->setWidth(640);
    label->setHeight(60);
    label->setText("鞋子 1+1");
    label->setY(50);
    stage->addChild(label);
    render::Surface kept(640, 200, false);
    stage->drawTo(kept);
    label->setText("帽子 1+1");
    stage->drawTo(kept);
    EXPECT_GT(stage->lastDrawnArea(), 0);
    EXPECT_LT(stage->lastDrawnArea(), 640.0 * 60 / 2) << "the middle of the box, where the text is";
    render::Surface whole(640, 200, false);
    stage->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
    // With a background the whole box is drawn.
    label->setBackground(true);
    stage->drawTo(kept);
    label->setText("鞋子 1+1");
    stage->drawTo(kept);
    EXPECT_GE(stage->lastDrawnArea(), 640.0 * 60);
}

// Adding the top child again (a steady toast shown again each frame) moves
// nothing and draws nothing.
TEST(Redraw, RaisingTheTopChildAgainDrawsNothing) {
    Scene s;
    render::Surface kept(kW, kH, false);
    s.stage->drawTo(kept);
    const uint64_t writes = kept.writes();
    auto top = s.stage->getChildAt(s.stage->numChildren() - 1);
    s.stage->addChild(top);
    s.stage->setChildIndex(top, s.stage->numChildren() - 1);
    s.stage->drawTo(kept);
    EXPECT_EQ(kept.writes(), writes);
}

// What lies under an opaque picture is not drawn where the picture hides
// it, and shows around it.
TEST(Redraw, UnderAnOpaquePictureNothingIsDrawn) {
    auto stage = redrawStage(400, 300);
    auto under = countedRect(0x00FF00, 1, 0, 0, 400, 300);
    stage->addChild(under);
    auto panelPixels = std::make_shared<BitmapData>(300, 200, true, 0xFFEEDDCC);
    panelPixels->fillRect(Rectangle(0, 0, 300, 4), 0x80EEDDCC);  // a soft top edge
    auto panel = std::make_shared<Bitmap>(panelPixels);
    panel->setX(50);
    panel->setY(50);
    stage->addChild(panel);
    auto text = plainText(80, 120, 200, 100);
    text->setText("面板上的字");
    stage->addChild(text);
    render::Surface kept(400, 300, false);
    stage->drawTo(kept);
    const int before = under->drawn;
    for (int i = 0; i < 5; ++i) {
        text->setText("面板上的字 " + std::to_string(i));
        stage->drawTo(kept);
    }
    EXPECT_EQ(under->drawn, before) << "the text on the panel changed, the shape under it is hidden there";
    render::Surface whole(400, 300, false);
    stage->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
    // Along the soft edge it shows through, so it is drawn.
    text->setY(40);
    stage->drawTo(kept);
    EXPECT_GT(under->drawn, before);
    render::Surface again(400, 300, false);
    stage->drawTo(again);
    EXPECT_TRUE(samePixels(kept, again));
}

// A text with a filled background (the home log) hides what lies under its
// whole pixels: a changed line draws the box and its text, not the pictures
// under it, and the frame equals the scene drawn whole. Off whole pixels
// (its place, or the blended last column of its width) it hides nothing
// there.
TEST(Redraw, UnderATextWithABackgroundNothingIsDrawn) {
    auto stage = redrawStage(400, 300);
    auto ground = std::make_shared<Shape>();
    ground->graphics().beginFill(0x3366AA, 1);
    ground->graphics().drawRect(0, 0, 400, 300);
    stage->addChild(ground);
    auto under = countedRect(0x00FF00, 0.5, 100, 100, 60, 40);
    stage->addChild(under);
    auto log = logBox(50, 60, 250.5, 120);
    stage->addChild(log);
    render::Surface kept(400, 300, false);
    auto frames = [&](const std::string& tag) {
        for (int i = 0; i < 4; ++i) {
            std::string text;
            for (int k = 0; k < 6; ++k) text += "第 " + std::to_string(i * 6 + k) + " 行 " + tag + "\n";
            log->setText(text);
            log->setScrollV(log->maxScrollV());
            stage->drawTo(kept);
        }
    };
    // A frame drawn whole into another surface makes the next one whole.
    auto sameAsWhole = [&] {
        render::Surface whole(400, 300, false);
        stage->drawTo(whole);
        return samePixels(kept, whole);
    };
    stage->drawTo(kept);
    const int before = under->drawn;
    frames("on whole pixels");
    EXPECT_EQ(under->drawn, before) << "the log's lines changed, the shape under its box is hidden";
    EXPECT_TRUE(sameAsWhole());
    log->setX(50.5);
    stage->drawTo(kept);
    const int offWhole = under->drawn;
    frames("off whole pixels");
    EXPECT_GT(under->drawn, offWhole) << "a box off whole pixels covers nothing whole";
    EXPECT_TRUE(sameAsWhole());
}

// A log with a filled background on an opaque panel, another text changing
// beside it on the same panel: the panel hides both changes, yet what lies
// between the panel and the log (a mark under the log's box) is hidden by
// the log and not drawn again while only the texts change.
TEST(Redraw, ATextWithABackgroundOnAPanelHidesWhatLiesBetween) {
    auto stage = redrawStage(400, 300);
    auto panel = std::make_shared<Bitmap>(std::make_shared<BitmapData>(320, 240, true, 0xFFEEDDCC));
    panel->setX(40);
    panel->setY(30);
    stage->addChild(panel);
    auto mark = countedRect(0x664422, 0.6, 100, 100, 60, 40);
    stage->addChild(mark);
    auto log = logBox(48, 64, 248, 120);
    stage->addChild(log);
    auto clock = plainText(48, 210, 200, 40);
    stage->addChild(clock);
    render::Surface kept(400, 300, false);
    stage->drawTo(kept);
    const int before = mark->drawn;
    for (int i = 0; i < 5; ++i) {
        log->setText("第 " + std::to_string(i) + " 行\n第 " + std::to_string(i + 1) + " 行");
        clock->setText("00:0" + std::to_string(i));
        stage->drawTo(kept);
    }
    EXPECT_EQ(mark->drawn, before) << "only the texts changed; the mark lies under the log's box";
    render::Surface whole(400, 300, false);
    stage->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
}

// A box filled with an edge off whole pixels, drawn again in two separate
// areas of one frame, equals the box drawn whole (Cairo covers such an edge
// differently under a clip of several rectangles).
TEST(Redraw, AnEdgeOffWholePixelsDrawnInSeveralAreasEqualsItDrawnWhole) {
    auto build = [] {
        auto stage = redrawStage(200, 80);
        auto box = std::make_shared<TextField>();
        box->setBackground(true);
        box->setBackgroundColor(0xE6E6E6);
        box->setX(8);
        box->setY(5);
        box->setWidth(105);
        box->setHeight(21.376);
        stage->addChild(box);
        std::vector<std::shared_ptr<Shape>> dots;
        for (double x : {10.0, 100.0}) {
            auto dot = std::make_shared<Shape>();
            dot->graphics().beginFill(0xFF0000, 1);
            dot->graphics().drawRect(0, 0, 4, 4);
            dot->setX(x);
            dot->setY(12);
            stage->addChild(dot);
            dots.push_back(dot);
        }
        return std::make_pair(stage, dots);
    };
    auto [stage, dots] = build();
    render::Surface kept(200, 80, false);
    stage->drawTo(kept);
    for (auto& d : dots) d->setVisible(false);
    stage->drawTo(kept);
    auto [fresh, freshDots] = build();
    for (auto& d : freshDots) d->setVisible(false);
    render::Surface whole(200, 80, false);
    fresh->drawTo(whole);
    EXPECT_TRUE(samePixels(kept, whole));
}

// A picture stretched over the whole stage (the game's background, 641 x
// 961 onto 640 x 960), drawn again in small parts frame after frame, equals
// it drawn whole: Cairo samples a stretched picture with an offset taken
// from the area drawn, so rows near a sampling boundary came out one step
// apart.
TEST(Redraw, AStretchedBackgroundDrawnInPartsEqualsItDrawnWhole) {
    auto build = [] {
        auto stage = redrawStage(640, 960);
        auto pixels = std::make_shared<BitmapData>(641, 961, true, 0xFF000000);
        for (int y = 0; y < 961; ++y) pixels->fillRect(Rectangle(0, y, 641, 1), 0xFF000000u | (y & 0xFF) << 8 | (y >> 8));
        auto bg = std::make_shared<Bitmap>(pixels);
        bg->setScaleX(640.0 / 641);
        bg->setScaleY(960.0 / 961);
        stage->addChild(bg);
        // A panel over the top half that comes and goes, and a dot.
        auto panel = std::make_shared<Shape>();
        panel->graphics().beginFill(0xFFFFFF, 0.5);
        panel->graphics().drawRect(0, 0, 640, 500);
        stage->addChild(panel);
        auto dot = std::make_shared<Shape>();
        dot->graphics().beginFill(0xFFFFFF, 1);
        dot->graphics().drawRect(0, 0, 6, 6);
        stage->addChild(dot);
        return std::make_tuple(stage, panel, dot);
    };
    auto [stage, panel, dot] = build();
    render::Surface kept(640, 960, false);
    stage->drawTo(kept);
    for (int i = 0; i < 8; ++i) {
        panel->setVisible(i % 2 == 1);
        dot->setX(3 + 53 * i);
        dot->setY(440 + 9 * i);
        stage->drawTo(kept);
        auto [fresh, freshPanel, freshDot] = build();
        freshPanel->setVisible(panel->visible());
        freshDot->setX(dot->x());
        freshDot->setY(dot->y());
        render::Surface whole(640, 960, false);
        fresh->drawTo(whole);
        ASSERT_TRUE(samePixels(kept, whole)) << "frame " << i;
    }
}
