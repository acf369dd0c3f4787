/*
 * Builds a complete scene in one pass and then leaves it to events. The build function hangs a
 * single root sprite on the stage and adds children from back to front, while two helpers supply
 * the text fields and the sample picture. After it returns, the code here runs only through
 * listeners: frame events turn the star and scroll the list, a click repaints the button, and a
 * timer rewrites the seconds text. The listeners reach these objects through weak pointers and do
 * nothing once the object is gone.
 */
#include "Demo.h"

#include <cmath>
#include <string>

#include "rt/core/Clock.h"
#include "rt/core/Random.h"
#include "rt/core/Timer.h"
#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Events.h"
#include "rt/display/Filters.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace demo {

namespace {

std::shared_ptr<rt::TextField> label(const std::string& html, double x, double y, double size, uint32_t color) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f("Arial", size, color);
    t->setDefaultTextFormat(f);
    t->setAutoSize(rt::TextFieldAutoSize::LEFT);
    t->setSelectable(false);
    t->setHtmlText(html);
    t->setX(x);
    t->setY(y);
    return t;
}

std::shared_ptr<rt::BitmapData> makePicture() {
    // A gradient with a checker pattern, drawn pixel by pixel.
    auto bmd = std::make_shared<rt::BitmapData>(160, 120, true, 0);
    std::vector<uint32_t> px;
    px.reserve(160 * 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            // Dividing by 159 and 119, the last column and row, makes each ramp reach its full
            // range: x = 0 gives red 0 and x = 159 gives exactly 255.
            uint32_t r = static_cast<uint32_t>(x * 255 / 159), g = static_cast<uint32_t>(y * 255 / 119), b = 160;
            // Integer division sorts pixels into 20-pixel cells, and cells with an even sum get
            // the brighter blue. Pixel (25, 5) lies in cell 1 + 0 = 1, so it keeps 160; pixel (25,
            // 25) gives 1 + 1 = 2 and takes 230.
            if (((x / 20) + (y / 20)) % 2 == 0) b = 230;
            // Pixels are appended row by row, so the loop over y must stay the outer one. The top
            // byte makes each pixel opaque.
            px.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
        }
    bmd->setVector(bmd->rect(), px);
    return bmd;
}

}  // namespace

// Each call adds another root with its own listeners and timer, so call it once per stage.
void build(const std::shared_ptr<rt::Stage>& stage) {
    stage->setFrameRate(30);
    stage->setColor(0x1E2733);

    auto root = std::make_shared<rt::Sprite>();
    stage->addChild(root);

    // Header band and title.
    auto header = std::make_shared<rt::Shape>();
    header->graphics().beginFill(0x2F4F6F);
    header->graphics().drawRect(0, 0, 640, 150);
    header->graphics().endFill();
    // Added before the title and subtitle so that the band lies behind them.
    root->addChild(header);
    auto title = label("<b>Tarnwick</b>", 40, 24, 48, 0xFFFFFF);
    root->addChild(title);
    auto subtitle = label("塔恩威克 · <font color='#FFD24A'>运行时演示</font>", 42, 90, 30, 0xE0E8F0);
    subtitle->setFilters({std::make_shared<rt::GlowFilter>(0x000000, 0.8, 4, 4, 4, 1)});
    root->addChild(subtitle);

    // Vector shapes.
    auto shapes = std::make_shared<rt::Shape>();
    auto& g = shapes->graphics();
    g.lineStyle(4, 0xFFFFFF);
    g.beginFill(0xE0544B);
    g.drawRoundRect(40, 190, 170, 120, 30);
    g.endFill();
    // Called without arguments, this ends the white outline, so the circle and the triangle are
    // only filled.
    g.lineStyle();
    g.beginFill(0x4BB4E0, 0.8);
    g.drawCircle(320, 250, 62);
    g.endFill();
    g.beginFill(0x7ACB5A);
    g.moveTo(440, 310);
    g.lineTo(520, 190);
    g.lineTo(600, 310);
    // Only two sides of the triangle are drawn; ending the fill closes the third.
    g.endFill();
    root->addChild(shapes);

    // A picture and its grey copy (colour matrix on the whole object).
    auto pic = makePicture();
    auto bmp = std::make_shared<rt::Bitmap>(pic);
    bmp->setX(40);
    bmp->setY(350);
    root->addChild(bmp);
    // Both bitmaps share the same pixel data. The filter belongs to this object, so the first one
    // keeps its colours.
    auto grey = std::make_shared<rt::Bitmap>(pic);
    grey->setX(230);
    grey->setY(350);
    // Four rows of five numbers give the new red, green, blue and alpha. The first three rows are
    // equal, which makes the result grey, and their weights add up to 1, so white stays white. The
    // top left pixel (0, 0, 230) becomes about 0.082 * 230 = 19 in each channel.
    grey->setFilters({std::make_shared<rt::ColorMatrixFilter>(std::vector<double>{
        0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0, 0, 0, 0, 1, 0})});
    root->addChild(grey);

    // A spinning star, turned by the frame event.
    auto star = std::make_shared<rt::Shape>();
    star->graphics().beginFill(0xFFD24A);
    // Eleven points, 36 degrees apart, alternate between radius 60 and 26, starting straight up at
    // (0, -60). Point 10 falls on point 0 again and closes the outline. The points surround (0,
    // 0), so the star turns about its own centre.
    for (int i = 0; i <= 10; ++i) {
        double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        double r = i % 2 == 0 ? 60 : 26;
        if (i == 0)
            star->graphics().moveTo(std::cos(a) * r, std::sin(a) * r);
        else
            star->graphics().lineTo(std::cos(a) * r, std::sin(a) * r);
    }
    star->graphics().endFill();
    star->setX(520);
    star->setY(410);
    root->addChild(star);
    // Listeners hold their own objects weakly: a listener that held its
    // dispatcher would keep both alive for ever (a leak at exit).
    star->addEventListener(rt::Event::ENTER_FRAME, rt::Handler::fn([w = std::weak_ptr<rt::Shape>(star)](rt::Event&) {
                               if (auto star = w.lock()) star->setRotation(star->rotation() + 3);
                           }));

    // A clipped list that scrolls by itself.
    auto list = std::make_shared<rt::Sprite>();
    list->setX(40);
    list->setY(510);
    // The frame listener below dereferences this rectangle, so it must be set before the first
    // frame event.
    list->setScrollRect(rt::Rectangle(0, 0, 560, 180));
    const char* rows[] = {"获得石币：1200", "宠物升级！当前等级：12", "发现了一只稀有的宠物", "装备强化成功",
                          "进入了新的地图", "每3天至少需要联网1次", "任务完成，获得奖励", "欢迎来到塔恩威克"};
    for (int i = 0; i < 16; ++i) {
        auto row = std::make_shared<rt::Sprite>();
        row->graphics().beginFill(i % 2 ? 0x2A3644 : 0x334255);
        row->graphics().drawRect(0, 0, 560, 44);
        row->graphics().endFill();
        row->setY(i * 44);
        row->addChild(label(std::string("<font color='#9FD0FF'>") + std::to_string(i + 1) + ".</font> " + rows[i % 8],
                            10, 8, 22, 0xFFFFFF));
        list->addChild(row);
    }
    root->addChild(list);
    list->addEventListener(rt::Event::ENTER_FRAME, rt::Handler::fn([w = std::weak_ptr<rt::Sprite>(list)](rt::Event&) {
                               auto list = w.lock();
                               if (!list) return;
                               auto r = *list->scrollRect();
                               // The 16 rows are 704 high and the window 180, so the offset wraps
                               // at 524: 522 goes to 523, then 523 + 1 goes back to 0.
                               r.y = std::fmod(r.y + 1, 16 * 44 - 180);
                               list->setScrollRect(r);
                           }));

    // A button: press it to change its colour.
    auto button = std::make_shared<rt::Sprite>();
    button->setButtonMode(true);
    button->setX(40);
    button->setY(730);
    // The click listener stores a copy of this lambda inside the button, so a strong pointer here
    // would make the button own itself.
    auto paint = [w = std::weak_ptr<rt::Sprite>(button)](uint32_t colour) {
        auto button = w.lock();
        if (!button) return;
        // Without clearing, every click would add another rectangle on top of the earlier ones.
        button->graphics().clear();
        button->graphics().beginFill(colour);
        button->graphics().drawRoundRect(0, 0, 260, 70, 20);
        button->graphics().endFill();
    };
    paint(0x3C8D5A);
    auto caption = label("点我换颜色", 60, 18, 28, 0xFFFFFF);
    // Keeps the text from being the mouse target in place of the button beneath it.
    caption->setMouseEnabled(false);
    button->addChild(caption);
    root->addChild(button);
    button->addEventListener(rt::MouseEvent::CLICK, rt::Handler::fn([paint](rt::Event&) {
                                 paint(0xFF000000u | static_cast<uint32_t>(rt::random() * 0xFFFFFF));
                             }));

    // A one-second timer.
    auto clockText = label("计时：0 秒", 340, 748, 26, 0xFFD24A);
    root->addChild(clockText);
    auto timer = std::make_shared<rt::Timer>(1000);
    timer->addEventListener(rt::TimerEvent::TIMER,
                            rt::Handler::fn([text = std::weak_ptr<rt::TextField>(clockText),
                                             self = std::weak_ptr<rt::Timer>(timer)](rt::Event&) {
                                auto clockText = text.lock();
                                auto timer = self.lock();
                                // The timer is not part of the display list, so the text field and
                                // the timer can end at different times and both are checked.
                                if (clockText && timer)
                                    clockText->setText("计时：" + std::to_string(timer->currentCount()) + " 秒");
                            }));
    timer->start();

    auto footer = label("<font color='#8899AA'>Esc：返回键 · 关闭窗口：退出</font>", 40, 880, 20, 0xFFFFFF);
    root->addChild(footer);
}

}  // namespace demo
