/*
 * Builds view trees from XML layouts and checks nesting, attributes, field binding and build
 * errors. A tag or runtime path selects a registered class, attributes are applied through that
 * class's property table, and a var name stores the new component in a matching field of the view
 * that owns the layout. Registrations and the layout table are static and shared, so tests that
 * add entries have them removed again. Stacking inside boxes is deferred, which is why positions
 * are read only after frame().
 */
#include <string>
#include <vector>

#include "Config.h"
#include "KitFixture.h"
#include "kit/core/components/LayoutBox.h"
#include "kit/core/components/View.h"
#include "kit/editor/core/IItem.h"
#include "rt/core/Error.h"
#include "rt/core/Reset.h"
#include "rt/io/Xml.h"

namespace {

using tw::Component;
using tw::View;
using V = rt::Value;

// A stand-in list: takes the cell template by name and collects its items.
class FakeList : public tw::Box, public tw::IList, public tw::IItem {
public:
    rt::Value itemRender() const { return itemRender_; }
    void setItemRender(const rt::Value& v) { itemRender_ = v; }
    int repeatY() const { return repeatY_; }
    void setRepeatY(int v) { repeatY_ = v; }
    // Copies repeatY at the moment of the call, so a test can see whether the attributes had been
    // applied by then.
    void initItems() override {
        ++inits;
        repeatYAtInit = repeatY_;
    }
    // Passing the Box table as parent keeps inherited attributes available by name. The table is a
    // function-local static, built at the first call and shared by all instances.
    static const rt::PropertyTable& classProperties() {
        static const rt::PropertyTable t = rt::PropertyTable(&tw::Box::classProperties())
                                               .add("itemRender", &FakeList::itemRender, &FakeList::setItemRender)
                                               .add("repeatY", &FakeList::repeatY, &FakeList::setRepeatY);
        return t;
    }
    // The virtual accessor leads to the table of the actual class, even when the object is handled
    // through a base pointer.
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
    int inits = 0;
    // -1 means initItems() has not run; 0 would look the same as a repeatY that was never set.
    int repeatYAtInit = -1;

private:
    rt::Value itemRender_;
    int repeatY_ = 0;
};

// A screen controller embedded in other layouts by its runtime path.
class RoleCard : public View {
public:
    void createChildren() override {
        // Runs during construction, so a RoleCard already has its face and its width of 80 when an
        // outer layout applies further attributes to it.
        createView(rt::parseXml(R"(<View width="80" height="120"><Box name="face" var="face"/></View>)"));
    }
    std::shared_ptr<tw::Box> face;
    static const rt::PropertyTable& classProperties() {
        static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties()).addField("face", &RoleCard::face);
        return t;
    }
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

// The children of the VBox are deliberately not in the order of their y values: "row" has 40 and
// comes before "shown", which has none. This lets the layout test tell sorting by y from plain
// child order.
const char* kLayout = R"(<ViewBase size="24" width="640" height="960">
  <!-- comments and white space are ignored -->
  <VBox var="column" x="322.5" y="10" space="4" align="center">
    <Box var="btnYes" name="yes" width="100" height="30" alpha=".5"/>
    <HBox name="row" y="40" visible="false">
      <Component width="10" height="10" mouseEnable="true"/>
      <Component width="20" height="10"/>
    </HBox>
    <Container name="shown" visible="0"/>
  </VBox>
  <FightRole runtime="ui.view.RoleCard" var="card" x="5" toolTip="a&lt;br>b"/>
  <FakeList var="list" repeatY="5">
    <Box name="render"><Component name="selectBox"/></Box>
    <Box name="scrollBar"/>
  </FakeList>
</ViewBase>)";

class ScreenUI : public View {
public:
    void createChildren() override { createView(rt::parseXml(kLayout)); }
    std::shared_ptr<tw::VBox> column;
    std::shared_ptr<tw::Box> btnYes;
    std::shared_ptr<RoleCard> card;
    std::shared_ptr<FakeList> list;
    // These names are the var targets of the layout. A var that is not listed in the table is
    // still built but not stored.
    static const rt::PropertyTable& classProperties() {
        static const rt::PropertyTable t = rt::PropertyTable(&View::classProperties())
                                               .addField("column", &ScreenUI::column)
                                               .addField("btnYes", &ScreenUI::btnYes)
                                               .addField("card", &ScreenUI::card)
                                               .addField("list", &ScreenUI::list);
        return t;
    }
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

class ViewTest : public KitFixture {
protected:
    // The base fixture goes first, then the two test classes are made known under the names used
    // in the layouts.
    void SetUp() override {
        KitFixture::SetUp();
        View::registerComponent<FakeList>("FakeList");
        View::registerViewClass<RoleCard>("ui.view.RoleCard");
    }
    void TearDown() override {
        // Only the test's own tag is erased here, since this map also serves tags such as Box that
        // the fixture did not register. The map of runtime paths is emptied completely, including
        // paths added within a test.
        View::uiClassMap().erase("FakeList");
        View::viewClassMap().clear();
        KitFixture::TearDown();
    }
};

TEST_F(ViewTest, LayoutBuildsNestedBoxesFieldsAndRuntimeElement) {
    auto ui = Component::create<ScreenUI>();
    // The root's own attributes apply to the view; "size" names nothing.
    EXPECT_EQ(ui->width(), 640);
    ASSERT_EQ(ui->numChildren(), 3);

    ASSERT_TRUE(ui->column);
    EXPECT_EQ(ui->getChildAt(0).get(), ui->column.get());
    EXPECT_EQ(ui->column->x(), 322.5);
    EXPECT_EQ(ui->column->space(), 4);
    EXPECT_EQ(ui->column->align(), "center");
    ASSERT_TRUE(ui->btnYes);
    EXPECT_EQ(ui->btnYes->name(), "yes");
    EXPECT_EQ(ui->btnYes->alpha(), 0.5);
    // Binding to a field of the view does not change the tree: the button still belongs to the
    // column.
    EXPECT_EQ(ui->btnYes->parent(), ui->column.get());
    auto row = std::dynamic_pointer_cast<tw::HBox>(ui->column->getChildByName("row"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->visible());                                  // "false"
    EXPECT_TRUE(ui->column->getChildByName("shown")->visible());  // "0" is a non-empty text
    EXPECT_EQ(row->numChildren(), 2);

    ASSERT_TRUE(ui->card);
    EXPECT_EQ(ui->card->x(), 5);
    // The XML parser has already turned the escaped bracket into a plain one.
    EXPECT_EQ(ui->card->toolTip().toString(), "a<br>b");
    ASSERT_TRUE(ui->card->face);  // its own layout, built by its construction
    EXPECT_EQ(ui->card->width(), 80);

    ASSERT_TRUE(ui->list);
    // The element has two child boxes, but the one named "render" becomes the cell template and is
    // not added, so just the scroll bar is left as a child.
    EXPECT_EQ(ui->list->numChildren(), 1);
    EXPECT_EQ(ui->list->getChildAt(0)->name(), "scrollBar");
    // The template is stored as its XML element, not as a finished component.
    auto tmpl = tw::XmlValue::of(ui->list->itemRender());
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name, "Box");
    EXPECT_EQ(ui->list->inits, 1);
    EXPECT_EQ(ui->list->repeatYAtInit, 5);  // attributes first, then initItems

    // Deferred layout: the column stacks at the next flush.
    frame();
    EXPECT_EQ(ui->btnYes->y(), 0);
    // The button is at 0 with height 30, and the spacing of 4 puts "shown" at 34. Having no
    // height, it is followed by the row at 34 + 0 + 4 = 38, although the row is invisible.
    EXPECT_EQ(ui->column->getChildByName("shown")->y(), 34);  // ties keep child order
    EXPECT_EQ(row->y(), 38);
}

TEST_F(ViewTest, VarWithoutFieldIsBuiltButBoundNowhere) {
    auto v = Component::create<View>();
    v->createView(rt::parseXml(R"(<Dialog><Box var="btnYes" name="b"/></Dialog>)"));
    EXPECT_EQ(v->numChildren(), 1);
    EXPECT_EQ(v->getChildAt(0)->name(), "b");
}

TEST_F(ViewTest, UnknownTagOrRuntimePathFailsTheBuild) {
    auto v = Component::create<View>();
    EXPECT_THROW(v->createView(rt::parseXml(R"(<View><Nope/></View>)")), rt::TypeError);
    const char* layout = R"(<View><X runtime="ui.view.Later" var="later"/></View>)";
    // Each attempt uses a fresh view, so leftovers of a failed build cannot influence the next
    // one.
    auto v2 = Component::create<View>();
    EXPECT_THROW(v2->createView(rt::parseXml(layout)), rt::TypeError);
    // The same layout text builds once the path is registered, which shows that the class is
    // looked up during the build.
    View::registerViewClass<RoleCard>("ui.view.Later");
    auto v3 = Component::create<View>();
    v3->createView(rt::parseXml(layout));
    EXPECT_TRUE(std::dynamic_pointer_cast<RoleCard>(v3->getChildAt(0)));
    // Text content has no tag to build.
    auto v4 = Component::create<View>();
    EXPECT_THROW(v4->createView(rt::parseXml(R"(<View><Box>text</Box></View>)")), rt::TypeError);
}

TEST_F(ViewTest, VarOfAnotherComponentTypeFailsTheBuildNamingElementAndField) {
    // ScreenUI's "list" field holds a FakeList; a plain Box does not fit it.
    struct Case {
        // The expected fragment leaves out the var attribute; the field name is searched for
        // separately, in quotes.
        const char* layout;
        const char* mustName;  // the element as written
    };
    for (const Case& c : {Case{R"(<View><Box name="cell" var="list"/></View>)", "<Box name=\"cell\">"},
                          Case{R"(<View><Button var="column"/></View>)", "<Button>"},
                          Case{R"(<View><X runtime="ui.view.RoleCard" var="column"/></View>)",
                               "<X runtime=\"ui.view.RoleCard\">"}}) {
        SCOPED_TRACE(c.layout);
        auto ui = Component::create<ScreenUI>();
        // A try block replaces EXPECT_THROW here because the message has to be examined, and the
        // failure line is reached only when nothing was thrown.
        try {
            ui->createView(rt::parseXml(c.layout));
            ADD_FAILURE() << "the build went on";
        } catch (const rt::TypeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.mustName), std::string::npos) << what;
            // Takes the field name from the layout itself, so it does not have to be repeated in
            // each case.
            std::string field = *rt::parseXml(c.layout)->children[0]->attribute("var");
            EXPECT_NE(what.find("\"" + field + "\""), std::string::npos) << what;
        }
    }
    // A subclass of the field's type fits (a RoleCard is a View, a VBox a Box).
    auto ui = Component::create<ScreenUI>();
    ui->createView(rt::parseXml(R"(<View><VBox var="btnYes"/></View>)"));
    EXPECT_TRUE(std::dynamic_pointer_cast<tw::VBox>(ui->btnYes));
}

TEST_F(ViewTest, ReadOnlyAttributeStopsTheBuild) {
    auto v = Component::create<View>();
    // numChildren is a known property that cannot be written, so the assignment raises an error
    // instead of being skipped like an unknown name.
    EXPECT_THROW(v->createView(rt::parseXml(R"(<View><Box numChildren="3"/></View>)")), rt::Error);
}

TEST_F(ViewTest, ReCreateRebuildsFromTheSameLayoutAndKeepsDataSource) {
    auto ui = Component::create<ScreenUI>();
    // Holding the old column keeps it alive through the rebuild. If it were freed, the new one
    // might get the same address and the comparison below would mean nothing.
    auto oldColumn = ui->column;
    V data = V::object({{"yes", V::object({{"alpha", 1}})}});
    ui->setDataSource(data);
    ui->reCreate();
    EXPECT_EQ(ui->numChildren(), 3);
    EXPECT_NE(ui->column.get(), oldColumn.get());
    EXPECT_TRUE(ui->dataSource().strictEquals(data));
}

TEST_F(ViewTest, LoadUIFromTheLayoutTable) {
    auto v = Component::create<View>();
    // An unknown layout name leaves the view empty and does not throw.
    v->loadUI("missing");
    EXPECT_EQ(v->numChildren(), 0);
    View::xmlMap()["ui/a"] = rt::parseXml(R"(<View><Box/><Box/></View>)");
    v->loadUI("ui/a");
    EXPECT_EQ(v->numChildren(), 2);
    // The layout table outlives this test, so the added entry is taken out again.
    View::xmlMap().clear();
}

// The program reset drops the UI services and the stage and puts the stage
// size back to unset, so the next start builds them afresh.
TEST_F(KitFixture, TheProgramResetDropsTheServicesAndTheStage) {
    // Non-zero sizes are set first; otherwise the zero sum at the end would hold without any
    // reset.
    tw::Config::stage_w = tw::App::_stage_w = 640;
    tw::Config::stage_h = tw::App::_stage_h = 960;
    rt::resetProgram();
    EXPECT_EQ(tw::App::timer, nullptr);
    EXPECT_EQ(tw::App::tip, nullptr);
    EXPECT_EQ(tw::App::stage, nullptr);
    EXPECT_EQ(tw::Config::stage_w + tw::Config::stage_h + tw::App::_stage_w + tw::App::_stage_h, 0);
}

}  // namespace
