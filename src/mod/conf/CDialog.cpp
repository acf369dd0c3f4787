/*
 * Keeps the dialogue texts as compile-time constants and looks them up by script id. Each row of
 * the table joins an id and a portrait species to a view over one of the line arrays above it, so
 * no text is copied or allocated. The init and reset methods only flip a built flag, while the two
 * readers first call require() on that flag and then read the constant table. Start-up therefore
 * has to run classInit before anything asks for a script.
 */
#include "mod/conf/CDialog.h"

#include "mod/conf/ConfTableState.h"

namespace tw {

namespace {

using CDialogLines = const char* const[];

// The alias has no bound, so each array takes its length from its initialiser: five lines here,
// one in kDia4. A "\n" inside a string is a break within one line and does not start another, so
// adding a comma rather than a "\n" changes the number of clicks.
constexpr CDialogLines kDia1 = {"我...好虚弱啊...没办法帮你转生了...\n(求靠谱文字策划)！...", "黑暗精灵一直在吸取我的力量...", "只要它还在, 转生之门就打不开...", "勇士, 请你去封印黑暗精灵吧!", "封印成功之后再来找我, 我会帮你完成转生."};
constexpr CDialogLines kDia2 = {"勉强封印了黑暗精灵....", "我的力量正在慢慢恢复...", "现在可以帮你转生了, 准备好了就来找我吧."};
constexpr CDialogLines kDia3 = {"我是...海 ! 霸 ! 王 ! ", "想过海? 先打赢我再说!"};
constexpr CDialogLines kDia4 = {"大哥, 给点辛苦钱\n我送您过海"};
constexpr CDialogLines kDia5 = {"宠物达到150级就有资格1转\n( 吞噬宠物有概率提升宠物等级上限 )", "转生需要先击败我召唤的守卫", "战斗只能由该宠物独自完成, 加油吧!"};
constexpr CDialogLines kDia6 = {"1转生后该宠物获得10%攻防血敏(图腾)加成", "每多转生一次, 加成都会继续提升", "转生后宠物等级会重新从1级开始"};
constexpr CDialogLines kDia7 = {"只有1转以上宠物才能挑战...!\n胜利后对应的属性会获得提升."};
constexpr CDialogLines kDia8 = {"宠物天赋等级足够高了就可以找我激活他的潜力", "激活需要挑战天赋守卫, 胜利后天赋就会觉醒"};
constexpr CDialogLines kDia9 = {"每次转生都可以重新选择职业,不消耗道具\n也可以不选择继续保留当前职业\n各个职业的技能点数相互独立保存"};
constexpr CDialogLines kDia10 = {"我是新手福利员. \n\n(看完才有礼品!)", "这里的宠物和怪物都会自动战斗, 你只要选好地图就行", "打败怪物可以获得经验、石币和装备", "记得常去背包看看, 穿上更好的装备", "好啦, 先去战况界面看看吧, 那里有给你的礼物!"};
constexpr CDialogLines kDia110 = {"啊哈, 你找到战况界面了, 这1万是你的了\n\n在这里你可以观察战斗的信息, 调整自己的搭配", "打不过的时候就回来看看, 换个搭配再试试"};
constexpr CDialogLines kDia111 = {"哈哈, 多亏有你在, 这里是1万石币, 拿着吧!\n\n升级之后在冒险界面选择更高级的地图挂机", "越高级的地图, 掉落的东西越好哦"};
constexpr CDialogLines kDia112 = {"别太抠, 多强化装备, 你赚钱的速度会更快的!", "强化失败也别灰心, 石币就是用来花的", "装备越强, 打怪越快, 石币也来得越快", "去试试吧, 强化一次我就再给你点奖励!"};
constexpr CDialogLines kDia113 = {"没事多做做任务, 升级赚钱都快很多\n如果任务刷新cd没结束的时候点刷新, 可以提高任务奖励倍率", "任务完成后别忘了领取奖励", "每天的任务都会刷新, 常来看看"};
constexpr CDialogLines kDia114 = {"记着, 以最快速度立刻马上去升级 <font color='#00ff00'>菜鸟角色卡</font> ", "角色卡升级后的加成一直有效", "新手指引到这里就结束啦, 祝你冒险愉快!"};
constexpr CDialogLines kDia14 = {"年轻人, 想听听看神奇的黑魔法吗?", "只要付出一点点代价, 就能得到意想不到的力量..."};
constexpr CDialogLines kDia15 = {"角色职业最多可以加26点技能点", "之后就没办法再提升技能点了, 一般人也都止步于此.", "什么? 你想要我告诉你职业天赋的秘密? \n......我看看"};
constexpr CDialogLines kDia16 = {"祖传的手艺哟,\n要不要帮你做个红宝石?\n每次收费1贝壳币", "木3 x10 + 石4 x1---> 木珠子1\n木4 x10 + 木珠子1 x3---> 木珠子2\n木5 x10 + 木珠子2 x3---> 木珠子3"};
constexpr CDialogLines kDia17 = {"听说过苦修者吗...?", "如果你也成功进阶苦修者了,\n我可以帮你配置一个辅助战宠\n给我 木珠子2  就可以了~", "辅助战宠不能主动攻击, 可以挨揍, \n还可能触发部分被动技能哟"};
constexpr CDialogLines kDia18 = {"宠物转生可以让宠物突破等级限制, 继续变强", "不过要先打败我才行!"};
constexpr CDialogLines kDia19 = {"击败黑精灵可以让宠物转生!\n(注意每次挑战都要30W石币)"};
constexpr CDialogLines kDia20 = {"4转会消耗 攻防敏血精华各1000"};
constexpr CDialogLines kDia21 = {"合成【戒指·[嗜血精灵]】需要准备点材料:...", "一枚普通的戒指", "足够的精华和石币", "材料齐了就来找我, 保证做得漂漂亮亮"};
constexpr CDialogLines kDia22 = {"合成【指环·[宠物经验]】需要准备点材料:...", "一枚普通的指环", "足够的经验豆和石币", "戴上它, 宠物升级会快很多"};
constexpr CDialogLines kDia23 = {"你是进阶的苦修者吗?", "进阶的苦修者才能驾驭这枚戒指", "合成需要的材料比普通戒指更多", "准备好了再来找我吧"};
constexpr CDialogLines kDia24 = {"可以选择3只宠物一起挑战图腾BOSS,\n战斗胜利获得图腾加成效果(离开庄园也有效)", "图腾等级越高, BOSS越强, 加成也越高"};
constexpr CDialogLines kDia25 = {"你是进阶的苦修者吗?", "我可以帮你把戒指转换成另一种", "转换会保留戒指的等级", "不过手续费可不能少哦"};
constexpr CDialogLines kDia26 = {"所有宠物都可以在背包种设置:出战-骑乘", "骑乘的宠物会把一部分属性加给角色", "宠物越强, 骑乘的加成越高"};
constexpr CDialogLines kDia27 = {"我掌握了关于宠物幻化的一些秘籍...\n\n最近灵感频频闪现!想和我一起试试吗 ?", "幻化需要图纸和幻化进阶水晶", "图纸等级越高, 幻化的结果越好"};
constexpr CDialogLines kDia28 = {"青影乌迪图纸: \n\n灰乌迪图纸 + 幻化进阶水晶 *100 + 绿皮猪图纸(4级) + 蓝猪皮图纸(5级)\n\n图纸会保留灰乌迪图纸的各项评分信息, 经验等级可能会有所差异"};
constexpr CDialogLines kDia29 = {"赤影乌迪图纸: \n\n灰乌迪图纸 + 幻化进阶水晶 *100 + 红皮猪图纸(5级) + 蓝猪皮图纸(4级)\n\n图纸会保留灰乌迪图纸的各项评分信息, 经验等级可能会有所差异"};
constexpr CDialogLines kDia30 = {"这里是红鸟...呸呸呸，是尊贵的红飞龙航空.\n\n欢迎大家来坐飞机玩~"};
constexpr CDialogLines kDia31 = {"咦? 您好像还没有加入红飞龙航空会员, 需要现在为您帮里航空会员吗? \n\n( 不是很贵的别担心 )", "成为会员后可以直接飞到去过的地图", "不用再一张一张地图走过去啦", "会员永久有效, 一次办理终身享受", "现在就办理吗?"};
// Placeholders here are {0} and {1}, both in the first line. A caller must supply its texts in
// that order, and changing a number here means changing the caller too.
constexpr CDialogLines kDia32 = {" {0} 你好\n我是见习附魔师 mamu Lv.{1}, 我励志成为乌鲁鲁首席附魔师, 所以每天都勤于练习", "把装备交给我, 我可以帮你附魔"};
constexpr CDialogLines kDia33 = {"mamu 附魔师Lv.{0}\n升级需要:{1}", "等级越高, 我能附魔的装备越高级"};
constexpr CDialogLines kDia34 = {"附魔高级毒精灵 成功率 = 50%/超级毒精灵等级 (毒雾精灵100%附魔为超级毒精灵)", "附魔失败材料不会返还", "想清楚了再来哦"};
constexpr CDialogLines kDia35 = {"我们乌鲁鲁村的勇士是勇士中的勇士!", "什么? 你说你也是勇士? \n让我瞧瞧看..."};
// The same placeholder can occur more than once: {0} appears twice in the third line, so a
// formatter has to replace each occurrence and not just the first.
constexpr CDialogLines kDia36 = {"啊哈, 真没想到, 你也是战士, 这苗条的小身板看着一点儿也不像!", "族长委托我看看有没有适合做乌鲁鲁战士的好苗子, 想来试试吗? \n( 我们挑战百人道场时能得到不少便利呢 )", "你手里要有{0}, 别担心{0}我只是检查一下, 不会拿走的"};
constexpr CDialogLines kDia37 = {"别开玩笑了, 我才Lv.{0} (最高制作Lv.{1}技能), 这件装备高级毒精灵Lv.{2}, 你恐怕对我也太有信心了吧?", "等我再练练吧"};
constexpr CDialogLines kDia38 = {"迷茫了 ? 想要变强 ? 找到我就是你的幸运 !", "想要变强很简单! \n...抛个硬币就好, 一直抛的那种", "来看看... 我给你准备了很多硬币!"};
constexpr CDialogLines kDia39 = {"别开玩笑了, 你已经这么强, 休想从我这里薅羊毛了, 我都穷秃了!"};
constexpr CDialogLines kDia40 = {"我最近学会了融合地精灵契约, 但是状态不太稳定, 你可以选择感兴趣的技能请我帮忙融合", "融合有一定的失败几率", "失败了可别怪我哦"};
// Numbering runs on across the lines of a script: {0} is in the first line and {1} in the second.
// The lines share one argument list, and {1} keeps its index although it is the only placeholder
// in its line.
constexpr CDialogLines kDia41 = {"您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱", "当前百人到场大于{1}层可以继续升级福利"};
constexpr CDialogLines kDia42 = {"您已永久激活乌鲁鲁战士福利: \n百人道场{0}层以下守卫防御力大幅削弱", "目前已经是最高等级,无法升级"};
constexpr CDialogLines kDia101 = {"快来瞧一瞧, 各种材料换无聊任务礼券啦 \n (花点小钱可以刷新换一批, 全卖光免费刷新)"};
constexpr CDialogLines kDia102 = {"瞧一瞧看一看, 保证童叟无欺~\n (花点小钱可以刷新换一批, 全卖光会免费刷新)"};
constexpr CDialogLines kDia103 = {"你听说过刮刮卡吗, 便利店最近热卖的卡片\n 性价比可不是一般垃圾卡能比的", "( 对比来吉卡, 同价格掉落更多珠子, 更高级精灵装备掉落, 精灵分解石 )", "想要试试吗? 我带你去找便利店老板说说", " 当然手续费得给我: \n【来吉卡】x30000 + 【完美的蓝珊瑚饰品】x5"};

// Columns are id, portrait species and lines. Rows aren't in id order (110 to 114 stand between 10
// and 14) and the ids have gaps, such as 11 to 13, so an id can't serve as an index. Ids must stay
// unique: a second row with the same id would show up in all() but never be reached through
// data().
constexpr CDialog::Script kDialogScripts[] = {
    {1, 131, kDia1},     {2, 131, kDia2},     {3, 133, kDia3},     {4, 133, kDia4},     {5, 131, kDia5},
    {6, 131, kDia6},     {7, 96, kDia7},      {8, 131, kDia8},     {9, 131, kDia9},     {10, 131, kDia10},
    {110, 131, kDia110}, {111, 131, kDia111}, {112, 131, kDia112}, {113, 131, kDia113}, {114, 131, kDia114},
    {14, 0, kDia14},     {15, 0, kDia15},     {16, 0, kDia16},     {17, 0, kDia17},     {18, 35, kDia18},
    {19, 35, kDia19},    {20, 35, kDia20},    {21, 0, kDia21},     {22, 0, kDia22},     {23, 0, kDia23},
    {24, 0, kDia24},     {25, 0, kDia25},     {26, 0, kDia26},     {27, 0, kDia27},     {28, 0, kDia28},
    {29, 0, kDia29},     {30, 82, kDia30},    {31, 82, kDia31},    {32, 0, kDia32},     {33, 0, kDia33},
    {34, 0, kDia34},     {35, 0, kDia35},     {36, 0, kDia36},     {37, 0, kDia37},     {38, 0, kDia38},
    {39, 0, kDia39},     {40, 0, kDia40},     {41, 0, kDia41},     {42, 0, kDia42},     {101, 55, kDia101},
    {102, 55, kDia102},  {103, 55, kDia103},
};

// The only mutable state here; it records whether classInit has run, not the presence of the data.
ConfTableState g_cdialogState{"CDialog"};

}  // namespace

void CDialog::classInit() {
    // Makes repeated calls harmless, so start-up code may call this from several places.
    if (g_cdialogState.built()) return;
    g_cdialogState.markBuilt();
}

// Clears just the flag. The table has static storage, so Script pointers and spans handed out
// earlier still point at live data afterwards.
void CDialog::classReset() { g_cdialogState.reset(); }

bool CDialog::built() { return g_cdialogState.built(); }

// Walks the table from the start and returns the address of the matching row itself, so the caller
// must not free it. For example, data(110) passes the ten rows 1 to 10 and stops at the eleventh,
// while data(11) reaches the end and gives null.
const CDialog::Script* CDialog::data(int32_t id) {
    g_cdialogState.require();
    for (const Script& s : kDialogScripts)
        if (s.id == id) return &s;
    return nullptr;
}

std::span<const CDialog::Script> CDialog::all() {
    g_cdialogState.require();
    // The array converts to a span that covers the whole table without copying, in table order
    // rather than sorted by id.
    return kDialogScripts;
}

}  // namespace tw
