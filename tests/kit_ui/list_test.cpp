// The virtualised list built from a layout (a Box cell template and a
// VScrollBar child): cells, pages, lines, scrolling by value and by finger,
// selection marks, handlers and the item operations.
#include <cmath>
#include <string>
#include <vector>

#include "ScrollSkins.h"
#include "UiFixture.h"
#include "kit/core/components/Clip.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/View.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/display/Events.h"
#include "rt/io/Xml.h"

namespace {

using tw::Component;
using tw::List;

// The sizes here feed the numbers asserted below: a cell is 100 x 30 and the gaps are 10, so a
// column takes 110 and a line takes 40. With 2 by 5 the visible area is 220 x 200, and the bar
// stands just right of it at x 222.
std::string listLayout(bool withBar, int repeatX = 2, int repeatY = 5) {
    std::string bar = withBar ? R"(<VScrollBar name="scrollBar" skin="t.vs" x="222" height="240"/>)" : "";
    return R"(<View><List name="list" var="list" x="20" y="30" repeatX=")" + std::to_string(repeatX) +
           R"(" repeatY=")" + std::to_string(repeatY) + R"(" spaceX="10" spaceY="10">
        <Box name="render">
          <Clip name="selectBox" url="t.sel" clipY="2"/>
          <Label name="label" width="100" height="30" size="14"/>
        </Box>)" +
           bar + "</List></View>";
}

// Each label carries its own index, so the text of a cell tells which record it is bound to. With
// n = 0 the result is an empty array, not null.
rt::Value records(int n) {
    rt::ValueArray out;
    for (int i = 0; i < n; ++i) out.push_back(rt::Value::object({{"label", "rec " + std::to_string(i)}}));
    return rt::Value::array(std::move(out));
}

// The layout's var="list" needs a property of that name on the view. The setter below fills the
// member that build() returns, so without this entry the tests would get a null list.
class ListView : public tw::View {
public:
    std::shared_ptr<List> list;
    static const rt::PropertyTable& classProperties() {
        // Built once, on first use, and chained to the table of tw::View so that the inherited
        // properties stay reachable beside "list".
        static const rt::PropertyTable t = [] {
            rt::PropertyTable p(&tw::View::classProperties());
            rt::PropertyDef d;
            // An unset list reads as a null value. The cast relies on this table being handed out
            // for ListView objects.
            d.get = [](const rt::PropertyHost& h) -> rt::Value {
                auto l = static_cast<const ListView&>(h).list;
                return l ? rt::Value(l) : rt::Value(nullptr);
            };
            d.set = [](rt::PropertyHost& h, const rt::Value& v) {
                static_cast<ListView&>(h).list = v.native<List>();
            };
            p.add("list", std::move(d));
            return p;
        }();
        return t;
    }
    // Lookups through a base reference reach the "list" entry by way of this override; the static
    // function alone is not virtual.
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

class ListTest : public UiFixture {
protected:
    // The base fixture comes first, then the skins, which must exist before a layout naming them
    // is built. t.sel is 60 high and clipY="2" cuts it in two, so each mark frame is 100 x 30, the
    // size of a cell.
    void SetUp() override {
        UiFixture::SetUp();
        defineScrollSkins();
        define("t.sel", bands(100, 60, {0xFF406080, 0xFFFFCC00}));
    }
    // Keeps the view in the fixture and returns the list the layout stored in it. No frame runs
    // here, so tests call frame() after setArray before they look at cells. A second call
    // overwrites the member, so a looping test takes the old view off the stage first.
    std::shared_ptr<List> build(bool withBar, int repeatX = 2, int repeatY = 5) {
        view = Component::create<ListView>();
        view->createView(rt::parseXml(listLayout(withBar, repeatX, repeatY)));
        stage().addChild(view);
        return view->list;
    }
    // The "?" for a cell without a label turns a broken template into a failed comparison instead
    // of a null access.
    static std::string shown(const std::shared_ptr<tw::Box>& cell) {
        auto l = std::dynamic_pointer_cast<tw::Label>(cell->getChildByName("label"));
        return l ? l->text() : "?";
    }
    static std::shared_ptr<tw::Clip> mark(const std::shared_ptr<tw::Box>& cell) {
        return std::dynamic_pointer_cast<tw::Clip>(cell->getChildByName("selectBox"));
    }
    // Dispatches on the cell itself, without hit testing on the stage, so a test can send one
    // event type without the others a real touch would bring.
    static void send(const std::shared_ptr<tw::Box>& cell, const char* type) {
        cell->dispatchEvent(std::make_shared<rt::MouseEvent>(type));
    }
    std::shared_ptr<ListView> view;
};

TEST_F(ListTest, ALayoutWithABoxTemplateAndAScrollBarBuildsARealList) {
    auto list = build(true);
    ASSERT_TRUE(list);
    // The template is held as XML, not built as a child; the bar is a child.
    EXPECT_TRUE(tw::XmlValue::of(list->itemRender()));
    EXPECT_FALSE(list->getChildByName("render"));
    auto bar = std::dynamic_pointer_cast<tw::ScrollBar>(list->getChildByName("scrollBar"));
    ASSERT_TRUE(bar);
    list->setArray(records(25));
    frame();
    EXPECT_EQ(list->scrollBar(), bar);
    EXPECT_EQ(bar->target().get(), list.get());
    // With a bar the list builds one line more than it shows, (5 + 1) * 2 = 12, so that a view
    // stopped between two lines still has cells at its lower edge.
    ASSERT_EQ(list->cells().size(), 12u);
    EXPECT_EQ(shown(list->cells()[0]), "rec 0");
    EXPECT_EQ(shown(list->cells()[3]), "rec 3");
    EXPECT_EQ(list->cells()[3]->x(), 110);
    EXPECT_EQ(list->cells()[3]->y(), 40);
    EXPECT_EQ(list->cellSize(), 40);
}

TEST_F(ListTest, CellsPagesLinesAndTheScrollRange) {
    struct Case {
        bool withBar;
        int records;
        size_t cells;
        int pages;
        bool barVisible;
        double thumb, max;
    };
    // 25 records at 2 a line make 13 lines. Five fit, so the thumb is 5/13 and the 8 lines left
    // over give a max of 320. A page is 10 records, so 25 need 3 pages. Ten records fill the five
    // lines exactly, which already hides the bar.
    const Case cases[] = {
        {true, 25, 12, 3, true, 5.0 / 13, 8 * 40},
        {false, 25, 10, 3, false, 0, 0},
        {true, 10, 12, 1, false, 1, 0},
        {true, 0, 12, 0, false, 1, 0},
    };
    for (const auto& c : cases) {
        auto list = build(c.withBar);
        list->setArray(records(c.records));
        frame();
        EXPECT_EQ(list->cells().size(), c.cells) << c.withBar << " " << c.records;
        EXPECT_EQ(list->totalPage(), c.pages);
        EXPECT_EQ(list->content()->scrollRect().has_value(), c.withBar);
        if (c.withBar) {
            EXPECT_EQ(*list->content()->scrollRect(), (rt::Rectangle{0, 0, 220, 200}));
            EXPECT_EQ(list->scrollBar()->visible(), c.barVisible);
            if (c.barVisible) {
                EXPECT_DOUBLE_EQ(list->scrollBar()->thumbPercent(), c.thumb);
                EXPECT_EQ(list->scrollBar()->max(), c.max);
                EXPECT_EQ(list->scrollBar()->scrollSize(), 40);
            }
        }
        // Cells without a record stay in the list but are hidden: 10 records in 12 cells leave 2.
        // The min keeps the expected count at 0 when there are more records than cells.
        int hidden = 0;
        for (const auto& cell : list->cells()) hidden += !cell->visible();
        EXPECT_EQ(hidden, static_cast<int>(c.cells) - std::min<int>(c.records, static_cast<int>(c.cells)));
        // The next build() replaces the member, so the view has to leave the stage while it can
        // still be reached.
        stage().removeChild(view);
    }
}

TEST_F(ListTest, AScrollValueRebindsWholeLinesAndMovesTheRest) {
    auto list = build(true);
    list->setArray(records(25));
    frame();
    // 60 / 40 is one whole line, so the first record shown is 1 * 2 = 2, and the remaining 20
    // moves the scroll rectangle. Both change at once; the cell texts are read after a frame.
    list->scrollBar()->setValue(60);  // 1.5 lines
    EXPECT_EQ(list->startIndex(), 2);
    EXPECT_EQ(list->content()->scrollRect()->y, 20);
    frame();
    EXPECT_EQ(shown(list->cells()[0]), "rec 2");
    // The range ends at 8 lines * 40 = 320, so the first record is 8 * 2 = 16. Cell 8 then holds
    // record 24, the last one, and cell 9 has none.
    list->scrollBar()->setValue(1000);  // clamped to the last line
    EXPECT_EQ(list->scrollBar()->value(), 320);
    EXPECT_EQ(list->startIndex(), 16);
    frame();
    EXPECT_EQ(shown(list->cells()[8]), "rec 24");
    EXPECT_FALSE(list->cells()[9]->visible());

    // scrollTo shows the line of the record.
    list->scrollBar()->setValue(0);
    list->scrollTo(7);
    EXPECT_EQ(list->scrollBar()->value(), 120);
    EXPECT_EQ(list->startIndex(), 6);
    frame();
    EXPECT_EQ(shown(list->cells()[0]), "rec 6");
    EXPECT_EQ(shown(list->cells()[1]), "rec 7");
    // getCell takes a record index, not a position in cells(). Record 3 lies above the first one
    // shown and gives null, while record 7 is at position 7 - 6 = 1.
    EXPECT_FALSE(list->getCell(3));
    EXPECT_FALSE(list->getCell(-1));
    EXPECT_EQ(list->getCell(7), list->cells()[1]);

    // refresh keeps the exact offset.
    list->scrollBar()->setValue(57);
    list->refresh();
    EXPECT_EQ(list->scrollBar()->value(), 57);
    EXPECT_EQ(list->content()->scrollRect()->y, 17);
    EXPECT_EQ(list->startIndex(), 2);
}

TEST_F(ListTest, SelectionMarksEventsAndHandlers) {
    auto list = build(true);
    list->setArray(records(25));
    frame();
    EventCounter selects;
    list->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
    std::vector<int> handled;
    // Rec and Mice are registered by address, so they must stay alive for as long as the test
    // sends events to the list.
    struct Rec {
        std::vector<int>* out;
        void on(int i) { out->push_back(i); }
    } rec{&handled};
    list->setSelectHandler(std::make_shared<tw::Handler>(rt::Handler(&rec, &Rec::on)));
    std::vector<std::string> mice;
    struct Mice {
        std::vector<std::string>* out;
        void on(const rt::Value& e, int i) { out->push_back(e.native<rt::Event>()->type() + ":" + std::to_string(i)); }
    } mi{&mice};
    list->setMouseHandler(std::make_shared<tw::Handler>(rt::Handler(&mi, &Mice::on)));

    // A copy of the cell pointers, used to the end of the test. It keeps matching the screen
    // because the list reuses its cells when the array changes.
    auto cells = list->cells();
    send(cells[3], rt::MouseEvent::CLICK);
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_EQ(list->selectedItem()["label"].toString(), "rec 3");
    EXPECT_TRUE(mark(cells[3])->visible());
    EXPECT_EQ(mark(cells[3])->frame(), 1);
    EXPECT_FALSE(mark(cells[2])->visible());
    // The second click leaves the select event and the select handler at one call each, but the
    // mouse handler still hears it, which is why "click:3" appears twice below.
    send(cells[3], rt::MouseEvent::CLICK);  // again: nothing new
    EXPECT_EQ(selects.count, 1);
    EXPECT_EQ(handled, (std::vector<int>{3}));

    // Rolling over another cell marks it with frame 0; rolling out of the
    // selected cell keeps its mark.
    send(cells[4], rt::MouseEvent::ROLL_OVER);
    EXPECT_TRUE(mark(cells[4])->visible());
    EXPECT_EQ(mark(cells[4])->frame(), 0);
    send(cells[4], rt::MouseEvent::ROLL_OUT);
    EXPECT_FALSE(mark(cells[4])->visible());
    send(cells[3], rt::MouseEvent::ROLL_OUT);
    EXPECT_TRUE(mark(cells[3])->visible());
    // Press and release are reported with index 0 although the cell is number 5; click and the
    // roll events carry the index of the cell.
    send(cells[5], rt::MouseEvent::MOUSE_DOWN);
    send(cells[5], rt::MouseEvent::MOUSE_UP);
    EXPECT_EQ(mice, (std::vector<std::string>{"click:3", "click:3", "rollOver:4", "rollOut:4", "rollOut:3",
                                               "mouseDown:0", "mouseUp:0"}));

    // A shorter array keeps a valid index, else moves it to the last
    // record, without the handler or an event.
    list->setArray(records(10));
    EXPECT_EQ(list->selectedIndex(), 3);
    // Index 3 no longer exists in two records, so it moves to 1. A null array leaves nothing to
    // select and gives -1. Code that follows the selection through events does not hear of either
    // change.
    list->setArray(records(2));
    EXPECT_EQ(list->selectedIndex(), 1);
    list->setArray(rt::Value(nullptr));
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(selects.count, 1);
    EXPECT_EQ(handled.size(), 1u);

    // With selection off a click only marks the cell.
    list->setArray(records(25));
    list->setSelectEnable(false);
    frame();
    send(cells[6], rt::MouseEvent::CLICK);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(mark(cells[6])->visible());
    EXPECT_EQ(mark(cells[6])->frame(), 0);
}

TEST_F(ListTest, ItemOperationsAndPages) {
    auto list = build(true);
    // Before any array: an empty list.
    EXPECT_EQ(list->length(), 0);
    EXPECT_TRUE(list->getItem(0).isNull());
    EXPECT_TRUE(list->selectedItem().isNull());
    EXPECT_TRUE(list->array().isArray());
    // addItem works without an earlier setArray, because the list starts with an empty array and
    // not with null.
    list->addItem(rt::Value::object({{"label", "first"}}));
    EXPECT_EQ(list->length(), 1);
    list->setArray(records(25));
    frame();
    list->changeItem(1, rt::Value::object({{"label", "changed"}}));
    EXPECT_EQ(shown(list->cells()[1]), "changed");  // on screen: at once
    // After the insertion the order is inserted, rec 0, changed, rec 2, so deleting index 2
    // removes the changed record. One in and one out keeps the length at 25.
    list->addItemAt(rt::Value::object({{"label", "inserted"}}), 0);
    list->deleteItem(2);
    EXPECT_EQ(list->length(), 25);
    frame();
    EXPECT_EQ(shown(list->cells()[0]), "inserted");
    EXPECT_EQ(shown(list->cells()[1]), "rec 0");
    EXPECT_EQ(shown(list->cells()[2]), "rec 2");
    // Pages count from 0, so page 2 starts at 2 * 10 = 20. That is past 16, the furthest start the
    // bar reaches with the same records. The calls after it are clamped to 0..2.
    list->setPage(2);
    EXPECT_EQ(list->startIndex(), 20);
    list->setPage(9);
    EXPECT_EQ(list->page(), 2);
    list->setPage(-4);
    EXPECT_EQ(list->page(), 0);
    // A data source array becomes the records.
    list->setDataSource(records(3));
    EXPECT_EQ(list->length(), 3);
    // The content box cannot be removed.
    EXPECT_FALSE(list->removeChild(list->content()));
    EXPECT_EQ(list->content()->parent(), list.get());
}

TEST_F(ListTest, ZeroItemsPerLineBuildsNoCells) {
    // With 0 records per line there is no line count to divide out. The list has to treat this as
    // nothing to show, even with 25 records set.
    auto list = build(true, 0, 5);
    list->setArray(records(25));
    frame();
    EXPECT_TRUE(list->cells().empty());
    EXPECT_EQ(list->totalPage(), 0);
    EXPECT_FALSE(list->scrollBar()->visible());
    EXPECT_FALSE(list->getCell(0));
}

// A finger drag on the stage moves the list with it, and the list coasts
// on after the release.
TEST_F(ListTest, AScriptedDragMovesTheList) {
    auto list = build(true);
    list->setArray(records(100));
    frame();
    auto bar = list->scrollBar();
    // Press on a cell of the fifth row (the list is at 20, 30 on the stage).
    move(60, 200);
    press(60, 200);
    frame();
    std::vector<double> values;
    // The movement is measured once a frame, so each move gets its own frame. The five steps end
    // at y = 90, and dragging upwards raises the value by the same 22.
    for (int y = 178; y >= 90; y -= 22) {  // 22 points a frame, upwards
        move(60, y);
        frame();
        values.push_back(bar->value());
    }
    EXPECT_EQ(values, (std::vector<double>{22, 44, 66, 88, 110}));
    EXPECT_EQ(list->startIndex(), 4);  // 110 / 40 = 2 whole lines of 2
    EXPECT_EQ(list->content()->scrollRect()->y, 30);
    frame();
    EXPECT_EQ(shown(list->cells()[0]), "rec 4");
    // Released while still moving: the list coasts on.
    move(60, 68);
    release(60, 68);
    EXPECT_EQ(list->selectedIndex(), -1);  // a drag is not a click
    int frames = 0;
    // The timer holds the tweenMove job while the list coasts. The limit of 200 lets a loop that
    // does not end fail the count below instead of hanging.
    while (tw::App::timer->find(rt::Handler(bar.get(), &tw::ScrollBar::tweenMove)) && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 56);  // 22 x 0.93^56 < 0.4
    // Each step is reduced before it is applied, so the first is 22 * 0.93 = 20.46 and the 56
    // steps sum to about 287, inside the tolerance around 290.
    EXPECT_NEAR(bar->value(), 110 + 290, 6);  // the sum of the decaying steps
    EXPECT_EQ(list->startIndex(), static_cast<int>(bar->value() / 40) * 2);
    frame();
    EXPECT_EQ(shown(list->cells()[0]), "rec " + std::to_string(list->startIndex()));
}

}  // namespace
