// Frame cost of a busy stage and event dispatch through a deep tree.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Random.h"
#include "rt/display/Events.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/render/Surface.h"

namespace {

// 640 x 960 stage: 500 sprites with a fill and an outline, 100 text fields
// of mixed Chinese and Latin text.
struct BusyStage {
    BusyStage() {
        rt::seedRandom(42);
        for (int i = 0; i < 500; ++i) {
            auto s = std::make_shared<rt::Sprite>();
            auto& g = s->graphics();
            g.lineStyle(1, 0xFFFFFF);
            g.beginFill(static_cast<uint32_t>(rt::random() * 0xFFFFFF), 0.8);
            g.drawRoundRect(0, 0, 40 + rt::random() * 40, 30 + rt::random() * 30, 10);
            s->setX(rt::random() * 600);
            s->setY(rt::random() * 920);
            stage->addChild(s);
            sprites.push_back(s);
        }
        for (int i = 0; i < 100; ++i) {
            auto tf = std::make_shared<rt::TextField>();
            tf->setDefaultTextFormat(rt::TextFormat("Arial", 18.0, 0x000000u));
            tf->setAutoSize(rt::TextFieldAutoSize::LEFT);
            tf->setHtmlText(line(i, 0));
            tf->setX((i % 4) * 160);
            tf->setY((i / 4) * 38);
            stage->addChild(tf);
            texts.push_back(tf);
        }
    }
    static std::string line(int i, int frame) {
        return "第" + std::to_string(i) + "行 <font color='#cc0000'>Lv." + std::to_string(i * 3 + frame) + "</font> 宠物";
    }
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(640, 960);
    std::vector<std::shared_ptr<rt::Sprite>> sprites;
    std::vector<std::shared_ptr<rt::TextField>> texts;
};

// Each frame moves every sprite, runs the frame loop and draws everything.
void BM_BusyStageFrame(benchmark::State& state) {
    BusyStage b;
    rt::render::Surface surface(640, 960, false);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < b.sprites.size(); ++i) b.sprites[i]->setX(static_cast<double>((i * 7 + frame) % 600));
        b.stage->runFrame();
        b.stage->drawTo(surface);
        benchmark::DoNotOptimize(surface.data());
    }
    state.SetLabel("500 sprites + 100 text fields, 640x960");
}
BENCHMARK(BM_BusyStageFrame)->Unit(benchmark::kMillisecond);

// The same stage where a tenth of the objects change each frame: 50 sprites
// move and 10 text fields change their text. Goal: 5 ms.
void BM_BusyStageFrameTenthChanges(benchmark::State& state) {
    BusyStage b;
    rt::render::Surface surface(640, 960, false);
    b.stage->drawTo(surface);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t k = 0; k < 50; ++k) {
            size_t i = (static_cast<size_t>(frame) * 50 + k) % b.sprites.size();
            b.sprites[i]->setX(static_cast<double>((i * 7 + static_cast<size_t>(frame)) % 600));
        }
        for (int k = 0; k < 10; ++k) {
            int i = (frame * 10 + k) % 100;
            b.texts[static_cast<size_t>(i)]->setHtmlText(BusyStage::line(i, frame));
        }
        b.stage->runFrame();
        b.stage->drawTo(surface);
        // Read as the window reads the frame (reading does not count as a write).
        benchmark::DoNotOptimize(std::as_const(surface).data());
    }
    state.counters["goal_ms"] = 5;
    state.SetLabel("50 of 500 sprites and 10 of 100 text fields change");
}
BENCHMARK(BM_BusyStageFrameTenthChanges)->Unit(benchmark::kMillisecond);

// A frame of the same stage where nothing changes: the frame loop runs and
// nothing is drawn. Goal: 0.1 ms.
void BM_StaticStageFrame(benchmark::State& state) {
    BusyStage b;
    rt::render::Surface surface(640, 960, false);
    b.stage->drawTo(surface);
    for (auto _ : state) {
        b.stage->runFrame();
        b.stage->drawTo(surface);
        benchmark::DoNotOptimize(surface.getPixel32(320, 480));
    }
    state.counters["goal_us"] = 100;
}
BENCHMARK(BM_StaticStageFrame)->Unit(benchmark::kMicrosecond);

// A click dispatched to the leaf of a 20-deep chain of sprites, with a
// capture and a bubble listener on every level.
void BM_DispatchDeepTree(benchmark::State& state) {
    auto stage = std::make_shared<rt::Stage>(640, 960);
    std::shared_ptr<rt::Sprite> parent;
    std::vector<std::shared_ptr<rt::Sprite>> chain;
    long long calls = 0;
    for (int i = 0; i < 20; ++i) {
        auto s = std::make_shared<rt::Sprite>();
        s->addEventListener(rt::MouseEvent::CLICK, rt::Handler::fn([&calls](rt::Event&) { ++calls; }), true);
        s->addEventListener(rt::MouseEvent::CLICK, rt::Handler::fn([&calls](rt::Event&) { ++calls; }));
        if (parent)
            parent->addChild(s);
        else
            stage->addChild(s);
        parent = s;
        chain.push_back(s);
    }
    auto leaf = chain.back();
    for (auto _ : state) {
        auto e = std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true);
        leaf->dispatchEvent(e);
    }
    benchmark::DoNotOptimize(calls);
    state.SetLabel("20 levels, capture + bubble listener each");
}
BENCHMARK(BM_DispatchDeepTree);

// The same through the stage's input path: hit test of a pointer press and
// release on the deepest sprite.
void BM_PointerClickDeepTree(benchmark::State& state) {
    auto stage = std::make_shared<rt::Stage>(640, 960);
    std::shared_ptr<rt::Sprite> parent;
    for (int i = 0; i < 20; ++i) {
        auto s = std::make_shared<rt::Sprite>();
        s->setX(5);
        s->setY(5);
        if (i == 19) {
            s->graphics().beginFill(0);
            s->graphics().drawRect(0, 0, 50, 50);
        }
        s->addEventListener(rt::MouseEvent::CLICK, rt::Handler::fn([](rt::Event&) {}));
        if (parent)
            parent->addChild(s);
        else
            stage->addChild(s);
        parent = s;
    }
    for (auto _ : state) {
        stage->mouseDown(120, 120);
        stage->mouseUp(120, 120);
    }
}
BENCHMARK(BM_PointerClickDeepTree);

}  // namespace
