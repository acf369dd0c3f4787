// The dialogue scripts: every script's portrait, line count and first
// line, the gaps between the ids and the placeholders left for the caller.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "mod/conf/CDialog.h"
#include "rt/core/Error.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

// Every test gets a newly built script table. The reset comes first so that the build does not
// start on state left by earlier tests, and TearDown clears the table again.
class CDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::resetProgram();
        CDialog::classInit();
    }
    void TearDown() override { rt::resetProgram(); }
};

TEST_F(CDialogTest, RefusedBeforeTheBuild) {
    // Takes back the build from SetUp. Asking an unbuilt table throws, even for an id that exists;
    // a built table answers an unknown id with null instead, as GapsAndPlaceholders checks.
    rt::resetProgram();
    EXPECT_THROW(CDialog::data(1), rt::IllegalOperationError);
}

TEST_F(CDialogTest, EveryScript) {
    struct Case {
        int32_t id, mid;
        size_t lines;
        const char* first;
    };
    // The row order is free, since each script is looked up by its id, but an id must not appear
    // twice: the size check after the loop relies on the rows being distinct.
    const Case cases[] = {
        {1, 131, 5, "我...好虚弱啊...没办法帮你转生了...\n(求靠谱文字策划)！..."},
        {2, 131, 3, "勉强封印了黑暗精灵...."},
        {3, 133, 2, "我是...海 ! 霸 ! 王 ! "},
        {4, 133, 1, "大哥, 给点辛苦钱\n我送您过海"},
        {5, 131, 3, "宠物达到150级就有资格1转\n( 吞噬宠物有概率提升宠物等级上限 )"},
        {6, 131, 3, "1转生后该宠物获得10%攻防血敏(图腾)加成"},
        {7, 96, 1, "只有1转以上宠物才能挑战...!\n胜利后对应的属性会获得提升."},
        {8, 131, 2, "宠物天赋等级足够高了就可以找我激活他的潜力"},
        {9, 131, 1, "每次转生都可以重新选择职业,不消耗道具\n也可以不选择继续保留当前职业\n各个职业的技能点数相互独立保存"},
        {10, 131, 5, "我是新手福利员. \n\n(看完才有礼品!)"},
        {110, 131, 2, "啊哈, 你找到战况界面了, 这1万是你的了\n\n在这里你可以观察战斗的信息, 调整自己的搭配"},
        {111, 131, 2, "哈哈, 多亏有你在, 这里是1万石币, 拿着吧!\n\n升级之后在冒险界面选择更高级的地图挂机"},
        {112, 131, 4, "别太抠, 多强化装备, 你赚钱的速度会更快的!"},
        {113, 131, 3, "没事多做做任务, 升级赚钱都快很多\n如果任务刷新cd没结束的时候点刷新, 可以提高任务奖励倍率"},
        {114, 131, 3, "记着, 以最快速度立刻马上去升级 <font color='#00ff00'>菜鸟角色卡</font> "},
        {14, 0, 2, "年轻人, 想听听看神奇的黑魔法吗?"},
        {15, 0, 3, "角色职业最多可以加26点技能点"},
        {16, 0, 2, "祖传的手艺哟,\n要不要帮你做个红宝石?\n每次收费1贝壳币"},
        {17, 0, 3, "听说过苦修者吗...?"},
        {18, 35, 2, "宠物转生可以让宠物突破等级限制, 继续变强"},
        {19, 35, 1, "击败黑精灵可以让宠物转生!\n(注意每次挑战都要30W石币)"},
        {20, 35, 1, "4转会消耗 攻防敏血精华各1000"},
        {21, 0, 4, "合成【戒指·[嗜血精灵]】需要准备点材料:..."},
        {22, 0, 4, "合成【指环·[宠物经验]】需要准备点材料:..."},
        {23, 0, 4, "你是进阶的苦修者吗?"},
        {24, 0, 2, "可以选择3只宠物一起挑战图腾BOSS,\n战斗胜利获得图腾加成效果(离开庄园也有效)"},
        {25, 0, 4, "你是进阶的苦修者吗?"},
        {26, 0, 3, "所有宠物都可以在背包种设置:出战-骑乘"},
        {27, 0, 3, "我掌握了关于宠物幻化的一些秘籍...\n\n最近灵感频频闪现!想和我一起试试吗 ?"},
        {28, 0, 1, "青影乌迪图纸: \n\n灰乌迪图纸 + 幻化进阶水晶 *100 + 绿皮猪图纸(4级) + 蓝猪皮图纸(5级)\n\n图纸会保留灰乌迪图纸的各项评分信息, 经验等级可能会有所差异"},
        {29, 0, 1, "赤影乌迪图纸: \n\n灰乌迪图纸 + 幻化进阶水晶 *100 + 红皮猪图纸(5级) + 蓝猪皮图纸(4级)\n\n图纸会保留灰乌迪图纸的各项评分信息, 经验等级可能会有所差异"},
        {30, 82, 1, "这里是红鸟...呸呸呸，是尊贵的红飞龙航空.\n\n欢迎大家来坐飞机玩~"},
        {31, 82, 5, "咦? 您好像还没有加入红飞龙航空会员, 需要现在为您帮里航空会员吗? \n\n( 不是很贵的别担心 )"},
        {32, 0, 2, " {0} 你好\n我是见习附魔师 mamu Lv.{1}, 我励志成为乌鲁鲁首席附魔师, 所以每天都勤于练习"},
        {33, 0, 2, "mamu 附魔师Lv.{0}\n升级需要:{1}"},
        {34, 0, 3, "附魔高级毒精灵 成功率 = 50%/超级毒精灵等级 (毒雾精灵100%附魔为超级毒精灵)"},
        {35, 0, 2, "我们乌鲁鲁村的勇士是勇士中的勇士!"},
        {36, 0, 3, "啊哈, 真没想到, 你也是战士, 这苗条的小身板看着一点儿也不像!"},
        {37, 0, 2, "别开玩笑了, 我才Lv.{0} (最高制作Lv.{1}技能), 这件装备高级毒精灵Lv.{2}, 你恐怕对我也太有信心了吧?"},
        {38, 0, 3, "迷茫了 ? 想要变强 ? 找到我就是你的幸运 !"},
        {39, 0, 1, "别开玩笑了, 你已经这么强, 休想从我这里薅羊毛了, 我都穷秃了!"},
        {40, 0, 3, "我最近学会了融合地精灵契约, 但是状态不太稳定, 你可以选择感兴趣的技能请我帮忙融合"},
        {41, 0, 2, "您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱"},
        {42, 0, 2, "您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱"},
        {101, 55, 1, "快来瞧一瞧, 各种材料换无聊任务礼券啦 \n (花点小钱可以刷新换一批, 全卖光免费刷新)"},
        {102, 55, 1, "瞧一瞧看一看, 保证童叟无欺~\n (花点小钱可以刷新换一批, 全卖光会免费刷新)"},
        {103, 55, 4, "你听说过刮刮卡吗, 便利店最近热卖的卡片\n 性价比可不是一般垃圾卡能比的"},
    };
    size_t lines = 0;
    for (const Case& c : cases) {
        const CDialog::Script* s = CDialog::data(c.id);
        // Ends the test rather than continuing, because the checks below read through the pointer.
        ASSERT_NE(s, nullptr) << c.id;
        EXPECT_EQ(s->mid, c.mid) << c.id;
        // Also guards the access to lines[0]: every row expects at least one line, so an empty
        // script stops here.
        ASSERT_EQ(s->lines.size(), c.lines) << c.id;
        EXPECT_STREQ(s->lines[0], c.first) << c.id;
        // Later lines are not spelled out in this table, so they are checked just for holding some
        // text.
        for (const char* l : s->lines) EXPECT_GT(std::string(l).size(), 0u) << c.id;
        lines += s->lines.size();
    }
    EXPECT_EQ(std::size(cases), 47u);
    // With 47 distinct ids found above, an equal table size means that no script exists beyond the
    // listed ones. A new script therefore needs a row here and a higher count.
    EXPECT_EQ(CDialog::all().size(), 47u);
    // The sum of the line counts in the rows. Adding a line to a script means changing both its
    // row and this total.
    EXPECT_EQ(lines, 117u);
}

// The map NPCs' scripts whose every line is given: the profession and
// warrior NPCs, the coin flipper and the store-upgrade NPC with its fee.
TEST_F(CDialogTest, TheMapNpcsGivenLines) {
    struct Case {
        int32_t id;
        std::vector<std::string> lines;
    };
    // Placeholder numbers run through a whole script, not through one line: script 41 has {0} in
    // its first line and {1} in its second. Scripts 41 and 42 open with the same line and differ
    // in the second, so the full text is needed to tell them apart.
    const Case cases[] = {
        {15, {"角色职业最多可以加26点技能点", "之后就没办法再提升技能点了, 一般人也都止步于此.",
              "什么? 你想要我告诉你职业天赋的秘密? \n......我看看"}},
        {17, {"听说过苦修者吗...?", "如果你也成功进阶苦修者了,\n我可以帮你配置一个辅助战宠\n给我 木珠子2  就可以了~",
              "辅助战宠不能主动攻击, 可以挨揍, \n还可能触发部分被动技能哟"}},
        {35, {"我们乌鲁鲁村的勇士是勇士中的勇士!", "什么? 你说你也是勇士? \n让我瞧瞧看..."}},
        {36, {"啊哈, 真没想到, 你也是战士, 这苗条的小身板看着一点儿也不像!",
              "族长委托我看看有没有适合做乌鲁鲁战士的好苗子, 想来试试吗? \n( 我们挑战百人道场时能得到不少便利呢 )",
              "你手里要有{0}, 别担心{0}我只是检查一下, 不会拿走的"}},
        {38, {"迷茫了 ? 想要变强 ? 找到我就是你的幸运 !", "想要变强很简单! \n...抛个硬币就好, 一直抛的那种",
              "来看看... 我给你准备了很多硬币!"}},
        {41, {"您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱", "当前百人到场大于{1}层可以继续升级福利"}},
        {42, {"您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱", "目前已经是最高等级,无法升级"}},
        {103, {"你听说过刮刮卡吗, 便利店最近热卖的卡片\n 性价比可不是一般垃圾卡能比的",
               "( 对比来吉卡, 同价格掉落更多珠子, 更高级精灵装备掉落, 精灵分解石 )", "想要试试吗? 我带你去找便利店老板说说",
               " 当然手续费得给我: \n【来吉卡】x30000 + 【完美的蓝珊瑚饰品】x5"}},
    };
    for (const Case& c : cases) {
        const CDialog::Script* s = CDialog::data(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        // Copies the char pointers into strings, so that the comparison below is by content and
        // not by address. It covers the number of lines, their order and each space, such as the
        // one that opens the last line of script 103.
        std::vector<std::string> got(s->lines.begin(), s->lines.end());
        EXPECT_EQ(got, c.lines) << c.id;
    }
}

TEST_F(CDialogTest, GapsAndPlaceholders) {
    // Collects the ids around and between the three runs of scripts, 1 to 42 without 11 to 13, 101
    // to 103 and 110 to 114. A script added under one of these ids must be taken out of the set.
    std::set<int32_t> none;
    for (int32_t id = 11; id <= 13; ++id) none.insert(id);
    for (int32_t id = 43; id <= 100; ++id) none.insert(id);
    for (int32_t id = 104; id <= 109; ++id) none.insert(id);
    none.insert(0);
    none.insert(115);
    for (int32_t id : none) EXPECT_EQ(CDialog::data(id), nullptr) << id;
    // data() returns the line with its markers unfilled; replacing {0} and {1} is left to whoever
    // shows the text.
    const std::string first = CDialog::data(32)->lines[0];
    EXPECT_NE(first.find("{0}"), std::string::npos);
    EXPECT_NE(first.find("{1}"), std::string::npos);
}

}  // namespace
