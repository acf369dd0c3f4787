// A frame of a busy screen of the toolkit: 200 labels and 100 buttons built
// from a layout text, a tenth of the labels changing their text each
// frame, the pointer moving over the buttons; the frame is laid out and
// drawn at 640 x 960.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/View.h"
#include "kit/core/managers/ImageDomain.h"
#include "rt/core/Clock.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Stage.h"
#include "rt/io/Xml.h"
#include "rt/render/Surface.h"

namespace {

// Names run from l0 to l199 and from b0 to b99, and the rest of the file relies on them and on
// these positions. Labels fill 4 columns and 50 rows, the last at y = 10 + 49 * 12 = 598, just
// above the buttons, whose 20 rows start at 620 and end at 939, inside the 960 high stage.
std::string screenLayout() {
    std::string xml = "<View width=\"640\" height=\"960\">";
    for (int i = 0; i < 200; ++i) {
        int col = i % 4, row = i / 4;
        xml += "<Label name=\"l" + std::to_string(i) + "\" x=\"" + std::to_string(10 + col * 160) + "\" y=\"" +
               std::to_string(10 + row * 12) + "\" size=\"11\" color=\"0x203040\" text=\"攻击 " +
               std::to_string(i * 37) + "\"" + (i % 5 == 0 ? " stroke=\"0xffffff\"" : "") + "/>";
    }
    for (int i = 0; i < 100; ++i) {
        int col = i % 5, row = i / 5;
        xml += "<Button name=\"b" + std::to_string(i) + "\" x=\"" + std::to_string(8 + col * 126) + "\" y=\"" +
               std::to_string(620 + row * 16) + "\" width=\"120\" height=\"15\" skin=\"png.comp.btn_a1\"" +
               " sizeGrid=\"20,2,20,2\" labelSize=\"10\" label=\"按钮" + std::to_string(i) + "\"/>";
    }
    return xml + "</View>";
}

// Installs a process-wide clock, stage, services and skin, so two of these must not live at once.
// The constructor runs one frame, which keeps the first frame out of the timed loops.
struct Screen {
    Screen() {
        clock = std::make_shared<rt::ManualClock>(0);
        rt::setClock(clock);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::App::initServices();
        // The skin is drawn here, so no asset file is needed: three bands of colour, rows 0 to 65,
        // 66 to 131 and 132 to 199. It must be defined under the name the layout gives its buttons
        // before the view is built.
        auto skin = std::make_shared<rt::BitmapData>(140, 200, true, 0xFF3A7BD5);
        skin->fillRect({0, 66, 140, 66}, 0xFF69A8F5);
        skin->fillRect({0, 132, 140, 68}, 0xFF1B4585);
        tw::ImageDomain::current().define(std::make_shared<tw::ImageClass>("png.comp.btn_a1", 140, 200, skin));
        view = tw::Component::create<tw::View>();
        view->createView(rt::parseXml(screenLayout()));
        tw::App::stage->addChild(view);
        for (int i = 0; i < 200; ++i)
            labels.push_back(std::dynamic_pointer_cast<tw::Label>(view->getChildByName("l" + std::to_string(i))));
        step();
    }
    // The view and labels are released while the services and the stage still exist; the system
    // clock is put back last for whatever runs next.
    ~Screen() {
        view.reset();
        labels.clear();
        tw::App::disposeServices();
        tw::App::stage.reset();
        tw::ImageDomain::current().clear();
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    void step() {
        clock->advance(33);
        tw::App::stage->runFrame();
    }
    std::shared_ptr<rt::ManualClock> clock;
    std::shared_ptr<tw::View> view;
    std::vector<std::shared_ptr<tw::Label>> labels;
};

void BM_FrameOfBusyScreen(benchmark::State& state) {
    Screen s;
    rt::render::Surface surface(640, 960, false);
    int n = 0;
    for (auto _ : state) {
        // Frame n changes labels n * 20 to n * 20 + 19, wrapping at 200. Label 0 returns at frame
        // 10 with the number 10 instead of 0, so its text really differs.
        for (int i = 0; i < 20; ++i) s.labels[static_cast<size_t>((n * 20 + i) % 200)]->setText("攻击 " + std::to_string(n + i));
        // Aims at the middle of button b with the layout's own numbers: b = 7 is column 2, row 1,
        // which gives 320, 643. Change both together.
        int b = n % 100;
        tw::App::stage->mouseMove(8 + (b % 5) * 126 + 60, 620 + (b / 5) * 16 + 7);
        s.step();
        tw::App::stage->drawTo(surface);
        ++n;
    }
    benchmark::DoNotOptimize(surface.getPixel32(320, 480));
    state.counters["goal_ms"] = 1.5;
}
BENCHMARK(BM_FrameOfBusyScreen)->Unit(benchmark::kMillisecond);

// A headless frame of the same screen when nothing changes (the pointer
// still): the frame loop runs, nothing is drawn. Goal: 0.1 ms.
void BM_FrameOfStaticScreen(benchmark::State& state) {
    Screen s;
    rt::render::Surface surface(640, 960, false);
    // The first full draw happens here, untimed.
    tw::App::stage->drawTo(surface);
    for (auto _ : state) {
        s.step();
        tw::App::stage->drawTo(surface);
    }
    benchmark::DoNotOptimize(surface.getPixel32(320, 480));
    state.counters["goal_us"] = 100;
}
BENCHMARK(BM_FrameOfStaticScreen)->Unit(benchmark::kMicrosecond);

// Building the same screen from its layout text.
void BM_BuildBusyScreen(benchmark::State& state) {
    Screen s;
    // Parsed once, so the loop times building without parsing.
    auto xml = rt::parseXml(screenLayout());
    for (auto _ : state) {
        auto v = tw::Component::create<tw::View>();
        v->createView(xml);
        // The new view is never added to the stage; this frame runs on the screen's own view and
        // counts in the time.
        s.step();
        benchmark::DoNotOptimize(v->numChildren());
    }
}
BENCHMARK(BM_BuildBusyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
