/*
 * Checks radio groups and tab bars built from label strings, data sources, item lists and parsed
 * layouts, and last the layout element that a box keeps. The tests select by index, value, item or
 * tap and compare the resulting state with the events and handler calls. Items belong to a group
 * through their names, item0, item1 and so on without a gap. Positions are set by the deferred
 * layout, so a frame has to run before they are read or used for a tap.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/components/View.h"
#include "kit/core/handlers/Handler.h"
#include "rt/io/Xml.h"

namespace {

using tw::Button;
using tw::Component;
using tw::RadioButton;
using tw::RadioGroup;
using tw::Tab;

class GroupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        define("png.comp.radiogroup", bands(45, 135, {0xFFAA0000, 0xFF00AA00, 0xFF0000AA}));
        // The three states share the 105 pixels of height, so one tab is 35 high, the step the
        // vertical layout is checked against.
        define("png.comp.tab", bands(90, 105, {0xFFAA0000, 0xFF00AA00, 0xFF0000AA}));
    }
    // Receives the select handler's calls. The owner is bound when the handler is made and the
    // group supplies the index, so an entry reads like "radio:1".
    struct Selections {
        std::vector<std::string> calls;
        void on(const std::string& owner, int index) { calls.push_back(owner + ":" + std::to_string(index)); }
    };
};

TEST_F(GroupTest, LabelsMakeNamedItemsSideBySide) {
    auto g = Component::create<RadioGroup>("常 用,背 包", "png.comp.radiogroup");
    ASSERT_EQ(g->items().size(), 2u);
    // The cast gives null both for a missing child and for one of another type, so the assertion
    // below covers both.
    auto a = std::dynamic_pointer_cast<RadioButton>(g->getChildByName("item0"));
    auto b = std::dynamic_pointer_cast<RadioButton>(g->getChildByName("item1"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->label(), "常 用");  // inner spaces kept
    EXPECT_EQ(b->label(), "背 包");
    frame();
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), a->width());
    EXPECT_EQ(b->y(), 0);
    EXPECT_GT(a->width(), 45);  // box and caption
    EXPECT_EQ(g->width(), a->width() + b->width());

    auto t = Component::create<Tab>("A,B,C", "png.comp.tab");
    // Vertical items share x 0 and are stacked by their height: y is 0, 35 and 70.
    t->setDirection(Tab::VERTICAL);
    frame();
    for (int i = 0; i < 3; ++i) {
        auto item = t->items()[static_cast<size_t>(i)];
        EXPECT_EQ(item->x(), 0);
        EXPECT_EQ(item->y(), 35 * i);
    }
}

TEST_F(GroupTest, SelectingFiresOnceAndCallsTheHandlerWithTheIndex) {
    // Lives outside the loop, so the calls of both groups collect in one list, the radio group's
    // first.
    Selections sel;
    for (bool isTab : {false, true}) {
        std::shared_ptr<tw::SelectGroup> g;
        if (isTab) g = Component::create<Tab>("x,y,z", "png.comp.tab");
        else g = Component::create<RadioGroup>("x,y,z", "png.comp.radiogroup");
        std::string owner = isTab ? "tab" : "radio";
        EventCounter selects;
        g->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
        g->setSelectHandler(std::make_shared<tw::Handler>(rt::Handler(&sel, &Selections::on), rt::Args{owner}));
        g->setSelectedIndex(1);
        // Selecting the current index again sends no event and makes no handler call.
        g->setSelectedIndex(1);
        EXPECT_EQ(selects.count, 1) << owner;
        auto items = g->items();
        EXPECT_TRUE(std::dynamic_pointer_cast<Button>(items[1])->selected());
        EXPECT_FALSE(std::dynamic_pointer_cast<Button>(items[0])->selected());

        // An index beyond the items: the old one is deselected, the event
        // still goes out, and nothing is the selection.
        g->setSelectedIndex(5);
        EXPECT_EQ(selects.count, 2);
        EXPECT_EQ(g->selectedIndex(), 5);
        EXPECT_FALSE(g->selection());
        for (const auto& item : items) EXPECT_FALSE(std::dynamic_pointer_cast<Button>(item)->selected());
        // Selecting by item looks up its index, and it notifies the handler too: this is the ":2"
        // entry in the final list.
        g->setSelection(items[2]);
        EXPECT_EQ(g->selectedIndex(), 2);
    }
    EXPECT_EQ(sel.calls, (std::vector<std::string>{"radio:1", "radio:5", "radio:2", "tab:1", "tab:5", "tab:2"}));
}

TEST_F(GroupTest, ClicksSelectOneOfMany) {
    auto g = Component::create<RadioGroup>("一,二,三", "png.comp.radiogroup");
    auto t = Component::create<Tab>("甲,乙", "png.comp.tab");
    // Moves the tab bar below the group, so that a tap at y 5 meets only the group and one at y
    // 205 only the tabs.
    t->setY(200);
    stage().addChild(g);
    stage().addChild(t);
    frame();
    EventCounter groupSelects, tabSelects;
    // The listeners are added after creation and the first frame, so the tab bar's initial
    // selection cannot enter the counts.
    g->addEventListener(rt::Event::SELECT, rt::Handler(&groupSelects, &EventCounter::on));
    t->addEventListener(rt::Event::SELECT, rt::Handler(&tabSelects, &EventCounter::on));

    // A new tab bar shows its first tab selected; a radio group none.
    EXPECT_EQ(t->selectedIndex(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(t->items()[0])->selected());
    EXPECT_EQ(g->selectedIndex(), -1);

    auto second = g->items()[1];
    double x = second->x() + 5;
    tap(x, 5);
    EXPECT_EQ(g->selectedIndex(), 1);
    EXPECT_EQ(groupSelects.count, 1);
    tap(x, 5);  // the selected item ignores clicks
    EXPECT_EQ(groupSelects.count, 1);
    tap(5, 5);
    EXPECT_EQ(g->selectedIndex(), 0);
    EXPECT_EQ(groupSelects.count, 2);
    int selectedCount = 0;
    // Each selected() adds 0 or 1. A sum of 1 shows that the newly tapped item replaced the old
    // one instead of joining it.
    for (const auto& item : g->items()) selectedCount += std::dynamic_pointer_cast<Button>(item)->selected();
    EXPECT_EQ(selectedCount, 1);

    tap(t->items()[1]->x() + 5, 205);
    EXPECT_EQ(t->selectedIndex(), 1);
    EXPECT_EQ(tabSelects.count, 1);
    // The tap on the tab bar leaves the group's count alone, as each group keeps its own
    // selection.
    EXPECT_EQ(groupSelects.count, 2);
}

TEST_F(GroupTest, ValuesDataSourcesAndItems) {
    auto g = Component::create<RadioGroup>("x1,x1.25,x1.5");
    // With nothing selected the value is null; otherwise it is the label of the selected item.
    EXPECT_TRUE(g->selectedValue().isNull());
    g->setSelectedIndex(1);
    EXPECT_EQ(g->selectedValue().toString(), "x1.25");
    g->setSelectedValue(rt::Value("x1.5"));
    EXPECT_EQ(g->selectedIndex(), 2);
    // A value that matches no label leaves the selection as it was.
    g->setSelectedValue(rt::Value("none"));
    EXPECT_EQ(g->selectedIndex(), 2);

    // The type of the data source decides its effect: a plain value is taken as the index, even as
    // the text "0", an array replaces the labels, and an object sets properties by name.
    g->setDataSource(rt::Value("0"));
    EXPECT_EQ(g->selectedIndex(), 0);
    g->setDataSource(rt::Value::array({"p", "q"}));
    ASSERT_EQ(g->items().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(g->items()[1])->label(), "q");
    g->setDataSource(rt::Value::object({{"selectedIndex", 1}, {"direction", "vertical"}}));
    EXPECT_EQ(g->selectedIndex(), 1);
    EXPECT_EQ(g->direction(), "vertical");

    auto b0 = Component::create<RadioButton>("", "b0");
    auto b1 = Component::create<RadioButton>("", "b1");
    // The null entry is skipped and uses up no number, so b1 becomes item1 and not item2.
    g->setItems({b0, nullptr, b1});
    EXPECT_EQ(b0->name(), "item0");
    EXPECT_EQ(b1->name(), "item1");
    ASSERT_EQ(g->items().size(), 2u);
    auto b2 = Component::create<RadioButton>("", "b2");
    g->addItem(b2);
    EXPECT_EQ(b2->name(), "item2");
    EXPECT_EQ(g->items().size(), 3u);

    // A gap in the names ends the collection.
    g->removeChild(b1);
    // Only item0 and item2 are left. Collecting starts at item0 and stops at the missing item1, so
    // b2 is not counted although it is still a child.
    g->initItems();
    EXPECT_EQ(g->items().size(), 1u);
}

TEST_F(GroupTest, LayoutItemsAreCollectedAfterTheAttributes) {
    auto view = Component::create<tw::View>();
    // The sets group has its selectedIndex as an attribute while its buttons are child elements,
    // so the index has to hold until they are collected. The button named item3 stays outside the
    // group because there is no item2.
    view->createView(rt::parseXml(R"(<View>
  <Tab name="pages" skin="png.comp.tab" labels="属性,技能,天赋" selectedIndex="2" labelSize="20"/>
  <RadioGroup name="sets" selectedIndex="1">
    <RadioButton name="item0" label="A 套"/>
    <RadioButton name="item1" label="B 套"/>
    <RadioButton name="item3" label="gap"/>
  </RadioGroup>
</View>)"));
    auto tab = std::dynamic_pointer_cast<Tab>(view->getChildByName("pages"));
    auto sets = std::dynamic_pointer_cast<RadioGroup>(view->getChildByName("sets"));
    ASSERT_TRUE(tab && sets);
    EXPECT_EQ(tab->items().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(tab->items()[2])->selected());
    EXPECT_FALSE(std::dynamic_pointer_cast<Button>(tab->items()[0])->selected());
    ASSERT_EQ(sets->items().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Button>(sets->items()[1])->selected());
    frame();
    EXPECT_EQ(std::dynamic_pointer_cast<Button>(tab->items()[0])->labelSize().toNumber(), 20);
}

TEST_F(GroupTest, AnItemThatOutlivesItsGroupClicksHarmlessly) {
    std::shared_ptr<Button> item;
    {
        auto g = Component::create<Tab>("a,b", "png.comp.tab");
        item = std::dynamic_pointer_cast<Button>(g->items()[1]);
        // The item is taken out of the group and held by the outer pointer, so it lives on when
        // the block lets go of the group. The tap below must then work without a group to report
        // to.
        g->removeChild(item);
    }
    stage().addChild(item);
    EventCounter selects;
    item->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
    tap(5, 5);
    EXPECT_EQ(selects.count, 1);
}

}  // namespace

// A box is a component twice over (both interfaces of the layout builder):
// either way it keeps one layout element.
TEST(BoxInterfaces, TheComponentAndTheBoxKeepOneLayoutElement) {
    auto box = std::make_shared<tw::Box>();
    auto xml = rt::parseXml("<Box name=\"b\"/>");
    tw::IBox& asBox = *box;
    tw::Component& asComponent = *box;
    asBox.setComXml(xml);
    EXPECT_EQ(asComponent.comXml(), xml);
    // Both casts arrive at IComponent, each through a different base. If the bases stored the
    // element separately, a value set through the box would be missing on the component's side.
    EXPECT_EQ(static_cast<tw::IComponent&>(asComponent).comXml(), xml);
    EXPECT_EQ(static_cast<tw::IComponent&>(asBox).comXml(), xml);
    asComponent.setComXml(nullptr);
    EXPECT_EQ(asBox.comXml(), nullptr);
}
