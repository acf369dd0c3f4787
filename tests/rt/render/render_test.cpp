// Pixels of the rasteriser: shapes, clipping, bitmaps (the nine-region
// scaling the UI toolkit does through BitmapData.draw), text with Chinese
// glyphs, the glow and colour-matrix filters, and PNG encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "rt/core/Error.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Filters.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/io/ByteArray.h"
#include "rt/render/Surface.h"
#include "rt/render/TextLayout.h"

using namespace rt;

namespace {

// A stage and the last picture drawn of it. The picture is kept between reads, so a test that
// changes the tree after reading a pixel must call draw() before it reads again.
struct RenderScene {
    std::shared_ptr<Stage> stage;
    std::unique_ptr<render::Surface> surface;
    explicit RenderScene(int w = 200, int h = 200, uint32_t bg = 0xFFFFFF) : stage(std::make_shared<Stage>(w, h)) {
        stage->setColor(bg);
    }
    uint32_t px(int x, int y) {
        // Only the first read draws by itself; later ones answer from the same surface.
        if (!surface) draw();
        return surface->getPixel32(x, y);
    }
    void draw() {
        // A new surface for each drawing, so nothing is left from the one before. It is made
        // opaque, hence the alpha of FF in the colours the tests expect.
        surface = std::make_unique<render::Surface>(stage->stageWidth(), stage->stageHeight(), false);
        stage->drawTo(*surface);
    }
};

// One 8-bit part of an ARGB colour: shift 24 is alpha, 16 red, 8 green and 0 blue.
int channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

::testing::AssertionResult near(uint32_t got, uint32_t want, int tol = 1) {
    // The tolerance holds for each channel apart, not for their sum: with tol 1, 0xFF8080FF is
    // near 0xFF7F7FFF although two channels differ.
    for (int s : {24, 16, 8, 0})
        if (std::abs(channel(got, s) - channel(want, s)) > tol)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << " want 0x" << want;
    return ::testing::AssertionSuccess();
}

// The offset is part of the drawn geometry; the shape's own position is not touched, so callers
// can place it under a parent without a second shift.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The toolkit's nine-region scaling, written against the runtime's API:
// corners keep their size, edges stretch one way, the centre both ways.
std::shared_ptr<BitmapData> scale9(const BitmapData& src, int l, int t, int r, int b, int w, int h) {
    auto out = std::make_shared<BitmapData>(w, h, true, 0);
    // The cuts of the source, and below those of the target, at the same margins. For a source 30
    // wide, margins of 10 and a target 100 wide they are 0, 10, 20, 30 and 0, 10, 90, 100.
    double sx[4] = {0, double(l), double(src.width() - r), double(src.width())};
    double sy[4] = {0, double(t), double(src.height() - b), double(src.height())};
    double dx[4] = {0, double(l), double(w - r), double(w)};
    double dy[4] = {0, double(t), double(h - b), double(h)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            Rectangle clip(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            // A cell without size in the source or the target is left out; this also keeps the
            // divisions below from dividing by zero.
            if (sw <= 0 || sh <= 0 || clip.isEmpty()) continue;
            Matrix m;
            // Corners come out at scale 1, as their margins are equal on both sides; the middle
            // column of the example is stretched by 80 / 10 = 8.
            m.a = clip.width / sw;
            m.d = clip.height / sh;
            // Shifts the scaled source so that the cell's left cut falls on the target's: 10 - 10
            // * 8 = -70 sends source x 10 to 10 and x 20 to 90.
            m.tx = clip.x - sx[i] * m.a;
            m.ty = clip.y - sy[j] * m.d;
            // The whole source is drawn for each cell and the clip keeps the part that belongs
            // there. Without it, each cell would paint over its neighbours.
            out->draw(src, m, clip, true);
        }
    return out;
}

}  // namespace

TEST(Render, FilledShapesAndAlpha) {
    RenderScene s;
    s.stage->addChild(rect(10, 10, 30, 20, 0xFF0000));
    s.stage->addChild(rect(100, 100, 50, 50, 0x0000FF, 0.5));
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0x00FF00);
    // The fill is left open here, with no endFill, and the circle must show all the same.
    circle->graphics().drawCircle(60, 150, 20);
    s.stage->addChild(circle);
    EXPECT_EQ(s.px(20, 20), 0xFFFF0000u);
    EXPECT_EQ(s.px(9, 9), 0xFFFFFFFFu);
    EXPECT_EQ(s.px(40, 20), 0xFFFFFFFFu);  // right edge excluded
    // Half blue over white leaves red and green at 127.5, so either rounding is accepted.
    EXPECT_TRUE(near(s.px(120, 120), 0xFF7F7FFF, 2));
    EXPECT_EQ(s.px(60, 150), 0xFF00FF00u);
    EXPECT_EQ(s.px(44, 134), 0xFFFFFFFFu);  // inside the box, outside the circle
}

TEST(Render, AlphaMultipliesDownTheTree) {
    RenderScene s;
    auto parent = std::make_shared<Sprite>();
    // The child has alpha 1 of its own; the grey below can only come from the parent's 0.5.
    parent->setAlpha(0.5);
    parent->addChild(rect(0, 0, 50, 50, 0x000000));
    s.stage->addChild(parent);
    EXPECT_TRUE(near(s.px(25, 25), 0xFF808080, 2));
    parent->setAlpha(0);  // invisible, but still there
    // Needed because the surface still holds the picture drawn at alpha 0.5.
    s.draw();
    EXPECT_EQ(s.px(25, 25), 0xFFFFFFFFu);
}

TEST(Render, LinesAndRoundedRectangles) {
    RenderScene s;
    auto sh = std::make_shared<Shape>();
    sh->graphics().lineStyle(4, 0x000000);
    sh->graphics().moveTo(10, 100);
    sh->graphics().lineTo(190, 100);
    // Ends the line style, so the rounded rectangle that follows is filled without an outline.
    sh->graphics().lineStyle();
    sh->graphics().beginFill(0xFF0000);
    sh->graphics().drawRoundRect(20, 20, 100, 60, 40);
    s.stage->addChild(sh);
    EXPECT_EQ(s.px(100, 100), 0xFF000000u);
    EXPECT_EQ(s.px(100, 99), 0xFF000000u);
    EXPECT_EQ(s.px(100, 104), 0xFFFFFFFFu);
    EXPECT_EQ(s.px(70, 50), 0xFFFF0000u);
    EXPECT_EQ(s.px(21, 21), 0xFFFFFFFFu);  // the rounded corner is cut away
    Rectangle b = sh->getBounds(s.stage.get());
    // The bounds take in half the line's thickness at both ends: 10 - 2 = 8 and 190 + 2 = 192.
    EXPECT_DOUBLE_EQ(b.x, 8);
    EXPECT_DOUBLE_EQ(b.right(), 192);
}

TEST(Render, ScrollRectClipsDrawing) {
    RenderScene s;
    auto view = std::make_shared<Sprite>();
    view->setX(50);
    view->setY(50);
    // The rectangle's corner moves to the sprite's origin: content x shows at 50 + x - 20, and the
    // window covers stage 50 to 90 both ways.
    view->setScrollRect(Rectangle(20, 0, 40, 40));
    view->addChild(rect(0, 0, 100, 100, 0x0000FF));
    view->addChild(rect(25, 5, 10, 10, 0xFF0000));
    s.stage->addChild(view);
    EXPECT_EQ(s.px(55, 55), 0xFFFF0000u);  // content x 25 shows at 50 + 5
    EXPECT_EQ(s.px(80, 80), 0xFF0000FFu);
    EXPECT_EQ(s.px(90, 60), 0xFFFFFFFFu);  // beyond the 40-pixel window
    // Content x 15 would fall here, but it lies left of the scroll rectangle and must be cut off.
    EXPECT_EQ(s.px(45, 60), 0xFFFFFFFFu);
}

TEST(Render, BitmapPixelsAndTransforms) {
    auto bmd = std::make_shared<BitmapData>(4, 4, true, 0x00000000);
    bmd->setPixel32(0, 0, 0xFFFF0000);
    bmd->setPixel32(3, 3, 0x800000FF);
    EXPECT_EQ(bmd->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(near(bmd->getPixel32(3, 3), 0x800000FF));
    EXPECT_EQ(bmd->getPixel32(1, 1), 0u);
    // Covers pixels 1 and 2 both ways and so leaves the marked corners (0, 0) and (3, 3) for the
    // checks on the stage.
    bmd->fillRect(Rectangle(1, 1, 2, 2), 0xFF00FF00);
    EXPECT_EQ(bmd->getPixel(2, 2), 0x00FF00u);

    RenderScene s;
    auto bmp = std::make_shared<Bitmap>(bmd);
    bmp->setScaleX(10);
    bmp->setScaleY(10);
    bmp->setX(20);
    s.stage->addChild(bmp);
    EXPECT_EQ(s.px(25, 5), 0xFFFF0000u);   // pixel (0,0) scaled by 10
    EXPECT_EQ(s.px(45, 25), 0xFF00FF00u);  // pixel (2,2)
    // Pixel (3, 3), blue at alpha 0x80 over white: red and green keep 127 of 255.
    EXPECT_TRUE(near(s.px(55, 35), 0xFF7F7FFF, 2));
    EXPECT_DOUBLE_EQ(bmp->width(), 40);

    // Pixel bytes in and out as big-endian ARGB.
    ByteArray bytes;
    for (uint32_t v : {0xFF112233u, 0xFF445566u}) bytes.writeUnsignedInt(v);
    // Writing leaves the position at the end, while setPixels reads from the position on; without
    // the rewind it would find no bytes.
    bytes.setPosition(0);
    auto two = std::make_shared<BitmapData>(2, 1, false, 0);
    two->setPixels(two->rect(), bytes);
    EXPECT_EQ(two->getPixel32(1, 0), 0xFF445566u);
    auto back = two->getPixels(two->rect());
    EXPECT_EQ(back->length(), 8u);
    // Read without a rewind: getPixels must return its bytes with the position at the start.
    EXPECT_EQ(back->readUnsignedInt(), 0xFF112233u);
    ByteArray shortBytes;
    // One pixel's 4 bytes for a rectangle that needs 8.
    shortBytes.writeUnsignedInt(1);
    shortBytes.setPosition(0);
    EXPECT_THROW(two->setPixels(two->rect(), shortBytes), EOFError);

    auto copy = std::make_shared<BitmapData>(4, 4, true, 0);
    // Source (0, 0) lands on (2, 2) and source (1, 1), green from the fill above, on (3, 3).
    copy->copyPixels(*bmd, Rectangle(0, 0, 2, 2), Point(2, 2));
    EXPECT_EQ(copy->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(copy->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(copy->getPixel32(0, 0), 0u);

    // Taken before the dispose, the clone must keep its pixels; the source refuses to be read from
    // then on.
    auto c = bmd->clone();
    bmd->dispose();
    EXPECT_THROW(bmd->getPixel32(0, 0), ArgumentError);
    EXPECT_EQ(c->getPixel32(0, 0), 0xFFFF0000u);
    s.draw();  // a disposed picture draws nothing
    EXPECT_EQ(s.px(25, 5), 0xFFFFFFFFu);
}

TEST(Render, NineRegionScalingThroughDraw) {
    // 30 x 30 source: 10-pixel corners in four colours, edges grey, centre
    // white.
    auto src = std::make_shared<BitmapData>(30, 30, true, 0xFF808080);
    src->fillRect(Rectangle(10, 10, 10, 10), 0xFFFFFFFF);
    src->fillRect(Rectangle(0, 0, 10, 10), 0xFFFF0000);
    src->fillRect(Rectangle(20, 0, 10, 10), 0xFF00FF00);
    src->fillRect(Rectangle(0, 20, 10, 10), 0xFF0000FF);
    src->fillRect(Rectangle(20, 20, 10, 10), 0xFF000000);
    src->setPixel32(0, 0, 0xFF123456);  // a marker that must stay in place
    // The 10 x 10 centre becomes 80 x 20, stretched 8 times across and twice down, so mixing up
    // the two scales would show.
    auto out = scale9(*src, 10, 10, 10, 10, 100, 40);
    ASSERT_EQ(out->width(), 100);
    ASSERT_EQ(out->height(), 40);
    EXPECT_EQ(out->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(out->getPixel32(5, 5), 0xFFFF0000u);
    // Target x 94 lies 4 into the right-hand corner, which starts at 90, so it shows source x 24.
    EXPECT_EQ(out->getPixel32(94, 5), 0xFF00FF00u);
    EXPECT_EQ(out->getPixel32(5, 34), 0xFF0000FFu);
    EXPECT_EQ(out->getPixel32(94, 34), 0xFF000000u);
    // Corners keep exactly 10 x 10 pixels.
    EXPECT_EQ(out->getPixel32(9, 5), 0xFFFF0000u);
    // The first column and last row of the right-hand corner: one pixel less in its size would
    // show grey here.
    EXPECT_EQ(out->getPixel32(90, 9), 0xFF00FF00u);
    // Stretched centre and edges.
    EXPECT_EQ(out->getPixel32(50, 20), 0xFFFFFFFFu);
    EXPECT_EQ(out->getPixel32(50, 4), 0xFF808080u);
    EXPECT_EQ(out->getPixel32(4, 20), 0xFF808080u);
    EXPECT_EQ(out->getPixel32(95, 20), 0xFF808080u);

    // The clip keeps a draw inside its cell.
    auto clipped = std::make_shared<BitmapData>(20, 20, true, 0);
    Matrix big;
    // At 4 times its size the red corner alone would cover 40 x 40, the whole target, so only the
    // clip can leave (15, 5) empty.
    big.a = big.d = 4;
    clipped->draw(*src, big, Rectangle(0, 0, 10, 10), false);
    EXPECT_EQ(clipped->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(clipped->getPixel32(15, 5), 0u);
}

TEST(Render, DrawDisplayObjectIntoBitmap) {
    auto holder = std::make_shared<Sprite>();
    holder->setX(500);  // the object's own position is ignored by draw
    holder->addChild(rect(0, 0, 10, 10, 0xFF0000));
    auto bmd = std::make_shared<BitmapData>(30, 30, true, 0);
    Matrix m;
    m.tx = 10;
    m.ty = 10;
    bmd->draw(*holder, m);
    // The matrix alone places the square, at 10 to 20 both ways. Were the holder's 500 counted
    // too, it would fall outside the bitmap.
    EXPECT_EQ(bmd->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(bmd->getPixel32(5, 5), 0u);
}

TEST(Render, ChineseTextPutsGlyphPixelsInItsBox) {
    render::TextLayout probe;
    render::TextStyle st;
    st.font = "Arial";
    st.size = 30;
    // Checked first, so that a machine without a Chinese font fails with that message and not with
    // puzzling pixel counts further on.
    probe.setRuns({{"汉字测试，塔恩威克", st}});
    EXPECT_EQ(probe.unknownGlyphs(), 0) << "no installed font covers the Chinese characters";

    RenderScene s(300, 100);
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("Arial", 30.0, 0x000000u));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText("汉字测试");
    tf->setX(20);
    tf->setY(20);
    s.stage->addChild(tf);
    // Four full-width glyphs of size 30 are about 120 pixels wide.
    EXPECT_NEAR(tf->textWidth(), 120, 8);
    // The field is 4 pixels wider than its text when it sizes itself.
    EXPECT_NEAR(tf->width(), tf->textWidth() + 4, 1e-9);
    EXPECT_EQ(tf->numLines(), 1);
    s.draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            // Black text on white: a pixel counts as dark when its red is below 128, so the faint
            // rims of the glyphs are not counted on either side.
            bool dark = channel(s.px(x, y), 16) < 128;
            bool inBox = x >= 20 && x < 20 + tf->width() && y >= 20 && y < 20 + tf->height();
            (inBox ? inside : outside) += dark ? 1 : 0;
        }
    EXPECT_GT(inside, 400);
    // Not one dark pixel may lie outside, so a glyph drawn beyond the field's measured size fails
    // the test.
    EXPECT_EQ(outside, 0);
}

TEST(Render, TextMetricsWrapAndScroll) {
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("Arial", 20.0));
    tf->setWidth(100);
    tf->setHeight(50);
    tf->setWordWrap(true);
    tf->setMultiline(true);
    // Thirty full-width characters of size 20 need about 600 pixels. With some 96 usable, about
    // four fit on a line, which makes far more lines than a height of 50 can show.
    tf->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
    EXPECT_GT(tf->numLines(), 3);
    EXPECT_LE(tf->textWidth(), 96.5);
    EXPECT_GT(tf->maxScrollV(), 1);
    int scrolls = 0;
    tf->addEventListener(Event::SCROLL, Handler::fn([&](Event&) { ++scrolls; }));
    tf->setScrollV(2);
    EXPECT_EQ(tf->scrollV(), 2);
    // Far past the end: the value is held at maxScrollV, and the move there sends one more event,
    // the second of the two counted below.
    tf->setScrollV(1000);
    EXPECT_EQ(tf->scrollV(), tf->maxScrollV());
    EXPECT_EQ(scrolls, 2);
    // Plain text is never markup.
    tf->setText("<b>&amp;</b>");
    EXPECT_EQ(tf->text(), "<b>&amp;</b>");
    // The angle bracket must be escaped on the way to Pango, which would otherwise take the text
    // for a tag.
    EXPECT_EQ(render::runsToPangoMarkup({{"<b>&", {}}}).find("<b>"), std::string::npos);
}

TEST(Render, HtmlSubsetToSpans) {
    TextFormat base = defaultFieldFormat();
    // One string for many cases: a relative size, a nested tag, a line break, named and numeric
    // entities, an unknown tag whose text stays, and a lone "<" that is kept as text.
    auto spans = parseHtmlText(
        "A<font color='#ff0000' size='+2'>B<b>C</b></font><br>D&lt;&amp;&#x4E2D;<u>E</u><unknown>F</unknown>< G", base);
    std::string text;
    for (auto& s : spans) text += s.text;
    EXPECT_EQ(text, "ABC\nD<&中EF< G");
    // Guards the indexing that follows, which would otherwise read past the end of a shorter list.
    ASSERT_GE(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "A");
    EXPECT_EQ(*spans[1].format.color, 0xFF0000u);
    // The size "+2" counts from the base format, so 14 means a base of 12.
    EXPECT_EQ(*spans[1].format.size, 14);
    EXPECT_TRUE(*spans[2].format.bold);
    // The bold span sits inside the font tag and must still carry its colour.
    EXPECT_EQ(*spans[2].format.color, 0xFF0000u);
    bool underlined = false;
    // Looked up by its text, as the spans before it may be split in more than one way.
    for (auto& s : spans)
        if (s.text == "E") underlined = *s.format.underline;
    EXPECT_TRUE(underlined);
    auto para = parseHtmlText("<p align='center'>x</p><p>y</p>", base);
    std::string pt;
    for (auto& s : para) pt += s.text;
    // The newline stands between paragraphs; the last one adds none.
    EXPECT_EQ(pt, "x\ny");
    EXPECT_EQ(*para[0].format.align, "center");
}

TEST(Render, GlowOutlinesText) {
    // With a black background and black text the glyph itself cannot be seen, so any red counted
    // must come from the glow.
    RenderScene s(200, 80, 0x000000);
    auto tf = std::make_shared<TextField>();
    tf->setDefaultTextFormat(TextFormat("Arial", 40.0, 0x000000u));
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText("字");
    tf->setX(20);
    tf->setY(10);
    s.stage->addChild(tf);
    auto redPixels = [&] {
        // Draws anew for every count, as the filters change between the two.
        s.draw();
        int n = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x)
                if (channel(s.px(x, y), 16) > 60) ++n;
        return n;
    };
    EXPECT_EQ(redPixels(), 0);  // black on black
    tf->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1.0, 4, 4, 4, 1)});
    EXPECT_GT(redPixels(), 200);
    // The filter list holds copies.
    auto f = tf->filters();
    ASSERT_EQ(f.size(), 1u);
    // Changes the filter that filters() returned. Asking again must still give red, so the field
    // did not hand out its own object.
    static_cast<GlowFilter&>(*f[0]).color = 0x00FF00;
    EXPECT_EQ(static_cast<GlowFilter&>(*tf->filters()[0]).color, 0xFF0000u);
}

TEST(Render, ColorMatrixGreysAWholeSubtree) {
    RenderScene s;
    auto panel = std::make_shared<Sprite>();
    panel->addChild(rect(0, 0, 50, 50, 0xFF0000));
    panel->addChild(rect(50, 0, 50, 50, 0x00FF00));
    s.stage->addChild(panel);
    // Four rows of five, for red, green, blue and alpha. The first three are alike, which makes
    // grey, and the last passes alpha through unchanged. The filter sits on the parent and must
    // reach both children.
    panel->setFilters({std::make_shared<ColorMatrixFilter>(std::vector<double>{
        0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0, 0, 0, 1, 0})});
    uint32_t red = s.px(25, 25), green = s.px(75, 25);
    // 78.7 rounds to 79, which is 4F; the green square gives 155.4, which is 9B.
    EXPECT_TRUE(near(red, 0xFF4F4F4F, 1));    // 0.3086 * 255
    EXPECT_TRUE(near(green, 0xFF9B9B9B, 1));  // 0.6094 * 255
    EXPECT_EQ(s.px(150, 150), 0xFFFFFFFFu);   // outside the panel
}

TEST(Render, PngRoundTripAndDeterminism) {
    auto build = [] {
        RenderScene s;
        s.stage->addChild(rect(10, 10, 100, 50, 0x336699));
        auto tf = std::make_shared<TextField>();
        tf->setHtmlText("<font color='#ff0000'>你好</font> world");
        s.stage->addChild(tf);
        // The surface does not exist before the first drawing, so this must come before encodePng.
        s.draw();
        return s.surface->encodePng();
    };
    auto a = build(), b = build();
    // Two scenes built apart must give the same bytes, so neither the drawing nor the file may
    // depend on anything but the content.
    EXPECT_EQ(a, b);
    auto decoded = BitmapData::fromPng(a.data(), a.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getPixel32(50, 30), 0xFF336699u);
    // Ten bytes hold the 8-byte signature and a piece of the first chunk's length.
    EXPECT_EQ(BitmapData::fromPng(a.data(), 10), nullptr);
}

// Pictures decoded when first used: the bytes are checked at once (a
// damaged or cut file is refused as before), the size is known without
// decoding, and the pixels equal those decoded at once.
TEST(DeferredPng, ChecksAtOnceDecodesOnFirstUse) {
    // Half transparent with an opaque patch, so the comparison covers both blended and full alpha.
    BitmapData src(37, 21, true, 0x80336699u);
    src.fillRect(Rectangle(5, 4, 10, 6), 0xFFFF8800u);
    const std::vector<uint8_t> png = src.surface()->encodePng();

    auto eager = BitmapData::fromPng(png.data(), png.size());
    auto lazy = BitmapData::fromPngDeferred(png.data(), png.size());
    ASSERT_TRUE(eager);
    ASSERT_TRUE(lazy);
    EXPECT_FALSE(lazy->disposed());
    EXPECT_EQ(lazy->width(), 37);
    EXPECT_EQ(lazy->height(), 21);
    EXPECT_EQ(lazy->getVector(lazy->rect()), eager->getVector(eager->rect()));

    // Refused as a whole: not a PNG, cut short, any byte of a chunk changed.
    EXPECT_EQ(BitmapData::fromPngDeferred(png.data(), 10), nullptr);
    // The missing byte is the last of the end chunk's CRC: the rows are all there, and the file
    // must still be refused.
    EXPECT_EQ(BitmapData::fromPngDeferred(png.data(), png.size() - 1), nullptr);
    const std::vector<uint8_t> text{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!', '!', '!'};
    EXPECT_EQ(BitmapData::fromPngDeferred(text.data(), text.size()), nullptr);
    // Byte 12 starts the header chunk's type, 18 lies in its width, the third is halfway through
    // the file, and size - 5 is the last letter of the end chunk's type, just before its CRC.
    for (size_t at : {size_t{12}, size_t{18}, png.size() / 2, png.size() - 5}) {
        std::vector<uint8_t> bad = png;
        bad[at] ^= 0x21;
        EXPECT_EQ(BitmapData::fromPngDeferred(bad.data(), bad.size()), nullptr) << "byte " << at;
    }

    // Disposed before it was ever decoded.
    auto gone = BitmapData::fromPngDeferred(png.data(), png.size());
    // No pixel was asked for so far; dispose must work on the undecoded picture, and its known
    // size must be refused afterwards.
    gone->dispose();
    EXPECT_TRUE(gone->disposed());
    EXPECT_THROW(gone->width(), ArgumentError);
}

// A deferred picture drawn on the stage is decoded then and draws as one
// decoded at once.
TEST(DeferredPng, DrawnLikeAPictureDecodedAtOnce) {
    BitmapData src(16, 12, true, 0xFF22AA44u);
    const std::vector<uint8_t> png = src.surface()->encodePng();
    // Returns the whole frame as PNG bytes, so a wrong place, size or colour anywhere in the 40 x
    // 30 picture makes the two differ.
    auto frame = [&](std::shared_ptr<BitmapData> pic) {
        auto stage = std::make_shared<Stage>(40, 30);
        auto b = std::make_shared<Bitmap>(pic);
        b->setX(7);
        b->setY(5);
        stage->addChild(b);
        render::Surface out(40, 30, false);
        stage->drawTo(out);
        return out.encodePng();
    };
    EXPECT_EQ(frame(BitmapData::fromPngDeferred(png.data(), png.size())),
              frame(BitmapData::fromPng(png.data(), png.size())));
}

// A clone shares its source's pixels until either is written: one decoded
// copy of a picture class however many users it has, and every write
// (each way of writing) stays its own picture's.
TEST(BitmapClone, SharesPixelsUntilWritten) {
    BitmapData src(8, 6, true, 0xFF112233u);
    const std::vector<uint8_t> png = src.surface()->encodePng();
    auto original = BitmapData::fromPngDeferred(png.data(), png.size());
    auto a = original->clone(), b = original->clone();
    // Compares the surfaces themselves, not their pixels: the clones must use the very same one.
    EXPECT_EQ(a->surface(), original->surface());
    EXPECT_EQ(b->surface(), original->surface());

    const auto other = std::make_shared<BitmapData>(8, 6, true, 0xFF00FF00u);
    ByteArray bytes;
    for (int i = 0; i < 4; ++i) bytes.writeUnsignedInt(0xFFFF0000u);
    // Each of these changes at least one pixel of the 0xFF112233 picture; one that wrote the same
    // colour would make the comparison of pixels below fail.
    const std::vector<std::function<void(BitmapData&)>> writes = {
        [](BitmapData& d) { d.setPixel(1, 1, 0xFF0000); },
        [](BitmapData& d) { d.setPixel32(1, 1, 0xFFFF0000u); },
        [](BitmapData& d) { d.fillRect(Rectangle(0, 0, 2, 2), 0xFFFF0000u); },
        [&](BitmapData& d) { d.copyPixels(*other, Rectangle(0, 0, 2, 2), Point(0, 0)); },
        [&](BitmapData& d) { d.draw(*other); },
        [&](BitmapData& d) {
            // Rewinds by itself, as the position stands at the end after the words were written.
            bytes.setPosition(0);
            d.setPixels(Rectangle(0, 0, 2, 2), bytes);
        },
        [](BitmapData& d) { d.setVector(Rectangle(0, 0, 2, 2), {1, 2, 3, 4}); },
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        // Two fresh clones per way of writing: one is written and the other shows whether the
        // write leaked into the shared pixels.
        auto written = original->clone(), kept = original->clone();
        writes[i](*written);
        // The write must have given this clone a surface of its own; the original keeps the shared
        // one.
        EXPECT_NE(written->surface(), original->surface()) << i;
        EXPECT_EQ(kept->getVector(kept->rect()), original->getVector(original->rect())) << i;
        EXPECT_NE(written->getVector(written->rect()), original->getVector(original->rect())) << i;
    }
    // Written after cloning, the source keeps the clone as it was.
    auto before = original->clone();
    // The other direction: here the source is written while clones still use its surface, so it is
    // the source that must move to a copy.
    original->fillRect(original->rect(), 0u);
    EXPECT_EQ(before->getPixel32(3, 3), 0xFF112233u);
    EXPECT_EQ(original->getPixel32(3, 3), 0u);
    // A disposed clone leaves the others their pixels.
    a->dispose();
    // By now the source has been overwritten and a is disposed, yet b must still reach the first
    // pixels.
    EXPECT_EQ(b->getPixel32(3, 3), 0xFF112233u);
}

// A picture made to be drawn over whole starts as the constructor's with no
// fill (large enough to be mapped in one step), and refuses the same sizes.
TEST(BitmapWholeDraw, StartsAsTheConstructorsAndRefusesTheSameSizes) {
    struct Case {
        int w, h;
        bool transparent;
    };
    // 300 x 300 takes 360000 bytes at four a pixel, 3 x 2 only 24, so both a large and a tiny
    // block of memory are tried, each with and without alpha.
    for (const Case& c : std::vector<Case>{{300, 300, true}, {300, 300, false}, {3, 2, true}, {3, 2, false}}) {
        auto made = BitmapData::forWholeDraw(c.w, c.h, c.transparent);
        BitmapData plain(c.w, c.h, c.transparent, 0);
        ASSERT_EQ(made->width(), c.w);
        ASSERT_EQ(made->height(), c.h);
        EXPECT_EQ(made->transparent(), c.transparent);
        // Corners, edge middles and centre stand for the whole picture. They are compared with the
        // constructor's pixels, not a fixed colour, as the opaque kind may read back another value
        // than 0.
        for (int y : {0, c.h / 2, c.h - 1})
            for (int x : {0, c.w / 2, c.w - 1}) EXPECT_EQ(made->getPixel32(x, y), plain.getPixel32(x, y)) << x << "," << y;
        // Pixel (1, 1) exists even in the 3 x 2 case; the write shows that the picture can be used
        // like any other.
        made->setPixel32(1, 1, 0xFF336699u);
        EXPECT_EQ(made->getPixel32(1, 1), 0xFF336699u);
    }
    // No width, no height, one side too long, and last a picture whose sides are both below 8192
    // but which has 16781312 pixels, one row of 4096 more than 4096 x 4096.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {8192, 1}, {4096, 4097}})
        EXPECT_THROW(BitmapData::forWholeDraw(w, h, true), ArgumentError) << w << "x" << h;
}
