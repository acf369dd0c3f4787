// A layout that exists only in the tests (tests/game/ui/layouts): its XML
// file alone gives a class with typed fields and a catalogue entry, through
// the same generator and CMake function as the game's layouts. The second
// file stands in a sub-folder (package game.ui.maps) with a small initial,
// as the zone maps do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "game/LayoutChecks.h"
#include "game/ui/maps/mTestUI.h"
#include "game/ui/testOnlyLayouts.h"
#include "game/ui/TestOnlyUI.h"
#include "kit/core/components/List.h"
#include "ui/view/frame/FightRoleView.h"

using namespace tw;

namespace {

using TestOnlyLayoutTest = KitFixture;

TEST_F(TestOnlyLayoutTest, TheCatalogueListsEachXmlFileWithItsPackageBaseAndFields) {
    const auto& all = testOnlyLayouts();
    ASSERT_EQ(all.size(), 2u);
    // Sorted by path: the root folder's file before the sub-folder's.
    EXPECT_STREQ(all[0].name, "TestOnlyUI");
    EXPECT_STREQ(all[0].package, "game.ui");
    EXPECT_STREQ(all[0].base, "ViewBase");
    EXPECT_STREQ(all[1].name, "mTestUI");
    EXPECT_STREQ(all[1].package, "game.ui.maps");
    EXPECT_STREQ(all[1].base, "View");

    // Depth first, a parent before its children; the list's cell template
    // is built per cell, so its `var` is no field of the layout.
    struct Expected {
        const char* name;
        const char* type;
        const char* text;
    };
    const std::vector<Expected> fields = {
        {"outer", "Box", nullptr},         {"title", "Label", "只在测试里的布局"},
        {"deep", "Button", "两层深处"},    {"card", "FightRoleView", nullptr},
        {"rows", "List", nullptr},         {"btnClose", "Button", nullptr},
    };
    ASSERT_EQ(all[0].fields.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i].name);
        EXPECT_STREQ(all[0].fields[i].name, fields[i].name);
        EXPECT_STREQ(all[0].fields[i].type, fields[i].type);
        if (fields[i].text)
            EXPECT_STREQ(all[0].fields[i].text, fields[i].text);
        else
            EXPECT_EQ(all[0].fields[i].text, nullptr);
    }
    ASSERT_EQ(all[1].fields.size(), 2u);
    EXPECT_STREQ(all[1].fields[0].name, "ground");
    EXPECT_STREQ(all[1].fields[1].text, "测试地带");
}

TEST_F(TestOnlyLayoutTest, EachLayoutBuildsWithEveryCatalogueField) {
    View::viewClassMap().clear();
    for (const LayoutEntry& entry : testOnlyLayouts()) layout_checks::checkLayout(entry);
    View::viewClassMap().clear();
}

TEST_F(TestOnlyLayoutTest, TypedFieldsNestedAndRuntimeElementsAreSet) {
    View::viewClassMap().clear();
    auto ui = Component::create<TestOnlyUI>();
    // The runtime class was registered before the tree was built.
    EXPECT_EQ(View::viewClassMap().count("ui.view.FightRoleView"), 1u);
    ASSERT_TRUE(ui->card);
    EXPECT_FALSE(ui->card->visible()) << "a hidden element is built and bound like any other";
    ASSERT_TRUE(ui->deep && ui->outer);
    EXPECT_EQ(ui->deep->label(), "两层深处");
    EXPECT_EQ(ui->deep->name(), "yes");
    ASSERT_TRUE(ui->deep->parent());
    EXPECT_EQ(ui->deep->parent()->parent(), ui->outer.get()) << "two boxes deep";
    EXPECT_EQ(ui->title->parent(), ui->outer.get());
    ASSERT_TRUE(ui->rows);
    EXPECT_FALSE(ui->hasProperty("cellText"));
    std::ifstream in(TW_SOURCE_DIR "/tests/game/ui/layouts/TestOnlyUI.xml", std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(TestOnlyUI::uiText + std::string("\n"), file) << "the text is the file's, without its last line break";
    View::viewClassMap().clear();

    auto map = Component::create<mTestUI>();
    EXPECT_EQ(map->className(), "mTestUI");
    ASSERT_TRUE(map->ground && map->zone);
    EXPECT_EQ(map->zone->text(), "测试地带");
}

}  // namespace
