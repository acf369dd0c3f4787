// The full-bag messages told during a return (the equipment bag, the pet
// bag) come while the game's level-up rewards are toasted, each at the one
// place of the short toasts. Ours are set aside from that place: whichever
// comes first, neither lies over the other's text, and the second of ours
// waits for the first to go. The gallery keeps the two beside each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"

#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/render/Surface.h"

using namespace tw;

namespace {

const char* const kReward = "勇士, 你的实力更上一层楼了\n玛丽娜丝渔村人民奖励你 5000G";

class ToastAsideTest : public test::ScreenTest {
protected:
    struct Shown {
        const Pop* pop;
        std::string text;
        rt::Rectangle panel, lines;
        double alpha;
    };
    // The general toasts on the stage, bottom first.
    std::vector<Shown> shownToasts() const {
        std::vector<Shown> out;
        for (int i = 0; i < game->stage->numChildren(); ++i) {
            auto* p = dynamic_cast<Pop*>(game->stage->getChildAt(i).get());
            if (!p || !p->visible() || !p->t) continue;
            const rt::Point a = p->localToGlobal({0, 0});
            const rt::Point l = p->t->localToGlobal({0, 0});
            const double textH = p->t->textField()->textHeight();
            out.push_back({p, p->t->text(), {a.x, a.y, p->width(), p->height()}, {l.x, l.y, p->t->width(), textH},
                           p->alpha()});
        }
        return out;
    }
    static bool meet(const rt::Rectangle& a, const rt::Rectangle& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    void run(bool rewardFirst) {
        Pop::resetAll();
        game->frame();
        if (rewardFirst) {
            Pop::pop(kReward);
            game->frames(5);
        }
        Bag::lostToFullBag();
        PetsBag::lostToFullBag();
        if (!rewardFirst) {
            game->frames(5);
            Pop::pop(kReward);
        }
        std::vector<std::string> seen;
        for (int f = 0; f < 420; ++f) {
            // Another reward while the first of ours still shows.
            if (f == 60) Pop::pop(kReward);
            game->frame();
            expectReadable(f, seen);
        }
        EXPECT_EQ(seen, (std::vector<std::string>{Bag::TEXT_BAG_FULL, PetsBag::TEXT_BAG_FULL}))
            << "both shown at rest, one after the other";
        Pop::resetAll();
    }
    static bool ours(const std::string& t) { return t == Bag::TEXT_BAG_FULL || t == PetsBag::TEXT_BAG_FULL; }
    // No toast at rest (in full view, not moving since the last frame)
    // lies over the lines of another at rest when one of the two is ours;
    // the texts of ours seen at rest are added to `seen`.
    void expectReadable(int frame, std::vector<std::string>& seen) {
        const auto shown = shownToasts();
        std::map<const Pop*, double> ys;
        for (const Shown& s : shown) ys[s.pop] = s.panel.y;
        const auto atRest = [&](const Shown& s) {
            auto it = lastY_.find(s.pop);
            return s.alpha >= 0.85 && it != lastY_.end() && it->second == s.panel.y;
        };
        for (size_t below = 0; below < shown.size(); ++below)
            for (size_t above = below + 1; above < shown.size(); ++above) {
                const Shown& a = shown[below];
                const Shown& b = shown[above];
                if (!atRest(a) || !atRest(b) || !(ours(a.text) || ours(b.text))) continue;
                EXPECT_FALSE(meet(b.panel, a.lines))
                    << "frame " << frame << ": \"" << b.text << "\" at " << b.panel.y << " over \"" << a.text
                    << "\" at " << a.lines.y;
            }
        for (const Shown& s : shown)
            if (ours(s.text) && atRest(s) && std::find(seen.begin(), seen.end(), s.text) == seen.end())
                seen.push_back(s.text);
        lastY_ = ys;
    }
    std::map<const Pop*, double> lastY_;
};

// Each order in a game of its own: a bag's full message is told once until
// the bag has room again.
TEST_F(ToastAsideTest, AFullBagsMessageStaysReadableBesideALevelUpRewardThatCameFirst) { run(true); }
TEST_F(ToastAsideTest, AFullBagsMessageStaysReadableBesideALevelUpRewardThatCameAfter) { run(false); }

TEST_F(ToastAsideTest, GalleryPictureOfAFullBagBesideALevelUpReward) {
    Pop::resetAll();
    game->frames(shotFrames);
    Pop::pop(kReward);
    Bag::lostToFullBag();
    // Both at rest, drawn alone where they rest over the dim backdrop (the
    // home screen's log and coins behind them move with the fights).
    game->frames(20);
    rt::BitmapData pic(640, 960, false, kDim);
    for (int i = 0; i < game->stage->numChildren(); ++i)
        if (auto* p = dynamic_cast<Pop*>(game->stage->getChildAt(i).get()); p && p->visible()) {
            const rt::Point at = p->localToGlobal({0, 0});
            pic.draw(*p, rt::Matrix(1, 0, 0, 1, at.x, at.y));
        }
    rt::render::Surface out(640, 960, false);
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) out.setPixel32(x, y, pic.getPixel32(x, y));
    expectGolden(out, "Pop-fullbag-levelup.png", "game");
    Pop::resetAll();
}

}  // namespace
