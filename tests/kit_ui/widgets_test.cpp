// The scrolling panel, the combo box, the text area, the view stack and
// the builder's complete tag table.
#include <cmath>
#include <string>
#include <vector>

#include "ScrollSkins.h"
#include "UiFixture.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/Panel.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/components/TextArea.h"
#include "kit/core/components/View.h"
#include "kit/core/components/ViewStack.h"
#include "kit/core/handlers/Handler.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/io/Xml.h"

namespace {

using tw::ComboBox;
using tw::Component;
using tw::Panel;

// Supplies the skins, placeholder content and tap helpers the widget tests share. A test builds a
// component in code or from XML, changes it, and calls frame() so that deferred layout has run
// before sizes, bars and cells are read. Pointer input is given in stage coordinates, so a combo
// box has to be on the stage before it can be tapped, while the panels are laid out without ever
// being added to it. Expected numbers lean on the skins defined in SetUp: the scroll bars take 10
// points, and the combo button is 100 by 30.
class WidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        defineScrollSkins();
        // Three bands in a 90-high picture, one per button state, give a button 30 high. The combo
        // tests count on that height: a box at y 100 opens its list at y 130.
        define("t.cb", bands(100, 90, {0xFFE0E0E0, 0xFFF0F0F0, 0xFFC0C0C0}));
    }
    // Draws nothing: only the size matters, as content for a panel to measure.
    static std::shared_ptr<tw::Box> block(double w, double h) {
        auto b = Component::create<tw::Box>();
        b->setSize(w, h);
        return b;
    }
    // Leaves the box on the stage at 50,100, so a test that makes several has to remove each one
    // itself. A negative `selected` makes no call and keeps the box's initial state, which is not
    // the same path as selecting -1.
    std::shared_ptr<ComboBox> combo(const std::string& labels, int selected = -1) {
        auto c = Component::create<ComboBox>("t.cb", labels);
        c->setScrollBarSkin("t.vs");
        c->setX(50);
        c->setY(100);
        stage().addChild(c);
        frame();
        if (selected >= 0) c->setSelectedIndex(selected);
        return c;
    }
    // Aims 10 points inside the button's top left corner, 60,110 for a box from combo(). The frame
    // afterwards lets a list that has just opened lay itself out before a test reads it.
    void tapButton(ComboBox& c) {
        tap(c.x() + 10, c.y() + 10);
        frame();
    }
    // Labels are comma-separated: 3 gives "L0,L1,L2", and 0 gives an empty string. An entry's
    // number equals its index, so a label tells which entry was picked.
    static std::string labelList(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string("L") + std::to_string(i);
        return s;
    }
};

TEST_F(WidgetsTest, PanelShowsBarsOnlyForLargerContent) {
    // The v fields are checked only when vShown is set, and the h fields only when hBar is set;
    // the zeros elsewhere are fillers.
    struct Case {
        double contentW, contentH;
        bool hBar;
        rt::Rectangle visible;
        bool vShown;
        double vHeight, vMax, vThumb, vStep;
        bool hShown;
        double hWidth, hMax, hThumb;
    };
    // Worked from a 100 by 100 panel. Content 250 high under a vertical bar alone gives a range of
    // 250 - 100 = 150 and a thumb of 100 / 250 = 0.4. With both bars each takes 10 points from the
    // other's direction: 250 - 90 = 160 and 90 / 250 = 0.36. The step stays 25 in both, so it does
    // not follow the visible height. Content of exactly 100 by 100 fits and shows no bar.
    const Case cases[] = {
        {100, 250, false, {0, 0, 90, 100}, true, 100, 150, 0.4, 25, false, 0, 0, 0},
        {250, 250, true, {0, 0, 90, 90}, true, 90, 160, 0.36, 25, true, 90, 160, 0.36},
        {100, 100, false, {0, 0, 100, 100}, false, 0, 0, 0, 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto p = Component::create<Panel>();
        EXPECT_TRUE(p->vScrollBarSkin().isNull());  // no bar yet: null
        p->setVScrollBarSkin("t.vs");
        if (c.hBar) p->setHScrollBarSkin("t.hs");
        p->addChild(block(c.contentW, c.contentH));
        frame();
        EXPECT_EQ(p->width(), 100);
        EXPECT_EQ(*p->content()->scrollRect(), c.visible) << c.contentW << "x" << c.contentH;
        auto v = p->vScrollBar();
        EXPECT_EQ(v->visible(), c.vShown);
        if (c.vShown) {
            EXPECT_EQ(v->x(), 90);
            EXPECT_EQ(v->height(), c.vHeight);
            EXPECT_EQ(v->max(), c.vMax);
            EXPECT_DOUBLE_EQ(v->thumbPercent(), c.vThumb);
            EXPECT_EQ(v->scrollSize(), c.vStep);
        }
        if (c.hBar) {
            auto h = p->hScrollBar();
            EXPECT_EQ(h->visible(), c.hShown);
            EXPECT_EQ(h->y(), 90);
            EXPECT_EQ(h->width(), c.hWidth);
            EXPECT_EQ(h->max(), c.hMax);
            EXPECT_DOUBLE_EQ(h->thumbPercent(), c.hThumb);
            // The horizontal step is 1 here, unlike the vertical bar's 25 for content of the same
            // length.
            EXPECT_EQ(h->scrollSize(), 1);
        }
        EXPECT_EQ(p->vScrollBarSkin().toString(), "t.vs");
    }
}

TEST_F(WidgetsTest, PanelScrollsByWholePointsAndRedirectsChildren) {
    auto p = Component::create<Panel>();
    p->setVScrollBarSkin("t.vs");
    auto child = block(100, 250);
    child->setName("inner");
    p->addChild(child);
    // The vertical bar exists by now, yet the count is 1: the panel reports only its content's
    // children. The child's real parent is the content box, so code that walks up from a child
    // meets that box before the panel.
    EXPECT_EQ(p->numChildren(), 1);
    EXPECT_EQ(p->getChildByName("inner"), child);
    EXPECT_EQ(child->parent(), p->content().get());
    frame();
    // The half-point tick lets the bar hold 12.5, which shows that the rounding to 13 is done by
    // the panel on its scroll rectangle and not by the bar.
    p->vScrollBar()->setScrollTick(0.5);
    p->vScrollBar()->setValue(12.5);
    frame();
    EXPECT_EQ(p->vScrollBar()->value(), 12.5);
    EXPECT_EQ(p->content()->scrollRect()->y, 13);
    // Takes effect at once, with no frame between the call and the check.
    p->scrollTo(0, 40);
    EXPECT_EQ(p->content()->scrollRect()->y, 40);
    // A new size keeps the offset (setScroll re-sends the value).
    p->setHeight(120);
    frame();
    // At height 120 the range is 250 - 120 = 130, so the offset of 40 is still valid and need not
    // be cut.
    EXPECT_EQ(p->content()->scrollRect()->height, 120);
    EXPECT_EQ(p->content()->scrollRect()->y, 40);
    p->removeAllChild();
    EXPECT_EQ(p->numChildren(), 0);
    // The bar is hidden by the next layout, not by the removal itself.
    frame();
    EXPECT_FALSE(p->vScrollBar()->visible());
}

TEST_F(WidgetsTest, ComboBoxOpensAtTheSelectedEntryButShowsTheLastPageFull) {
    struct Case {
        int labels, selected;
        int startIndex;
        bool bar;
        int shown;
    };
    // A page holds six entries. With 23 labels the last full page starts at 23 - 6 = 17, so
    // selecting 20 opens at 17 and not at 20, while 4 can stand at the top. No selection opens at
    // 0, and three labels fit without a bar.
    const Case cases[] = {{3, 1, 0, false, 3}, {23, 20, 17, true, 6}, {23, 4, 4, true, 6}, {23, -1, 0, true, 6}};
    for (const auto& c : cases) {
        auto box = combo(labelList(c.labels), c.selected);
        EXPECT_EQ(box->width(), 100);
        EXPECT_EQ(box->height(), 30);
        tapButton(*box);
        ASSERT_TRUE(box->isOpen());
        auto list = box->list();
        // The open list is a child of the stage, not of the box, so its position is in stage
        // coordinates: the box's x, and 100 + 30 = 130 for y.
        EXPECT_EQ(list->parent(), &stage());
        EXPECT_EQ(list->x(), 50);
        EXPECT_EQ(list->y(), 130);
        EXPECT_EQ(list->startIndex(), c.startIndex) << c.labels << " " << c.selected;
        EXPECT_EQ(box->scrollBar()->visible(), c.bar);
        EXPECT_DOUBLE_EQ(box->listHeight(), c.shown * box->itemHeight());
        EXPECT_TRUE(box->button()->selected());
        frame();
        // getCell may return null for an entry that has no cell, so a missing cell counts as not
        // visible and fails the check.
        EXPECT_EQ(list->getCell(c.startIndex) ? list->getCell(c.startIndex)->visible() : false, true);
        // The next case puts its box at the same spot; this one, with its open list, must be gone
        // or it would share the taps.
        stage().removeChild(box);
    }
}

TEST_F(WidgetsTest, ComboBoxOpensAndClosesByTouch) {
    auto box = combo(labelList(8));
    EventCounter selects;
    box->addEventListener(rt::Event::SELECT, rt::Handler(&selects, &EventCounter::on));
    std::vector<int> handled;
    struct Rec {
        std::vector<int>* out;
        void on(int i) { out->push_back(i); }
    } rec{&handled};
    box->setSelectHandler(std::make_shared<tw::Handler>(rt::Handler(&rec, &Rec::on)));

    // The button toggles: pressing it while open closes the list once.
    tapButton(*box);
    EXPECT_TRUE(box->isOpen());
    tapButton(*box);
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(box->list()->parent());
    // One more frame shows that nothing deferred opens the list again after the closing tap.
    frame();
    EXPECT_FALSE(box->isOpen());

    // An outside press closes it.
    tapButton(*box);
    tap(400, 800);
    EXPECT_FALSE(box->isOpen());

    // Rolling over an entry highlights it; clicking selects and closes.
    tapButton(*box);
    frame();
    auto cell = box->list()->getCell(2);
    ASSERT_TRUE(cell);
    // Converting a point inside the cell spares the test from knowing the row height or where the
    // list stands.
    rt::Point at = cell->localToGlobal({20, 5});
    move(at.x, at.y);
    auto label = std::dynamic_pointer_cast<tw::Label>(cell->getChildByName("label"));
    EXPECT_TRUE(label->background());
    EXPECT_EQ(label->backgroundColor(), 0x5E95B6u);
    press(at.x, at.y);
    EXPECT_TRUE(box->isOpen());  // a press on an entry leaves it open
    release(at.x, at.y);
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(box->button()->label(), "L2");
    EXPECT_EQ(box->selectedLabel().toString(), "L2");
    // The listener has been attached since before the first tap, so a count of 1 also proves that
    // opening, closing and rolling over reported no selection.
    EXPECT_EQ(selects.count, 1);
    EXPECT_EQ(handled, (std::vector<int>{2}));
    EXPECT_FALSE(label->background());

    // New labels clear the selection first, with its own report.
    int indexAtEvent = 99;
    // Reads the index while the event is being sent, which a check after setLabels() could not do:
    // listeners must already see -1.
    struct Peek {
        ComboBox* box;
        int* out;
        void on(rt::Event&) { *out = box->selectedIndex(); }
    } peek{box.get(), &indexAtEvent};
    box->addEventListener(rt::Event::SELECT, rt::Handler(&peek, &Peek::on));
    box->setLabels("x,y");
    EXPECT_EQ(indexAtEvent, -1);
    EXPECT_EQ(handled.back(), -1);
    EXPECT_TRUE(box->selectedLabel().isNull());
    EXPECT_EQ(box->button()->label(), "");
    frame();
    EXPECT_EQ(box->list()->length(), 2);
}

TEST_F(WidgetsTest, ComboBoxDirectionDataSourceAndLeavingTheStage) {
    auto box = combo(labelList(4));
    box->setOpenDirection(ComboBox::UP);
    tapButton(*box);
    // Opening upward depends on the list's height: its y is 100 less listHeight().
    EXPECT_DOUBLE_EQ(box->list()->y() + box->listHeight(), 100);  // bottom edge on the button's top

    // Decision: the open list closes and leaves the stage with the box.
    stage().removeChild(box);
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(box->list()->parent());
    // The stage listener that closes the list on an outside press must go too, or it would keep
    // reacting for a box that has left.
    EXPECT_FALSE(stage().hasEventListener(rt::MouseEvent::MOUSE_DOWN));

    // The type of the data decides its meaning: a number or a numeric string is an index, an array
    // replaces the labels and clears the selection.
    box->setDataSource(rt::Value(2));
    EXPECT_EQ(box->selectedIndex(), 2);
    box->setDataSource(rt::Value("1"));
    EXPECT_EQ(box->selectedIndex(), 1);
    box->setDataSource(rt::Value::array({"甲", "乙"}));
    EXPECT_EQ(box->labels(), "甲,乙");
    EXPECT_EQ(box->selectedIndex(), -1);
    box->setSelectedLabel("乙");
    EXPECT_EQ(box->selectedIndex(), 1);

    // A box destroyed while open takes its list off the stage.
    auto other = combo(labelList(3));
    tapButton(*other);
    // This reference keeps the list alive after the box is destroyed, so its parent can still be
    // read.
    auto list = other->list();
    ASSERT_EQ(list->parent(), &stage());
    stage().removeChild(other);
    other.reset();
    EXPECT_FALSE(list->parent());
}

TEST_F(WidgetsTest, TextAreaScrollBarFollowsTheText) {
    auto fresh = Component::create<tw::TextArea>();
    EXPECT_EQ(fresh->width(), 180);
    EXPECT_EQ(fresh->height(), 150);
    EXPECT_TRUE(fresh->textField()->wordWrap());
    EXPECT_TRUE(fresh->textField()->multiline());

    // Without a skin the bar never shows and the field takes the width.
    auto plain = Component::create<tw::TextArea>();
    std::string longText;
    for (int i = 1; i <= 40; ++i) longText += "line " + std::to_string(i) + "\n";
    plain->setText(longText);
    frame();
    frame();
    // The bar may report itself visible as long as it has no skin to draw; only both together
    // would be wrong.
    EXPECT_FALSE(plain->scrollBar()->visible() && !plain->scrollBar()->skin().empty());
    EXPECT_EQ(plain->textField()->width(), 180);

    auto area = Component::create<tw::TextArea>("short");
    area->setScrollBarSkin("t.vs");
    stage().addChild(area);
    frame();
    frame();
    EXPECT_FALSE(area->scrollBar()->visible());
    // The field gives up the bar's 10 points and a gap of 2 even while the bar is hidden, so its
    // width is already 168 when the text grows.
    EXPECT_EQ(area->textField()->width(), 180 - 10 - 2);
    EXPECT_EQ(area->scrollBar()->x(), 170);

    EventCounter scrolls;
    area->addEventListener(rt::Event::SCROLL, rt::Handler(&scrolls, &EventCounter::on));
    area->setText(longText);
    frame();
    frame();
    // The scrolling checks below mean something only if the text overflows the area.
    ASSERT_GT(area->maxScrollV(), 1);
    EXPECT_TRUE(area->scrollBar()->visible());
    double line = area->lineHeight();
    ASSERT_GT(line, 0);
    // The bar counts in points and the field in lines: a value of 3 * line means scrollV 3. The
    // link works both ways, as scrollTo(5) moves the bar to 5 * line.
    area->scrollBar()->setValue(3 * line);
    EXPECT_EQ(area->textField()->scrollV(), 3);
    EXPECT_GT(scrolls.count, 0);
    area->scrollTo(5);
    EXPECT_EQ(area->textField()->scrollV(), 5);
    EXPECT_EQ(area->scrollBar()->value(), 5 * line);
    EXPECT_EQ(line, std::ceil(line));
}

TEST_F(WidgetsTest, ViewStackShowsOnePage) {
    struct Case {
        std::string attrs;
        int visiblePage;
    };
    const Case cases[] = {{"", 0}, {R"( selectedIndex="2")", 2}};
    for (const auto& c : cases) {
        auto built = tw::View::createComp(rt::parseXml("<ViewStack" + c.attrs +
                                                       R"(><Box name="item0"/><Box name="item1"/><Box name="item2"/>
                                                          <Box name="item4"/><Label name="title"/></ViewStack>)"));
        auto stack = std::dynamic_pointer_cast<tw::ViewStack>(built);
        ASSERT_TRUE(stack);
        ASSERT_EQ(stack->items().size(), 3u);  // the gap ends the pages
        // Pages are looked up as item0, item1 and so on until a name is missing. Without an item3,
        // item4 is an ordinary child and stays visible whichever page is chosen, like the title.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stack->items()[i]->visible(), i == c.visiblePage);
        EXPECT_TRUE(stack->getChildByName("item4")->visible());
        EXPECT_TRUE(stack->getChildByName("title")->visible());
    }
    auto stack = std::dynamic_pointer_cast<tw::ViewStack>(tw::View::createComp(
        rt::parseXml(R"(<ViewStack><Box name="item0"/><Box name="item1"/><Box name="item2"/></ViewStack>)")));
    auto pages = stack->items();
    stack->setSelectedIndex(1);
    EXPECT_FALSE(pages[0]->visible());
    EXPECT_TRUE(pages[1]->visible());
    // An index past the last page is accepted: it hides all pages and leaves the selection null.
    stack->setSelectedIndex(5);
    for (const auto& p : pages) EXPECT_FALSE(p->visible());
    EXPECT_FALSE(stack->selection());
    stack->setDataSource(rt::Value(2));
    EXPECT_TRUE(pages[2]->visible());
    stack->setDataSource(rt::Value("0"));
    EXPECT_EQ(stack->selection(), pages[0]);
    stack->setIndexHandler()->executeWith({1});
    EXPECT_EQ(stack->selectedIndex(), 1);
    EXPECT_TRUE(pages[1]->visible());

    auto a = Component::create<tw::Box>(), b = Component::create<tw::Box>();
    auto fresh = Component::create<tw::ViewStack>();
    // Null entries are skipped and the rest are renamed without a gap, so b, third in the list,
    // becomes item1.
    fresh->setItems({a, nullptr, b});
    EXPECT_EQ(a->name(), "item0");
    EXPECT_EQ(b->name(), "item1");
    EXPECT_TRUE(a->visible());
    EXPECT_FALSE(b->visible());
    fresh->setSelection(b);
    EXPECT_EQ(fresh->selectedIndex(), 1);

    // A tab bar drives the stack through its handler.
    auto tab = Component::create<tw::Tab>("一,二");
    tab->setSelectHandler(fresh->setIndexHandler());
    // Going to 1 first makes the step to 0 a real change whatever index the tab starts with. The
    // stack stood at 1 before, so page a shows only if the handler passed the index on.
    tab->setSelectedIndex(1);
    tab->setSelectedIndex(0);
    EXPECT_TRUE(a->visible());
    EXPECT_FALSE(b->visible());
}

TEST_F(WidgetsTest, TheBuilderKnowsAllTwentyNineTags) {
    const char* tags[] = {"Box",        "Button",    "CheckBox",    "Clip",        "ComboBox", "Component",
                          "Container",  "FrameClip", "HScrollBar",  "HSlider",     "Image",    "Label",
                          "LinkButton", "List",      "Panel",       "ProgressBar", "RadioButton", "RadioGroup",
                          "ScrollBar",  "Slider",    "Tab",         "TextArea",    "TextInput", "View",
                          "ViewStack",  "VScrollBar", "VSlider",    "HBox",        "VBox"};
    // Together with the loop this pins the table: a tag added to the builder fails here until it
    // is listed above.
    EXPECT_EQ(tw::View::uiClassMap().size(), 29u);
    for (const char* tag : tags) {
        auto c = tw::View::createComp(rt::parseXml(std::string("<") + tag + "/>"));
        ASSERT_TRUE(c) << tag;
        // Comparing the class name catches a tag mapped to a base or sibling class, which would
        // still build something.
        EXPECT_EQ(c->className(), tag);
    }
    // Attributes of the new components arrive by name, converted.
    auto bar = std::dynamic_pointer_cast<tw::ScrollBar>(tw::View::createComp(
        rt::parseXml(R"(<VScrollBar skin="t.vs" height="140" scrollSize="7" autoHide="false" value="3"/>)")));
    EXPECT_EQ(bar->skin(), "t.vs");
    EXPECT_EQ(bar->scrollSize(), 7);
    EXPECT_FALSE(bar->autoHide());
    // Not among the attributes: the direction comes from the VScrollBar tag itself.
    EXPECT_EQ(bar->direction(), "vertical");
    auto c = std::dynamic_pointer_cast<ComboBox>(tw::View::createComp(rt::parseXml(
        R"(<ComboBox labels="x1,x1.25,x1.5" skin="t.cb" itemSize="25" labelSize="25" labelBold="true" selectedIndex="1"/>)")));
    // Index 1 is the second of the three labels, so the labels must be in place by the time the
    // selection is read.
    EXPECT_EQ(c->selectedLabel().toString(), "x1.25");
    EXPECT_EQ(c->itemSize(), 25);
    EXPECT_EQ(c->button()->labelBold().toBoolean(), true);
}

}  // namespace
