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
#include <optional>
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
#include "kit/core/components/Image.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/player/Bag.h"
#include "mod/store/StoreEquip.h"
#include "rt/display/StageInspect.h"
#include "rt/io/Json.h"
#include "ui/SubViewStack.h"
#include "ui/view/BagAllView.h"
#include "ui/view/AlertView.h"
#include "ui/view/BagEquipView.h"
#include "ui/view/BagMatView.h"
#include "ui/view/EqpSRebirthView.h"
#include "ui/view/EqpTipView.h"
#include "ui/view/EquipSelectView.h"
#include "ui/view/MaterialPopView.h"
#include "ui/view/MaterialSelectView.h"
#include "ui/view/MsgListView.h"
#include "ui/view/PopViewControll.h"
#include "ui/view/StoreEquipView.h"
#include "ui/view/SuitDesView.h"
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
    // A list: its content box is the window its rows show in.
    std::shared_ptr<List> list = nullptr;
    // The last row's text as the stage dump shows it (inside the row).
    std::string last = "";
    // The child of the last row's cell a player taps ("" for the cell
    // itself; a scroll area's row is tapped itself).
    std::string tap = "";
    // The screen's next-row button, if it has one.
    std::shared_ptr<rt::DisplayObject> next = nullptr;
    // Checks, after the tap, that the screen acted on the last row's item
    // (none: the rows are text, nothing to act on).
    std::function<void()> acted = nullptr;
    // A scroll area instead of a list: the bar, the box whose scroll
    // rectangle is the window (or the window itself on the stage), and the
    // last row.
    std::shared_ptr<ScrollBar> bar = nullptr;
    std::shared_ptr<rt::DisplayObject> window = nullptr;
    std::optional<rt::Rectangle> area = std::nullopt;
    std::shared_ptr<rt::DisplayObject> row = nullptr;
    // The row is a text taller than the window: its end shows.
    bool text = false;
};

class ListReachTest;

struct Screen {
    // The layout and the screen built on it.
    std::string layout;
    std::string screen;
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
    static bool inside(const rt::Rectangle& in, const rt::Rectangle& out) {
        return in.x >= out.x - 1 && in.y >= out.y - 1 && in.x + in.width <= out.x + out.width + 1 &&
               in.y + in.height <= out.y + out.height + 1;
    }

    bool vertical(const Reach& r) const {
        return r.list ? r.list->isVerticalLayout() : r.bar->direction() == ScrollBar::VERTICAL;
    }
    // What the player sees of the rows.
    rt::Rectangle windowOf(const Reach& r) const {
        if (r.area) return *r.area;
        return rect(r.list ? *r.list->content() : *r.window);
    }
    // The object showing the last row: a list's cell bound to the last
    // record (none while that record has no cell), or the area's row.
    std::shared_ptr<rt::DisplayObject> lastRow(const Reach& r) const {
        if (!r.list) return r.row;
        const int pos = r.list->length() - 1 - r.list->startIndex();
        const auto& cells = r.list->cells();
        if (pos < 0 || pos >= static_cast<int>(cells.size())) return nullptr;
        return cells[static_cast<size_t>(pos)];
    }
    // Where the last row lies, from the geometry alone.
    bool placed(const Reach& r) const {
        auto row = lastRow(r);
        if (!row || !row->visible()) return false;
        auto b = rect(*row), w = windowOf(r);
        if (!r.text) return inside(b, w);
        return b.y + b.height <= w.y + w.height + 1 && b.x >= w.x - 1;
    }
    // Whether the stage dump shows the last row's text within the row, and
    // the row within the window.
    bool lastInView(const Reach& r) {
        step();
        if (!placed(r)) return false;
        const rt::Rectangle box = rect(*lastRow(r));
        rt::json::Limits deep;
        deep.maxDepth = 4096;
        rt::Value root = rt::json::parse(rt::dumpDisplayList(*game->stage), deep);
        bool found = false;
        std::function<void(const rt::Value&)> walk = [&](const rt::Value& o) {
            if (o.has("text") && o["text"].toString() == r.last &&
                inside({o["x"].toNumber(), o["y"].toNumber(), o["width"].toNumber(), o["height"].toNumber()}, box))
                found = true;
            const rt::Value& children = o["children"];
            for (size_t i = 0; i < children.length(); ++i) walk(children[i]);
        };
        walk(root);
        return found;
    }

    // A point inside the window, `f` of the way along the scroll axis, a
    // fifth across (the cells' buttons stand at their right).
    std::pair<double, double> point(const Reach& r, double f) {
        auto w = windowOf(r);
        if (vertical(r)) return {w.x + w.width * 0.2, w.y + w.height * f};
        return {w.x + w.width * f, w.y + w.height * 0.2};
    }
    ScrollBar* barOf(const Reach& r) const { return r.list ? r.list->scrollBar().get() : r.bar.get(); }
    void toTop(const Reach& r) {
        if (auto* bar = barOf(r)) bar->setValue(bar->min());
        step(2);
    }
    // Wheel notches towards the end until the last row shows.
    bool byWheel(const Reach& r) {
        auto [x, y] = point(r, 0.5);
        for (int i = 0; i < 400 && !placed(r); ++i) {
            game->stage->mouseWheel(x, y, -3);
            step();
        }
        return lastInView(r);
    }
    // Finger drags from the far end of the window to its near end, each let
    // coast out, until the last row shows.
    bool byDrag(const Reach& r) {
        for (int i = 0; i < 40 && !placed(r); ++i) {
            auto [x0, y0] = point(r, 0.9);
            auto [x1, y1] = point(r, 0.1);
            game->stage->mouseMove(x0, y0);
            game->stage->mouseDown(x0, y0);
            step();
            for (int k = 1; k <= 8; ++k) {
                game->stage->mouseMove(x0 + (x1 - x0) * k / 8, y0 + (y1 - y0) * k / 8);
                step();
            }
            game->stage->mouseUp(x1, y1);
            step(80);
        }
        return lastInView(r);
    }
    // The next-row button pressed until the last row is the selected one.
    bool byNext(const Reach& r) {
        const int n = r.list->length();
        for (int i = 0; i < n && r.list->selectedIndex() != n - 1; ++i) tapAt(*r.next);
        return lastInView(r);
    }
    void tapAt(const rt::DisplayObject& o) {
        auto b = rect(o);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        game->stage->mouseMove(x, y);
        game->stage->mouseDown(x, y);
        game->stage->mouseUp(x, y);
        step();
    }
    // The last row's selection frame shows "selected".
    bool lastHighlighted(const Reach& r) {
        auto cell = std::dynamic_pointer_cast<Box>(lastRow(r));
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

template <class T>
std::shared_ptr<T> popUp(int id) {
    auto v = std::dynamic_pointer_cast<T>(PopViewControll::cached(id));
    return v && v->stage() ? v : nullptr;
}
template <class T>
std::shared_ptr<T> screen() {
    return std::dynamic_pointer_cast<T>(ViewControl::current());
}
// Pieces of grades 1 to n in the bag, in that order.
std::vector<std::shared_ptr<Equip>> pieces(int n, int32_t skill = 0, int32_t skillLvl = 0) {
    std::vector<std::shared_ptr<Equip>> out;
    for (int i = 1; i <= n; ++i) out.push_back(ListReachTest::piece(i % 8, i, 2, skill, skillLvl));
    return out;
}
std::string nameOf(const std::shared_ptr<Equip>& e) { return plain(e->full_name()); }
std::string lastAlert() { return AlertView::queue.empty() ? std::string() : AlertView::queue.back().text; }

// ---------------------------------------------------------------------------
// The table: one entry per list of every layout.
const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"BagEquipUI", "BagEquipView", [](ListReachTest& t) {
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
        {"BagMatUI", "BagMatView", [](ListReachTest& t) {
             // Every usable material: more rows than the page shows.
             for (const ItemObject* item : {CItem::ITEM_ADS_ENERGY, CItem::ITEM_PET_TRAIN1, CItem::ITEM_EXP_BEAN1A,
                                            CItem::ITEM_EXP_BEAN1B, CItem::ITEM_EXP_BEAN1C, CItem::ITEM_EXP_BEAN1D,
                                            CItem::ITEM_EXP_BEAN1E, CItem::ITEM_PVP_ANNOY, CItem::ITEM_EXP_BEAN2,
                                            CItem::ITEM_STONE, CItem::ITEM_STONE1, CItem::ITEM_STONE2,
                                            CItem::ITEM_STONE3, CItem::ITEM_STONE4, CItem::ITEM_STONE5,
                                            CItem::ITEM_STONE6, CItem::ITEM_STONE7, CItem::ITEM_STONE8,
                                            CItem::ITEM_STONE9, CItem::ITEM_FUR1, CItem::ITEM_FUR2, CItem::ITEM_FUR3})
                 Material::addMaterial(item, 2);
             auto bag = t.openBag();
             bag->btn_mat1->dispatchEvent("select");
             t.step();
             auto page = std::dynamic_pointer_cast<BagMatView>(bag->_view_stack->selection());
             const ItemObject* last = CItem::getItemById(page->bag_list->getItem(page->bag_list->length() - 1).toInt32());
             Reach r{page->bag_list, CItem::getName(last), "ibg"};
             r.acted = [last] {
                 ASSERT_TRUE(MaterialPopView::_inst && MaterialPopView::_inst->stage()) << "the item's menu";
                 EXPECT_EQ(MaterialPopView::_inst->_lb->text().rfind(CItem::getName(last) + "  : ", 0), 0u);
             };
             return r;
         }},
        {"EqpSRebirthUI", "EqpSRebirthView", [](ListReachTest& t) {
             // Twenty blessable pieces; the last row is the one of skill 2.
             auto rows = pieces(19, 1);
             for (int i = 0; i < 19; ++i) rows[i]->skill_lvl(i + 1);
             auto last = ListReachTest::piece(CEquip::PART_NECK, 30, 2, 2, 1);
             PopViewControll::call(PopIds::EQP_SKILL_REBIRTH, rt::Value(1));
             auto v = popUp<EqpSRebirthView>(PopIds::EQP_SKILL_REBIRTH);
             Reach r{v->bag_list, nameOf(last)};
             r.next = v->btn2;
             r.acted = [v, last] {
                 EXPECT_EQ(v->bag_list->selectedItem().native<Equip>(), last);
                 EXPECT_NE(v->rate_light->text(), "-") << "its figures";
             };
             (void)t;
             return r;
         }},
        {"EquipSelectUI", "EquipSelectView", [](ListReachTest& t) {
             auto rows = pieces(16);
             rt::Value arr = rt::Value::array();
             for (const auto& e : rows) arr.push(rt::Value(e));
             auto cb = rt::Handler::fn([](rt::Value) {});
             PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", 1}}));
             auto v = popUp<EquipSelectView>(PopIds::EQP_SELECT);
             Reach r{v->bag_list, nameOf(rows.back())};
             auto last = rows.back();
             r.acted = [v, last] {
                 EXPECT_EQ(v->selected_eqp(), last);
                 ASSERT_TRUE(v->_tip);
                 EXPECT_EQ(v->_tip->data(), last) << "the picked piece's card";
             };
             (void)t;
             return r;
         }},
        {"MatSelectUI", "MaterialSelectView", [](ListReachTest& t) {
             std::vector<const ItemObject*> items = {
                 CItem::ITEM_STONE,  CItem::ITEM_STONE1, CItem::ITEM_STONE2, CItem::ITEM_STONE3, CItem::ITEM_STONE4,
                 CItem::ITEM_STONE5, CItem::ITEM_STONE6, CItem::ITEM_STONE7, CItem::ITEM_STONE8, CItem::ITEM_STONE9,
                 CItem::ITEM_FUR1,   CItem::ITEM_FUR2,   CItem::ITEM_FUR3,   CItem::ITEM_FUR4,   CItem::ITEM_WOOD1};
             rt::Value arr = rt::Value::array();
             for (const ItemObject* item : items) arr.push(rt::Value(item->v()));
             auto got = std::make_shared<int32_t>(0);
             auto cb = rt::Handler::fn([got](rt::Value v) { *got = v.toInt32(); });
             PopViewControll::call(PopIds::MAT_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}}));
             auto v = popUp<MaterialSelectView>(PopIds::MAT_SELECT);
             Reach r{v->bag_list, CItem::getName(items.back()), "ibg"};
             r.acted = [v, got] {
                 EXPECT_EQ(v->bag_list->selectedIndex(), v->bag_list->length() - 1);
                 v->btn_sure->dispatchEvent("select");
                 EXPECT_EQ(*got, CItem::ITEM_WOOD1->v()) << "确定 hands over the tapped row's item";
             };
             (void)t;
             return r;
         }},
        {"MsgListUI", "MsgListView", [](ListReachTest& t) {
             rt::Value arr = rt::Value::array();
             for (int i = 1; i <= 20; ++i) arr.push(rt::Value("第" + std::to_string(i) + "项"));
             auto got = std::make_shared<std::string>();
             auto cb = rt::Handler::fn([got](rt::Value v) { *got = v.toString(); });
             PopViewControll::call(PopIds::MSG_LIST, rt::Value::object({{"cb", cb}, {"arr", arr}, {"title", "选一项"}}));
             auto v = popUp<MsgListView>(PopIds::MSG_LIST);
             Reach r{v->bag_list, "第20项", "btn"};
             r.acted = [got] { EXPECT_EQ(*got, "第20项") << "选 hands over its row's entry"; };
             (void)t;
             return r;
         }},
        {"StoreEquipUI", "StoreEquipView", [](ListReachTest& t) {
             Global::gold(100000000);
             const int n = std::min(StoreEquip::Inst().max_count(), 20);
             auto rows = pieces(n);
             for (const auto& e : rows) StoreEquip::Inst().push(e, CEquip::EQUIP_POS_STORE);
             ViewControl::switchView(ViewControl::VIEW_STORE_EQUIP);
             auto v = screen<StoreEquipView>();
             const int32_t lastGrade = n;
             Reach r{v->bag_list, plain(StoreEquipView::rowText(StoreEquip::Inst().getCache(n - 1, CEquip::EQUIP_POS_STORE)))};
             r.acted = [v, lastGrade] {
                 ASSERT_TRUE(v->_tip->stage()) << "the stored piece's card";
                 EXPECT_EQ(v->_tip->data()->glvl(), lastGrade);
             };
             (void)t;
             return r;
         }},
        {"SuitUI", "SuitDesView", [](ListReachTest& t) {
             // The suit series: a fixed table longer than the list.
             ViewControl::switchView(ViewControl::VIEW_SUIT_DES);
             auto v = screen<SuitDesView>();
             const int32_t code = SuitDesView::LIST.back();
             const int32_t type = static_cast<int32_t>(code / 100) % 100;
             const auto* row = CEquipForge::SOUL_SUIT(type);
             Reach r{v->list, std::string(CEquipForge::FORGE_TYPE_CLASS(type)) + "系" + std::to_string(code % 100), "btn"};
             r.acted = [row] {
                 EXPECT_EQ(lastAlert().rfind("该套装要求" + std::to_string(row ? row->glvlReq : 0) + "阶以上装备", 0), 0u)
                     << lastAlert();
             };
             (void)t;
             return r;
         }},
    };
    return all;
}

class EveryRow : public ListReachTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EveryRow, TheLastRowIsReachedAndActedOn) {
    const Screen& s = screens()[GetParam()];
    SCOPED_TRACE(s.layout + " on " + s.screen);
    Reach r = s.open(*this);
    ASSERT_TRUE(r.list || (r.bar && r.row));
    step(2);
    ASSERT_FALSE(lastInView(r)) << "the model holds more rows than the window shows";
    EXPECT_TRUE(byWheel(r)) << "the wheel brings the last row into view";
    toTop(r);
    EXPECT_TRUE(byDrag(r)) << "a drag brings the last row into view";
    if (r.next) {
        toTop(r);
        EXPECT_TRUE(byNext(r)) << "the next-row button brings the last row into view";
        EXPECT_TRUE(lastHighlighted(r)) << "the selected row is highlighted";
        toTop(r);
    }
    if (!r.acted) return;
    // The player scrolls to the row and taps it.
    ASSERT_TRUE(byWheel(r));
    auto row = lastRow(r);
    ASSERT_TRUE(row);
    auto* box = dynamic_cast<rt::DisplayObjectContainer*>(row.get());
    auto target = r.tap.empty() ? row : box ? box->getChildByName(r.tap) : nullptr;
    ASSERT_TRUE(target) << r.tap;
    tapAt(*target);
    r.acted();
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryRow, ::testing::Range<size_t>(0, screens().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return screens()[info.param].layout + "_" + screens()[info.param].screen;
                         });

}  // namespace
