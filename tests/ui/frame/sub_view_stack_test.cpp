// The sub-view stack: panels made on first choice and kept, hidden when
// another is chosen; choices without a panel change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "ui/SubViewStack.h"

using namespace tw;

namespace {

class SubViewStackTest : public KitFixture {
protected:
    // A class whose instances are counted by name.
    SubViewStack::ViewClass counted(const std::string& name) {
        return [this, name]() -> std::shared_ptr<rt::DisplayObject> {
            made.push_back(name);
            auto c = Component::create<Component>();
            c->setName(name);
            return c;
        };
    }
    std::vector<std::string> made;
};

TEST_F(SubViewStackTest, PanelsAreMadeOnFirstChoiceAndKept) {
    auto s = Component::create<SubViewStack>();
    EXPECT_TRUE(s->mouseChildren());
    EXPECT_EQ(s->select_index(), -1);
    EXPECT_FALSE(s->selection());
    s->cls_array({counted("A"), counted("B"), counted("C")});
    EXPECT_EQ(made, std::vector<std::string>{"A"});
    auto a = s->selection();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "A");
    EXPECT_TRUE(a->visible());

    s->setSelect_index(2);
    EXPECT_EQ(made, (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(s->getChildAt(1)->name(), "C") << "the new panel is on top";
    s->setSelect_index(0);
    EXPECT_EQ(s->selection(), a);
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(made.size(), 2u);

    // No class and no panel at 3 or -1: nothing changes.
    for (int bad : {3, -1}) {
        s->setSelect_index(bad);
        EXPECT_EQ(s->select_index(), 0);
        EXPECT_TRUE(a->visible());
    }
    // The shown index again does nothing, even when hidden from outside.
    a->setVisible(false);
    s->setSelect_index(0);
    EXPECT_FALSE(a->visible());

    // A second class list keeps the panel at the chosen index 0.
    s->cls_array({counted("X"), counted("Y")});
    EXPECT_EQ(made.size(), 2u);
    s->setSelect_index(1);
    EXPECT_EQ(made.back(), "Y") << "index 1 had no panel yet";
}

TEST_F(SubViewStackTest, ReadyObjectsAreOnlySwitched) {
    auto owner = Component::create<Component>();
    auto p = Component::create<Component>(), q = Component::create<Component>();
    owner->addChild(p);
    owner->addChild(q);
    auto s = Component::create<SubViewStack>();
    s->group_array({p, q});
    EXPECT_EQ(s->select_index(), 0);
    EXPECT_TRUE(p->visible());
    EXPECT_FALSE(q->visible());
    EXPECT_EQ(p->parent(), owner.get()) << "left where the caller put them";
    s->setSelect_index(1);
    EXPECT_FALSE(p->visible());
    EXPECT_TRUE(q->visible());
    EXPECT_EQ(s->numChildren(), 0);
}

}  // namespace
