// The demo dialog: built from a layout text, shown as a pop-up over a
// screen and drawn headless; compared with the golden picture kept in
// golden/demo_dialog.png (a copy of the frame goes to the build folder).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Golden.h"
#include "UiFixture.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/managers/DialogManager.h"
#include "rt/display/Events.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Xml.h"
#include "rt/render/Surface.h"

namespace {

using tw::Button;
using tw::Component;

// The tests look up the buttons by the names "normal", "hover" and "pressed", and the pointer
// position in showDemo relies on the second button covering x 205 to 355 and y 580 to 646. Markup
// inside the text attribute is escaped so that the XML parser hands it to the HTML label as text.
// A visible change here also changes the golden picture.
const char* kDemoLayout = R"(<Dialog width="560" height="700">
  <Image url="png.comp.bg4" width="560" height="700" sizeGrid="40,40,40,40"/>
  <Label text="宠物商店" y="34" width="560" height="56" size="40" bold="true" align="center" color="0xFFE7A0"
         stroke="0x170702,1,4,4,12"/>
  <Tab name="tabs" x="55" y="110" skin="png.comp.tab" labels="属性,技能,天赋" selectedIndex="1" labelSize="22"
       labelColors="0xffffff,0xffffff,0xffe7a0"/>
  <Label x="50" y="170" width="460" isHtml="true" wordWrap="true" multiline="true" size="24" color="0xffffff"
         text="欢迎来到&lt;font color='#ffcc00'&gt;宠物商店&lt;/font&gt;！今日特价：&lt;b&gt;火焰龙蛋&lt;/b&gt;，限量三枚。"/>
  <Clip name="sel" x="145" y="260" url="png.comp.sgrid3" clipY="2" clipHeight="80" frame="1"/>
  <Label x="165" y="282" text="火焰龙蛋   100 钻石" size="28" color="0xffffff"/>
  <Clip name="unsel" x="145" y="350" url="png.comp.sgrid3" clipY="2" clipHeight="80" frame="0"/>
  <Label x="165" y="372" text="冰霜狼蛋   80 钻石" size="28" color="0xd0d0d0"/>
  <CheckBox x="55" y="470" skin="png.comp.checkbox" label="自动出售杂物" labelSize="24"
            labelColors="0xffffff,0xffffff,0xffffff" labelMargin="8" selected="true"/>
  <Button name="normal" x="40" y="580" width="150" height="66" skin="png.comp.btn_a1" sizeGrid="20,20,20,20"
          label="普通" labelSize="26" labelColors="0xffffff,0xffffff,0xffffff"/>
  <Button name="hover" x="205" y="580" width="150" height="66" skin="png.comp.btn_a1" sizeGrid="20,20,20,20"
          label="悬停" labelSize="26" labelColors="0xffffff,0xffffff,0xffffff"/>
  <Button name="pressed" x="370" y="580" width="150" height="66" skin="png.comp.btn_a1" sizeGrid="20,20,20,20"
          label="按下" labelSize="26" labelColors="0xffffff,0xffffff,0xffffff"/>
</Dialog>)";

class DemoDialog : public tw::Dialog {
public:
    // Parses the layout anew for each dialog, so the two tests share no components.
    void createChildren() override { createView(rt::parseXml(kDemoLayout)); }
};

// The skins the demo names, drawn here so the picture does not depend on
// the generated asset files.
void defineDemoSkins() {
    // A local helper, because this free function cannot reach the protected define() of the
    // fixture.
    auto define = [](const std::string& name, const std::shared_ptr<rt::BitmapData>& p) {
        tw::ImageDomain::current().define(std::make_shared<tw::ImageClass>(name, p->width(), p->height(), p));
    };
    // The layout's sizeGrid of 40 on each side leaves a middle of 93 - 80 = 13 pixels to stretch;
    // the rounded corners must stay inside the 40-pixel edges to keep their shape at 560 x 700.
    define("png.comp.bg4", drawn(93, 93, [](rt::Graphics& g) {
               roundBox(g, 2, 2, 89, 89, 36, 0x2B1D14, 0xC89B3C, 4);
               g.lineStyle(2, 0x6B4A22);
               g.drawRoundRect(10, 10, 73, 73, 24, 24);
           }));
    // The state pictures are stacked 66 rows apart, with boxes starting at rows 2, 68 and 134; the
    // last ends at 196, inside the 200 rows.
    define("png.comp.btn_a1", drawn(140, 200, [](rt::Graphics& g) {
               const uint32_t fills[] = {0x3A7BD5, 0x69A8F5, 0x1B4585};
               for (int k = 0; k < 3; ++k) {
                   roundBox(g, 2, 66 * k + 2, 136, 62, 30, fills[k], 0x0B2A55, 3);
                   // Drops the outline set for the box, so the gloss is a plain fill. It is
                   // fainter on the third picture, which makes the pressed look flatter.
                   g.lineStyle();
                   g.beginFill(0xFFFFFF, k == 2 ? 0.1 : 0.25);
                   g.drawRoundRect(10, 66 * k + 7, 120, 20, 16, 16);
                   g.endFill();
               }
           }));
    define("png.comp.checkbox", drawn(45, 135, [](rt::Graphics& g) {
               const uint32_t fills[] = {0xF4ECD8, 0xFFF8E6, 0xF4ECD8};
               for (int k = 0; k < 3; ++k) {
                   roundBox(g, 3, 45 * k + 3, 39, 39, 10, fills[k], 0x8A5A1E, 3);
                   // Only the third frame carries the tick, as a selected box shows state 2. There
                   // k is 2, so the stroke runs from 11,112 over 20,122 to 35,102.
                   if (k == 2) {
                       g.lineStyle(6, 0x2E9E3E);
                       g.moveTo(11, 45 * k + 22);
                       g.lineTo(20, 45 * k + 32);
                       g.lineTo(35, 45 * k + 12);
                   }
               }
           }));
    define("png.comp.tab", drawn(90, 106, [](rt::Graphics& g) {
               const uint32_t fills[] = {0x5A3E2B, 0x7A563B, 0xB5792F};
               for (int k = 0; k < 3; ++k) roundBox(g, 1, 35 * k + 1, 88, 33, 16, fills[k], 0x2B1D14, 2);
           }));
    // Two 80-high rows, matching clipY 2 and clipHeight 80 in the layout: frame 0 is the dull
    // upper row, frame 1 the lower one with the bright border.
    define("png.comp.sgrid3", drawn(270, 160, [](rt::Graphics& g) {
               roundBox(g, 2, 2, 266, 76, 20, 0x3A2A1E, 0x7A6A5A, 2);
               roundBox(g, 2, 82, 266, 76, 20, 0x5C4020, 0xFFD24A, 4);
           }));
}

// Both tests share one scene and differ in where the skins come from, so skins must be defined
// before showDemo() runs.
class DemoRenderTest : public UiFixture {
protected:
    // Shows the demo dialog over a striped screen with the pointer over the
    // middle button and the third one pressed, and draws the frame.
    std::shared_ptr<DemoDialog> showDemo(rt::render::Surface& out) {
        stage().setColor(0x35506B);
        auto screen = std::make_shared<rt::Sprite>();
        // Eight stripes of 120 fill the 960 rows of the stage.
        for (int i = 0; i < 8; ++i) {
            screen->graphics().beginFill(i % 2 ? 0x6C8EAD : 0x9CB7CF);
            screen->graphics().drawRect(0, 120 * i, 640, 120);
            screen->graphics().endFill();
        }
        stage().addChild(screen);
        // Added after the screen so that the pop-up is drawn above it.
        stage().addChild(tw::App::dialog);
        auto dialog = Component::create<DemoDialog>();
        dialog->popup();
        frame();
        // The offset 280,610 lies inside the "hover" button. It is taken from the dialog's
        // position, which popup() has set by then.
        move(dialog->x() + 280, dialog->y() + 610);
        auto pressed = std::dynamic_pointer_cast<Button>(dialog->getChildByName("pressed"));
        // The event goes straight to the button because there is a single pointer: a real press on
        // the third button would move it off the second, which would lose its hover state. The
        // layout has to keep a Button of this name, or the cast gives null.
        pressed->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN));
        // A second frame lets both state changes reach the pictures before the stage is drawn.
        frame();
        stage().drawTo(out);
        return dialog;
    }
};

TEST_F(DemoRenderTest, DemoDialogMatchesTheGoldenPicture) {
    defineDemoSkins();
    rt::render::Surface frameSurface(640, 960, false);
    auto dialog = showDemo(frameSurface);
    // Centred across, (640 - 560) / 2 = 40, and a little above the middle, (960 - 700) * 0.45 =
    // 117. The fixture resets the design size to 0, so the runtime stage size counts.
    EXPECT_EQ(dialog->x(), 40);
    EXPECT_EQ(dialog->y(), 117);
    // Checking the states first tells a wrong button state apart from a mere drawing difference.
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(dialog->getChildByName("normal"))->state(), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(dialog->getChildByName("hover"))->state(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(dialog->getChildByName("pressed"))->state(), 2);
    expectGolden(frameSurface, "demo_dialog.png");
}

// The same dialog with the skins of the generated asset file (the frame is
// written for a look; the three button states must show three pictures).
TEST_F(DemoRenderTest, DemoDialogWithTheGeneratedSkins) {
    std::string pack = std::string(TW_BINARY_DIR) + "/app/assets/comp.twpk";
    std::ifstream in(pack, std::ios::binary);
    ASSERT_TRUE(in) << "no generated asset file at " << pack;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rt::ByteArray file(bytes);
    std::vector<tw::AssetPackEntry> entries;
    std::string error;
    ASSERT_TRUE(tw::AssetPack::read(file, entries, error)) << error;
    // Takes the place of defineDemoSkins(): the layout finds the same skin names in the pack.
    tw::ImageDomain::current().definePack(entries);

    rt::render::Surface frameSurface(640, 960, false);
    auto dialog = showDemo(frameSurface);
    ASSERT_TRUE(frameSurface.writePng(goldenOutPath("demo_dialog_assets.png")));
    std::vector<uint32_t> centres;
    for (const char* name : {"normal", "hover", "pressed"}) {
        auto b = std::dynamic_pointer_cast<Button>(dialog->getChildByName(name));
        const auto& shown = b->bitmap()->bitmapData();
        ASSERT_TRUE(shown) << name;
        // The picture has the size given in the layout, not that of a skin frame, so the sample at
        // 20,33 is on its middle row.
        EXPECT_EQ(shown->width(), 150);
        EXPECT_EQ(shown->height(), 66);
        centres.push_back(shown->getPixel32(20, 33));
    }
    // All three pairs are needed: two checks alone would accept a first and third picture that are
    // equal.
    EXPECT_NE(centres[0], centres[1]);
    EXPECT_NE(centres[1], centres[2]);
    EXPECT_NE(centres[0], centres[2]);
}

}  // namespace
