// A panel holding a 100-row list scrolled half-way and a combo box whose
// list is open, built from a layout and drawn headless; compared with
// golden/panel_list_combo.png.
#include <string>

#include "Golden.h"
#include "UiFixture.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/List.h"
#include "kit/core/components/Panel.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/View.h"
#include "rt/display/Sprite.h"
#include "rt/io/Xml.h"

namespace {

using tw::Component;

// A row is 58 high with a gap of 6, so a line takes 64 and ten rows without the last gap take 634,
// the height of the bar. The background is 1100 high in a panel of 820, which makes the panel
// scroll as well.
const char* kPanelLayout = R"(<View>
  <Panel name="panel" x="40" y="60" width="560" height="820" vScrollBarSkin="g.vs">
    <Image url="g.bg" width="540" height="1100" sizeGrid="30,30,30,30"/>
    <Label text="宠物仓库" x="24" y="22" size="30" bold="true" color="0xFFE7A0"/>
    <List name="list" x="24" y="90" repeatY="10" spaceY="6">
      <Box name="render">
        <Image url="g.row" width="450" height="58" sizeGrid="12,12,12,12"/>
        <Clip name="selectBox" url="g.sel" clipY="2"/>
        <Label name="label" x="18" y="14" size="24" color="0xFFFFFF"/>
        <Label name="level" x="330" y="14" size="24" color="0xFFE7A0"/>
      </Box>
      <VScrollBar name="scrollBar" skin="g.vs" x="466" height="634"/>
    </List>
    <ComboBox name="combo" x="270" y="24" width="220" height="44" skin="g.combo" sizeGrid="10,10,10,10"
              labels="全部,火系,水系,木系,光系,暗系,风系,土系" itemSize="22" labelSize="22" labelBold="true"
              labelColors="0x203040,0x203040,0x203040" scrollBarSkin="g.vs" selectedIndex="2"/>
  </Panel>
</View>)";

// The skins the layout names.
void defineGoldenPanelSkins() {
    // Registers a drawn bitmap in the current image domain under the name the layout uses. The
    // declared size comes from the bitmap itself, so the two cannot differ.
    auto define = [](const std::string& name, const std::shared_ptr<rt::BitmapData>& p) {
        tw::ImageDomain::current().define(std::make_shared<tw::ImageClass>(name, p->width(), p->height(), p));
    };
    // A sizeGrid of 30 on 80 x 80 leaves a 20 x 20 middle to stretch to 540 x 1100 while the
    // corners keep their shape. The row skin works the same way, with 12 on 40 x 40.
    define("g.bg", drawn(80, 80, [](rt::Graphics& g) { roundBox(g, 2, 2, 76, 76, 24, 0x2B1D14, 0xC89B3C, 4); }));
    define("g.row", drawn(40, 40, [](rt::Graphics& g) { roundBox(g, 1, 1, 38, 38, 12, 0x4A3626, 0x7A5A3A, 2); }));
    // Two frames of 58, the height of a row, for clipY="2". The second box starts at y = 60, which
    // is 58 plus the same margin of 2 as in the first.
    define("g.sel", drawn(450, 116, [](rt::Graphics& g) {
               roundBox(g, 2, 2, 446, 54, 12, 0x6B8FB5, 0xFFFFFF, 2);
               roundBox(g, 2, 60, 446, 54, 12, 0x8A6A20, 0xFFD24A, 4);
           }));
    // Arrows (three state frames of 16 x 20), track, thumb (16 x 40).
    define("g.vs", drawn(16, 40, [](rt::Graphics& g) { roundBox(g, 3, 0, 10, 40, 8, 0x1E140C, 0x1E140C, 0); }));
    // Stacks three 20-high state frames in one 16 x 60 bitmap. Frame k starts at 20 * k, and the
    // fills differ while the triangle stays in place, so a change of state does not move the
    // arrow.
    auto arrow = [](bool up) {
        return drawn(16, 60, [up](rt::Graphics& g) {
            const uint32_t fills[] = {0xC89B3C, 0xE8BB5C, 0x987020};
            for (int k = 0; k < 3; ++k) {
                double top = 20.0 * k;
                roundBox(g, 1, top + 1, 14, 18, 6, fills[k], 0x2B1D14, 1);
                g.lineStyle();
                g.beginFill(0x2B1D14);
                if (up) {
                    g.moveTo(8, top + 5);
                    g.lineTo(13, top + 14);
                    g.lineTo(3, top + 14);
                } else {
                    g.moveTo(3, top + 6);
                    g.lineTo(13, top + 6);
                    g.lineTo(8, top + 15);
                }
                g.endFill();
            }
        });
    };
    // The layout names just "g.vs"; the arrows and the thumb are registered under that name with
    // the suffixes $up, $down and $bar, so a renamed skin needs all four changed together.
    define("g.vs$up", arrow(true));
    define("g.vs$down", arrow(false));
    define("g.vs$bar", drawn(16, 120, [](rt::Graphics& g) {
               const uint32_t fills[] = {0xC89B3C, 0xE8BB5C, 0x987020};
               for (int k = 0; k < 3; ++k) roundBox(g, 2, 40.0 * k + 1, 12, 38, 10, fills[k], 0x2B1D14, 1);
           }));
    // Three frames of 44, the height of the box in the layout. The triangle lies inside the
    // stretched middle of the sizeGrid: 100 points become 200 at width 220, so x 94 to 108 is
    // drawn at 178 to 206.
    define("g.combo", drawn(120, 132, [](rt::Graphics& g) {
               const uint32_t fills[] = {0xF4ECD8, 0xFFF8E6, 0xE0D0B0};
               for (int k = 0; k < 3; ++k) {
                   roundBox(g, 1, 44.0 * k + 1, 118, 42, 12, fills[k], 0x8A5A1E, 2);
                   g.lineStyle();
                   g.beginFill(0x8A5A1E);
                   g.moveTo(94, 44.0 * k + 17);
                   g.lineTo(108, 44.0 * k + 17);
                   g.lineTo(101, 44.0 * k + 27);
                   g.endFill();
               }
           }));
}

class PanelRenderTest : public UiFixture {};

TEST_F(PanelRenderTest, PanelWithAListScrolledHalfWayAndAnOpenComboBox) {
    // The skins must be registered before createView parses a layout that refers to them.
    defineGoldenPanelSkins();
    stage().setColor(0x35506B);
    auto view = Component::create<tw::View>();
    view->createView(rt::parseXml(kPanelLayout));
    stage().addChild(view);
    auto panel = std::dynamic_pointer_cast<tw::Panel>(view->getChildByName("panel"));
    ASSERT_TRUE(panel);
    auto list = std::dynamic_pointer_cast<tw::List>(panel->getChildByName("list"));
    auto combo = std::dynamic_pointer_cast<tw::ComboBox>(panel->getChildByName("combo"));
    ASSERT_TRUE(list && combo);

    // The keys match the names of the two labels in the row template, which is how the values
    // reach them. The level runs from 10 to 49 and then repeats.
    rt::ValueArray rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(rt::Value::object(
            {{"label", "宠物 No." + std::to_string(i + 1)}, {"level", "Lv " + std::to_string(10 + i % 40)}}));
    list->setArray(rt::Value::array(std::move(rows)));
    frame();
    auto bar = list->scrollBar();
    ASSERT_TRUE(bar);
    // One column of ten rows and one spare line for partial scrolling.
    EXPECT_EQ(list->cells().size(), 11u);
    EXPECT_EQ(list->cellSize(), 64);
    EXPECT_EQ(bar->max(), 90 * 64);
    // 5760 / 2 + 20 = 2900, which is 45 lines of 64 and 20 over. Record 47 is then the third row
    // from the top, so the selection mark is part of the picture.
    bar->setValue(bar->max() / 2 + 20);  // half-way, part of a line in
    list->setSelectedIndex(47);
    frame();
    EXPECT_EQ(list->startIndex(), 45);
    EXPECT_EQ(list->content()->scrollRect()->y, 20);

    // The panel's content is taller than the panel: its own bar shows.
    EXPECT_TRUE(panel->vScrollBar()->visible());
    EXPECT_EQ(panel->vScrollBar()->max(), 1100 - 820);

    // Open the combo box with a touch on its button.
    rt::Point at = combo->localToGlobal({20, 20});
    tap(at.x, at.y);
    frame();
    ASSERT_TRUE(combo->isOpen());
    // The open list is a child of the stage, not of the panel, so the panel's clipping does not
    // cut it off.
    EXPECT_EQ(combo->list()->parent(), &stage());
    EXPECT_TRUE(combo->scrollBar()->visible());
    // One more frame before drawing, so that work the opening left for the next frame is in the
    // picture.
    frame();

    // The image depends on the skins, the row texts and both scroll states set above. Changing one
    // of them calls for a new golden image.
    rt::render::Surface frameSurface(640, 960, false);
    stage().drawTo(frameSurface);
    expectGolden(frameSurface, "panel_list_combo.png");
}

}  // namespace
