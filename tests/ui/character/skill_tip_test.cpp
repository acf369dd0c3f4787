// The skill tip: the trigger line's table and its arithmetic, the shared
// dialog refilled by each opener, nothing shown for a missing skill.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/KitFixture.h"

#include "App.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/DialogManager.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillDes.h"
#include "kit/core/components/TextArea.h"
#include "rt/display/Sprite.h"
#include "ui/view/character/SkillDesView.h"
#include "mod/attr/AttrCenter.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;

namespace {

// Checks the text a skill tip shows: the trigger line as a pure function of a skill and a maximum
// rate, then the same line and the name inside the popup that openers share. Further tests read
// the longer description screen, reached through ViewControl, and the tip of a talent group, whose
// effects AttrCenter words. The view and ViewControl keep static state, so the fixture puts the
// dialog layer on the stage before a test and resets both after it.
class SkillTipTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        stage().addChild(App::dialog);
    }
    // The statics are cleared before the base class tears down. A tip left over from one test
    // would break the checks in the next that inst() is still empty.
    void TearDown() override {
        SkillTipView::resetAll();
        ViewControl::resetAll();
        KitFixture::TearDown();
    }
    // Builds a bare skill with the four values the trigger line reads. The caller owns it; tests
    // that show a name set _name themselves.
    static std::unique_ptr<VSkillData> skill(int type, int rate, double scale, int cost) {
        auto s = std::make_unique<VSkillData>();
        s->triger_type = type;
        s->triger_rate = rate;
        s->triger_rate_scale = scale;
        s->cost(cost);
        return s;
    }
};

TEST_F(SkillTipTest, TriggerLine) {
    struct Case {
        int type, rate;
        double scale;
        int cost, maxRate;
        std::string line;
    };
    // For type 2 the percentage is rate times scale over maxRate: 30 * 1.5 / 100 gives 45, and 30
    // * 1 / 60 gives 50. The fraction is cut, not rounded, so 57 of 100, which lands just under 57
    // in doubles, reads 56. Type 8 at a rate of 100 shows its cost unless that is 0; at 40 it
    // shows the rate and leaves the cost out.
    const Case cases[] = {
        {1, 30, 1, 12, 100, "被动"},
        {256, 30, 1, 12, 100, "被动"},
        {2, 30, 1.5, 12, 100, "45%触发 ( 12气 )"},
        {2, 30, 1.5, 12, 0, "0%触发 ( 12气 )"},  // not finite
        {2, 29, 1.0, 3, 100, "28%触发 ( 3气 )"},  // 28.999999999999996, truncated
        {2, 57, 1.0, 3, 100, "56%触发 ( 3气 )"},
        {2, 30, 1, 5, 60, "50%触发 ( 5气 )"},
        {4, 30, 1, 7, 100, "回血类技能 ( 7气 )"},
        {8, 100, 1, 0, 100, "被动"},
        {8, 100, 1, 5, 100, "被动 (5气)"},
        {8, 40, 1, 5, 100, "被动 ( 40%触发 )"},
        {8, 40, 1, 0, 100, "被动 ( 40%触发 )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillTipView::trigerLine(*skill(c.type, c.rate, c.scale, c.cost), c.maxRate), c.line)
            << c.type << " " << c.rate << " " << c.maxRate;
}

TEST_F(SkillTipTest, OneDialogRefilledNothingForAMissingSkill) {
    // This must come before a real skill is shown, since it proves that a null skill does not even
    // create the view.
    SkillTipView::tipHandle(nullptr, 100);
    EXPECT_FALSE(SkillTipView::inst()) << "nothing shown";
    auto s = skill(2, 30, 1.5, 12);
    s->_name = "重击";
    SkillTipView::tipHandle(s.get(), 100);
    // Kept for the whole test: the later checks read the refilled labels through this pointer and
    // compare it with inst().
    auto v = SkillTipView::inst();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isPopup());
    EXPECT_EQ(v->nickname->text(), "重击");
    EXPECT_EQ(v->skill_type->text(), "45%触发 ( 12气 )");
    SkillTipView::tipHandle(nullptr, 100);
    EXPECT_EQ(v->nickname->text(), "重击") << "the previous tip stays";
    // Closed from the manager here and by the view's own close() at the end; isPopup() has to
    // follow both ways.
    App::dialog->closeAll();
    EXPECT_FALSE(v->isPopup());
    auto t = skill(1, 0, 1, 0);
    t->_name = "坚韧";
    SkillTipView::tipHandle(t.get(), 100);
    EXPECT_EQ(SkillTipView::inst(), v) << "one instance";
    EXPECT_EQ(v->nickname->text(), "坚韧");
    EXPECT_EQ(v->skill_type->text(), "被动");
    v->close();
    EXPECT_FALSE(v->isPopup());
}

TEST_F(SkillTipTest, SkillFamiliesOnATemporaryScreen) {
    auto root = std::make_shared<rt::Sprite>();
    stage().addChild(root);
    // The screens need a root on the stage before switchTempView can put one there.
    ViewControl::init(root);
    struct Case {
        int family;
        const char* note;  // the start of the text
        const char* top;   // the top-level line of the first entry
    };
    // Families 1 and 2 start straight with an entry, the others with a note. 0 and 7 expect the
    // same text.
    const Case cases[] = {
        {1, "<textformat", "\nLv.30 "},
        {2, "<textformat", "\nLv.12 "},
        {3, "<font size='28'>注意:</font>\n所有宠物都可以骑", "\nLv.9 "},
        {0, "<font size='28'>注意:</font>\n宠物转生后激活天赋功能", "\nLv.20 "},
        {7, "<font size='28'>注意:</font>\n宠物转生后激活天赋功能", "\nLv.20 "},
    };
    for (const Case& c : cases) {
        ViewControl::switchTempView(ViewControl::VIEW_SKILL_DES, rt::Value(c.family));
        // The cast gives null if another screen is current, so the assertion also proves that the
        // switch took place.
        auto v = std::dynamic_pointer_cast<SkillDesView>(ViewControl::current());
        ASSERT_TRUE(v) << c.family;
        EXPECT_EQ(v->titleLb->text(), "技能说明");
        const std::string t = v->detail->text();
        // rfind with position 0 can match at the very start alone, which makes this a starts-with
        // test. The level line below may stand anywhere in the text.
        EXPECT_EQ(t.rfind(c.note, 0), 0u) << c.family;
        EXPECT_NE(t.find(c.top), std::string::npos) << c.family;
    }
    // The pair is a skill id and its top level: {1, 30} must give the lines for Lv.1 and Lv.30 of
    // skill 1. Name and descriptions are looked up, so new wording in the data keeps this passing
    // while a change of layout does not.
    EXPECT_EQ(SkillDesView::text(std::string("N"), {{1, 30}}),
              "N\n__________________________________\n"
              "<textformat leftmargin='60' leading='1'><font size='25'><b> •     " +
                  CSkill::getName(1) + "      •</b></font></textformat>\n\nLv.1 " + *CSkillDes::getSkillDes(1, 1) +
                  "\nLv.30 " + *CSkillDes::getSkillDes(1, 30) + "\n     __________________________________\n\n");
}

}  // namespace

namespace {

TEST_F(SkillTipTest, TalentGroupDescribesItsTripletsAndSkipsTheRest) {
    SkillTipView::tipAttrCommonGroup("坚守", 3, rt::Value::array({}));
    EXPECT_FALSE(SkillTipView::inst()) << "a talent without effects shows nothing";
    SkillTipView::tipAttrCommonGroup("坚守", 3, rt::Value(nullptr));
    EXPECT_FALSE(SkillTipView::inst());

    // Two entries are valid triplets. The string and the array of two values must be skipped
    // without ending the walk, which is why a valid triplet comes last.
    rt::Value eft = rt::Value::array({
        rt::Value::array({rt::Value(1), rt::Value(1), rt::Value(5)}),
        rt::Value("不是效果"),
        rt::Value::array({rt::Value(1), rt::Value(2)}),
        rt::Value::array({rt::Value(1), rt::Value(3), rt::Value(7)}),
    });
    SkillTipView::tipAttrCommonGroup("坚守", 3, eft);
    auto v = SkillTipView::inst();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->nickname->text(), "坚守 Lv.3");
    EXPECT_EQ(v->skill_type->text(), "");
    std::string one = AttrCenter::getInst()->getDes(1, 1, 5).value_or("?");
    std::string two = AttrCenter::getInst()->getDes(1, 3, 7).value_or("?");
    // Guards the comparison below: had the lookup found nothing, "?" would stand here and this
    // would fail.
    EXPECT_NE(one.find("+5"), std::string::npos);
    // The closing tag and line break follow the last effect too, so the text ends with them.
    EXPECT_EQ(v->skill_des->text(), one + "</b>\n " + two + "</b>\n ");
    v->close();
}

}  // namespace
