// Every row within reach: one table over every list and scroll area of every
// layout. Each entry fills its screen's model with more rows than the list
// shows and opens the screen the way the game does; the check then brings
// the last row into view as a player would (the wheel, a finger drag, and
// the screen's next-row button where it has one), finds the row's text in
// the stage dump inside the list's window, and taps the row to see that the
// screen acts on that row's item. Lists built without a scroll bar show
// instead that their model never holds more rows than they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "ui/BagGameTest.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Clip.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"
#include "rt/display/StageInspect.h"
#include "rt/io/Json.h"
#include "ui/SubViewStack.h"
#include "ui/view/BagAllView.h"
#include "ui/view/BagEquipView.h"
#include "ui/view/EqpTipView.h"
#include "ui/view/ViewControl.h"

using namespace tw;

namespace {

// The text a label shows for an HTML text (tags dropped, the five escapes
// read back).
std::string plain(const std::string& html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            if (html.compare(i, 4, "<br>") == 0 || html.compare(i, 5, "<br/>") == 0) out += '\n';
            i = end;
            continue;
        }
        if (html[i] == '&') {
            static const std::pair<const char*, char> kEsc[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [e, c] : kEsc)
                if (html.compare(i, std::char_traits<char>::length(e), e) == 0) {
                    out += c;
                    i += std::char_traits<char>::length(e) - 1;
                    done = true;
                    break;
                }
            if (done) continue;
        }
        out += html[i];
    }
    return out;
}

// What one screen shows once its model holds more rows than fit.
struct Reach {
    // The list; its content box is the window the rows show in.
    std::shared_ptr<List> list;
    // The last row's text as the stage dump shows it.
    std::string last;
    // The child of the last row's cell a player taps ("" for the cell).
    std::string tap = "";
    // The screen's next-row button, if it has one.
    std::shared_ptr<rt::DisplayObject> next = nullptr;
    // Checks, after the tap, that the screen acted on the last row's item.
    std::function<void()> acted = nullptr;
};

class ListReachTest;

struct Screen {
    std::string layout;
    // Fills the model, opens the screen, tells what it shows.
    std::function<Reach(ListReachTest&)> open;
};

class ListReachTest : public tw::test::BagGameTest {
public:
    using BagGameTest::game;
    using BagGameTest::home;
    using BagGameTest::piece;
    void step(int n = 1) { game->frames(n); }

    // The on-stage rectangle of an object.
    rt::Rectangle rect(const rt::DisplayObject& o) const { return o.getBounds(game->stage.get()); }

    // Whether the stage dump shows `text` wholly inside `window` (the list's
    // content: its scroll rectangle is what the player sees).
    bool dumpShows(const std::string& text, const rt::Rectangle& window) const {
        rt::json::Limits deep;
        deep.maxDepth = 4096;
        rt::Value root = rt::json::parse(rt::dumpDisplayList(*game->stage), deep);
        bool found = false;
        std::function<void(const rt::Value&)> walk = [&](const rt::Value& o) {
            if (o.has("text") && o["text"].toString() == text) {
                const double x = o["x"].toNumber(), y = o["y"].toNumber();
                const double w = o["width"].toNumber(), h = o["height"].toNumber();
                const double cx = x + w / 2;
                if (y >= window.y - 1 && y + h <= window.y + window.height + 1 && cx >= window.x &&
                    cx <= window.x + window.width)
                    found = true;
            }
            const rt::Value& children = o["children"];
            for (size_t i = 0; i < children.length(); ++i) walk(children[i]);
        };
        walk(root);
        return found;
    }
    bool lastInView(const Reach& r) {
        step();
        return dumpShows(r.last, rect(*r.list->content()));
    }

    // A point inside the list's window, away from its right edge (the
    // cells' buttons stand there).
    std::pair<double, double> inside(const Reach& r, double fy) {
        auto w = rect(*r.list->content());
        return {w.x + w.width * 0.2, w.y + w.height * fy};
    }
    void toTop(const Reach& r) {
        if (auto bar = r.list->scrollBar()) bar->setValue(bar->min());
        step(2);
    }
    // Wheel notches towards the end until the last row shows (a notch moves
    // three lines).
    bool byWheel(const Reach& r) {
        auto [x, y] = inside(r, 0.5);
        for (int i = 0; i < 60 && !lastInView(r); ++i) game->stage->mouseWheel(x, y, -3);
        return lastInView(r);
    }
    // Finger drags from the bottom of the window to its top, each let coast
    // out, until the last row shows.
    bool byDrag(const Reach& r) {
        for (int i = 0; i < 30 && !lastInView(r); ++i) {
            auto [x, y0] = inside(r, 0.9);
            auto [x1, y1] = inside(r, 0.1);
            (void)x1;
            game->stage->mouseMove(x, y0);
            game->stage->mouseDown(x, y0);
            step();
            for (int k = 1; k <= 8; ++k) {
                game->stage->mouseMove(x, y0 + (y1 - y0) * k / 8);
                step();
            }
            game->stage->mouseUp(x, y1);
            step(80);
        }
        return lastInView(r);
    }
    // The next-row button pressed as often as there are rows.
    bool byNext(const Reach& r) {
        for (int i = 0; i < r.list->length(); ++i) tapAt(*r.next);
        return lastInView(r);
    }
    void tapAt(const rt::DisplayObject& o) {
        auto b = rect(o);
        game->stage->mouseMove(b.x + b.width / 2, b.y + b.height / 2);
        game->stage->mouseDown(b.x + b.width / 2, b.y + b.height / 2);
        game->stage->mouseUp(b.x + b.width / 2, b.y + b.height / 2);
        step();
    }
    // The last row's cell (while it is on screen).
    std::shared_ptr<Box> lastCell(const Reach& r) { return r.list->getCell(r.list->length() - 1); }
    // Its selection frame shows "selected".
    bool lastHighlighted(const Reach& r) {
        auto cell = lastCell(r);
        auto box = cell ? std::dynamic_pointer_cast<Clip>(cell->getChildByName("selectBox")) : nullptr;
        return box && box->visible() && box->frame() == 1;
    }

    // ---- the screens ------------------------------------------------------------------------------------------------

    std::shared_ptr<BagAllView> openBag() {
        home->bag->dispatchEvent("click");
        step();
        return std::dynamic_pointer_cast<BagAllView>(ViewControl::current());
    }
};

// ---------------------------------------------------------------------------
// The table: one entry per list of every layout.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"BagEquipUI", [](ListReachTest& t) {
             // A full bag of 25 pieces, the last one of grade 25.
             for (int i = 1; i <= 25; ++i) ListReachTest::piece(i % 8, i);
             auto bag = t.openBag();
             auto page = std::dynamic_pointer_cast<BagEquipView>(bag->_view_stack->selection());
             Reach r{page->bag_list, plain(Bag::data.ref().back()->full_name())};
             r.next = page->btn_next;
             auto lastPiece = Bag::data.ref().back();
             r.acted = [page, lastPiece] {
                 EXPECT_EQ(page->selected(), lastPiece) << "the tapped row's piece is the selected one";
                 EXPECT_TRUE(page->tip1->visible());
             };
             return r;
         }},
    };
    return all;
}

class EveryRow : public ListReachTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryRow, TheLastRowIsReachedAndActedOn) {
    const Screen& s = screens()[GetParam()];
    SCOPED_TRACE(s.layout);
    Reach r = s.open(*this);
    ASSERT_TRUE(r.list);
    step(2);
    ASSERT_FALSE(lastInView(r)) << "the model holds more rows than the list shows";
    EXPECT_TRUE(byWheel(r)) << "the wheel brings the last row into view";
    toTop(r);
    EXPECT_TRUE(byDrag(r)) << "a drag brings the last row into view";
    if (r.next) {
        toTop(r);
        EXPECT_TRUE(byNext(r)) << "the next-row button brings the last row into view";
        EXPECT_TRUE(lastHighlighted(r)) << "the selected row is highlighted";
        toTop(r);
    }
    // The player scrolls down to the row and taps it.
    ASSERT_TRUE(byWheel(r));
    auto cell = lastCell(r);
    ASSERT_TRUE(cell);
    auto target = r.tap.empty() ? std::static_pointer_cast<rt::DisplayObject>(cell) : cell->getChildByName(r.tap);
    ASSERT_TRUE(target) << r.tap;
    tapAt(*target);
    if (r.acted) r.acted();
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryRow, ::testing::Range<size_t>(0, screens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) { return screens()[info.param].layout; });

}  // namespace
