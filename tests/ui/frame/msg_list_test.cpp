// Pop-up 37, the pick-from-list pop-up: rows from the entries, the entry
// handed to the callback, and parameters that close it at once.
#include <gtest/gtest.h>

#include <string>

#include "kit/KitFixture.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "motion/Tween.h"
#include "ui/view/frame/MsgListView.h"
#include "ui/view/frame/PopViewControll.h"
#include "utl/StageClickUtl.h"

using namespace tw;

namespace {

// Drives the pick-from-list pop-up through the pop-up controller as a caller would: a call with
// parameters, one frame, then a look at the cached view. A choice is made by sending "select"
// straight to a row's button, with no tap coordinates. Closing is read from the view's stage(),
// because the cached view can still be found after it has left the stage.
class MsgListTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        stage().addChild(App::dialog);
    }
    void TearDown() override {
        // These resets are static calls, so what they clear is not tied to one fixture object;
        // they run before the base fixture goes down.
        StageClickUtl::resetAll();
        PopViewControll::resetAll();
        Tween::resetEngine();
        KitFixture::TearDown();
    }
    std::shared_ptr<MsgListView> shown() {
        return std::dynamic_pointer_cast<MsgListView>(PopViewControll::cached(PopViewControll::MSG_LIST));
    }
};

TEST_F(MsgListTest, RowsHandTheirEntryToTheCallback) {
    // Declared before the callback, which writes to it by reference.
    rt::Value got;
    auto cb = rt::Value(rt::Handler::fn([&got](rt::Value e) { got = e; }));
    rt::Value arr = rt::Value::array({rt::Value::object({{"n", "<b>斧头</b>"}}), rt::Value::object({{"n", "长剑"}})});
    PopViewControll::call(PopViewControll::MSG_LIST,
                          rt::Value::object({{"cb", cb}, {"arr", arr}, {"title", "选择装备"}, {"key", "n"}}));
    frame();
    auto v = shown();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->stage());
    EXPECT_EQ(v->title->text(), "选择装备");
    // Cells count from 0, so cell 1 is the second entry, "长剑"; its label text comes from field
    // "n", named by "key".
    auto cell = v->bag_list->getCell(1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))->text(), "长剑");
    auto first = std::dynamic_pointer_cast<Label>(v->bag_list->getCell(0)->getChildByName("eqp"));
    EXPECT_EQ(first->text(), "&lt;b&gt;斧头&lt;/b&gt;") << "shown as text";
    std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"))->dispatchEvent("select");
    EXPECT_EQ(got["n"].toString(), "长剑");
    EXPECT_FALSE(v->stage()) << "closed after the choice";
}

TEST_F(MsgListTest, IncompleteParametersCloseItAtOnce) {
    auto cb = rt::Value(rt::Handler::fn([](rt::Value) {}));
    // In order: no callback, an empty list, a string in place of the list.
    const rt::Value params[] = {
        rt::Value::object({{"arr", rt::Value::array({rt::Value("a")})}}),
        rt::Value::object({{"cb", cb}, {"arr", rt::Value::array({})}}),
        rt::Value::object({{"cb", cb}, {"arr", "不是列表"}}),
    };
    for (const auto& p : params) {
        PopViewControll::call(PopViewControll::MSG_LIST, p);
        frame();
        auto v = shown();
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->stage());
    }
}

}  // namespace
