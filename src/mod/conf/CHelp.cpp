/*
 * Turns a constant table of help texts into a map keyed by screen id. The map is built by
 * classInit or by the first lookup, and dropped by classReset.
 */
#include "mod/conf/CHelp.h"

#include <map>
#include <memory>

namespace tw {

namespace {

struct HelpRow {
    int32_t id;
    const char* caption;  // null: the bar's default caption
    const char* text;     // null: a caption-only entry
};

constexpr HelpRow kHelpRows[] = {
    {3, nullptr, "说明:<br>1. 抓获Lv1橙色以上宠物<br>2. 练级挑战图腾兽<br>3. 挑战成功,献出爱宠<br>4. 升级获得图腾福利"},
    {6, nullptr, "VIP加10个空位<br>每5转增加2个空位"},
    {26, nullptr, "VIP加5个空位<br>每5转增加2个空位"},
    {8, "转生可以免费选择职业", nullptr},
    {9, nullptr, "提交物品会自动扣除背包等级品质最低且符合要求的装备"},
    {12, "转生次数越多,抓到宠物成色越好", nullptr},
    {15, "给宠物改名可以锁定宠物不被出售", nullptr},
    {13, nullptr,
     "离线后活力及增加的效果会被清空<br>抽到的效果可以在角色--状态清单界面查看<br>"
     "没有活力请检查手机是否有反广告设置或者检查游戏是否有足够权限"},
    {16, nullptr, "祝福失败会导致装备消失<br>防爆效果在下次祝福后消失,不论是否成功"},
    {17, nullptr,
     "转生等级越高, 附加宏利越多<br> 每+1级, 临时宏利+3(相当于永久+0.9) <br>"
     "每5转临时宏利清空, 保留30%存入永久固定属性<br>(固定属性: 角色裸身攻击、敏捷、防御)"},
    {19, nullptr, "技能点跟随职业永不消失<br>职业进阶符用于升级13级以上技能<br>进阶符在100级地图掉落"},
    {20, "周一早上0点清空积分数据", "根据占领时间获得积分兑奖<br>周一早上0点清空积分数据"},
    {21, "CCBB 吞噬 ABCD ---> ABBB",
     "吞噬有几率提升等级上限<br>吞噬金色宠物必定提高等级上限<br>吞噬橙色115级以上宠物必定提高等级上限"},
    {27, nullptr,
     "说明:<br>1.确保受训宠物有空技能位<br>2.每次训练随机提升npc经验,满了自动升级<br>3.各个NPC的亲密度为所有NPC等级之和"},
    {29, nullptr, "幻化石各位置加成 = 放入宠物对应属性成长 * 图纸加成"},
    {24, "点击商品可查看详情", nullptr},
    {31, "连续使用快速战斗次数刷新任务可能获得额外任务奖励", nullptr},
    {28, nullptr,
     "1转: +10%攻防血敏 (天赋最高20级)<br>2转: +15%攻防血敏 (天赋最高40级)<br>3转: +20%攻防血敏 (天赋最高60级)"},
    {35, "每天重置贝壳币购买价格", "每个贝壳币每天分红5000石币"},
    {39, "点击‘自动执行’可以升级任务为自动执行", nullptr},
    {34, "新玩家建议尽快升级激活'菜鸟角色卡'", nullptr},
};

// Null means not built. Both getters test for that, so a reset is followed by a rebuild on the
// next use.
std::unique_ptr<std::map<int32_t, CHelp::Entry>> g_helpData;

}  // namespace

void CHelp::classInit() {
    // Rebuilding here would free entries that getViewHelp has already handed out.
    if (g_helpData) return;
    auto d = std::make_unique<std::map<int32_t, Entry>>();
    for (const HelpRow& r : kHelpRows) {
        Entry e;
        // The caption slot is present even when empty, so the size tells whether there is a text:
        // row 6 becomes two elements, the first nullopt, and row 8 becomes its caption alone.
        e.emplace_back(r.caption ? std::optional<std::string>(r.caption) : std::nullopt);
        if (r.text) e.emplace_back(std::string(r.text));
        (*d)[r.id] = std::move(e);
    }
    // Published only once complete.
    g_helpData = std::move(d);
}

// The result points into the map and stays valid until classReset.
const CHelp::Entry* CHelp::getViewHelp(int32_t id) {
    if (!g_helpData) classInit();
    auto it = g_helpData->find(id);
    return it == g_helpData->end() ? nullptr : &it->second;
}

size_t CHelp::count() {
    if (!g_helpData) classInit();
    return g_helpData->size();
}

void CHelp::classReset() {
    g_helpData.reset();
}

}  // namespace tw
