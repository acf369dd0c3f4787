#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Clip.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "rt/display/Sprite.h"

namespace {

using tw::Clip;
using tw::Component;
using tw::FrameClip;

class ClipTest : public UiFixture {
protected:
    // Records the frames a clip shows.
    struct Frames {
        std::shared_ptr<tw::PlayableClip> clip;
        std::vector<int> seen;
        void on(rt::Event&) { seen.push_back(clip->frame()); }
    };
    struct Done {
        int calls = 0;
        std::function<void()> then;
        void on() {
            ++calls;
            if (then) then();
        }
    };
    // A 4 x 2 grid of 10 x 10 frames, each its own colour.
    std::shared_ptr<rt::BitmapData> grid8() {
        auto b = std::make_shared<rt::BitmapData>(40, 20, true, 0);
        for (int k = 0; k < 8; ++k)
            b->fillRect({double(k % 4 * 10), double(k / 4 * 10), 10, 10}, 0xFF000000u | static_cast<uint32_t>(k + 1));
        return b;
    }
};

TEST_F(ClipTest, FramesAreCutByCountOrBySize) {
    define("png.comp.sgrid3", bands(276, 160, {0xFF111111, 0xFF222222}));
    auto c = Component::create<Clip>("png.comp.sgrid3");
    EventCounter loaded;
    c->addEventListener(tw::UIEvent::IMAGE_LOADED, rt::Handler(&loaded, &EventCounter::on));
    c->setClipY(2);
    c->setClipHeight(80);
    frame();
    ASSERT_EQ(c->totalFrame(), 2);
    EXPECT_EQ(loaded.count, 1);
    EXPECT_EQ(c->width(), 276);
    EXPECT_EQ(c->height(), 80);
    c->setFrame(1);
    EXPECT_EQ(c->bitmap()->bitmapData()->getPixel32(5, 5), 0xFF222222u);  // the lower half
    // Only the frames stay cached, not the whole picture.
    EXPECT_TRUE(tw::App::asset->hasCachedClips("png.comp.sgrid3"));
    EXPECT_FALSE(tw::App::asset->hasCachedBitmap("png.comp.sgrid3"));

    // clipWidth 30 on a 100-wide picture: 4 columns of 25 pixels.
    define("png.comp.clip_num", bands(100, 10, {0xFF333333}));
    auto n = Component::create<Clip>();
    n->setClipWidth(30);
    n->setUrl("png.comp.clip_num");
    frame();
    EXPECT_EQ(n->clipX(), 4);
    ASSERT_EQ(n->totalFrame(), 4);
    EXPECT_EQ(n->clips()->at(0)->width(), 25);

    // Out-of-range frames show frame 0; an empty url keeps the frames.
    n->setFrame(5);
    EXPECT_EQ(n->frame(), 0);
    n->setUrl("");
    EXPECT_EQ(n->totalFrame(), 4);
    n->setDataSource(rt::Value("2"));
    EXPECT_EQ(n->frame(), 2);
}

TEST_F(ClipTest, PlayFromToPlaysOnceAndRunsItsHandlerOnce) {
    define("png.comp.grid8", grid8());
    auto c = Component::create<Clip>("png.comp.grid8", 4, 2);
    frame();
    ASSERT_EQ(c->totalFrame(), 8);
    Frames frames{c, {}};
    c->addEventListener(tw::UIEvent::FRAME_CHANGED, rt::Handler(&frames, &Frames::on));
    Done done;
    c->playFromTo(-1, -1, std::make_shared<tw::Handler>(rt::Handler::fn([&] { done.on(); })));
    for (int i = 0; i < 12; ++i) frame(100);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(c->frame(), 7);
    // Every frame from 0 to 7 in order (0 is shown once by the jump and
    // once by play).
    std::vector<int> expect{0, 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(frames.seen, expect);
    EXPECT_EQ(c->bitmap()->bitmapData()->getPixel32(1, 1), 0xFF000008u);

    // A handler that starts a new run keeps its own handler.
    Done second;
    done.then = [&] { c->playFromTo(2, 3, std::make_shared<tw::Handler>(rt::Handler::fn([&] { second.on(); }))); };
    c->playFromTo(5, 6, std::make_shared<tw::Handler>(rt::Handler::fn([&] { done.on(); })));
    for (int i = 0; i < 8; ++i) frame(100);
    EXPECT_EQ(done.calls, 2);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(c->frame(), 3);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(ClipTest, LoopingIntervalsAndTheStage) {
    define("png.comp.grid8", grid8());
    auto c = Component::create<Clip>("png.comp.grid8", 4, 2);
    frame();
    c->play();
    for (int i = 0; i < 9; ++i) frame(100);
    EXPECT_EQ(c->frame(), 1);  // past the last frame it starts again
    // A new interval takes effect at once, from the frame shown.
    c->setInterval(300);
    frame(100);
    frame(100);
    EXPECT_EQ(c->frame(), 1);
    frame(100);
    EXPECT_EQ(c->frame(), 2);
    c->stop();

    // Leaving the stage stops; coming back plays only with autoPlay.
    stage().addChild(c);
    c->play();
    stage().removeChild(c);
    EXPECT_FALSE(c->isPlaying());
    stage().addChild(c);
    EXPECT_FALSE(c->isPlaying());
    stage().removeChild(c);
    c->setAutoPlay(true);
    EXPECT_TRUE(c->isPlaying());
    stage().addChild(c);
    stage().removeChild(c);
    EXPECT_FALSE(c->isPlaying());
    stage().addChild(c);
    EXPECT_TRUE(c->isPlaying());
    c->setAutoPlay(false);
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(ClipTest, FrameClipStopsAtANumberOrALabelButNeverAtZero) {
    auto mc = std::make_shared<rt::MovieClip>(
        6, std::vector<rt::MovieClip::FrameLabel>{{"walk", 3}, {"end", 5}});
    mc->graphics().beginFill(0xFF0000);
    mc->graphics().drawRect(0, 0, 20, 10);
    auto f = Component::create<FrameClip>();
    f->setMc(mc);
    EXPECT_EQ(f->totalFrame(), 6);
    EXPECT_EQ(f->width(), 20);
    f->setFrame(9);
    EXPECT_EQ(f->frame(), 0);
    EXPECT_EQ(mc->currentFrame(), 1);

    Done done;
    f->playFromTo(rt::Value(1), rt::Value("end"), std::make_shared<tw::Handler>(rt::Handler::fn([&] { done.on(); })));
    for (int i = 0; i < 10; ++i) frame(100);
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(f->frame(), 4);  // the first frame labelled "end"
    EXPECT_FALSE(f->isPlaying());

    // A target of 0 counts as none: playback goes round and round.
    f->playFromTo(rt::Value(2), rt::Value(0), std::make_shared<tw::Handler>(rt::Handler::fn([&] { done.on(); })));
    for (int i = 0; i < 12; ++i) frame(100);
    EXPECT_TRUE(f->isPlaying());
    EXPECT_EQ(done.calls, 1);
    f->stop();

    // From a label: the run starts where the label is.
    f->playFromTo(rt::Value("walk"), rt::Value(3), nullptr);
    EXPECT_EQ(f->frame(), 2);
    frame(100);
    EXPECT_EQ(f->frame(), 3);
    EXPECT_FALSE(f->isPlaying());
}

}  // namespace
