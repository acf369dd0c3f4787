/*
 * Answers what a skill or buff is called and how its short coloured label looks, and maps skill
 * books to the skills they stand for. The texts come from static tables that are copied into hash
 * maps on the first query, so the name functions need no start-up order. The book map is separate:
 * it depends on the item catalogue and exists only after init() has run. classReset drops both,
 * but only the texts come back by themselves.
 */
#include "mod/conf/CSkill.h"

#include "mod/conf/CItem.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// Used for skill names and for buff names, whose ids are looked up in separate maps. Skill rows
// written with XSKILL_TAG are stored under the sum, so a lookup has to pass the id with the tag
// added.
struct SkillNameRow {
    int32_t id;
    const char* name;
};

// Display names; the first four are the names the class starts with.
constexpr SkillNameRow kSkillNames[] = {
    {0, "普通攻击"},
    {1, "毒雾精灵"},
    {2, "混乱精灵"},
    {3, "昏睡精灵"},
    {4, "滋润精灵"},
    {5, "石化精灵"},
    {6, "嗜血精灵"},
    {21, "一击必杀"},
    {22, "背水一战"},
    {23, "攻击加强"},
    {24, "防御加强"},
    {25, "敏捷加强"},
    {26, "暴伤加强"},
    {27, "暴击加强"},
    {34, "防守反击"},
    {41, "削弱防御"},
    {42, "削弱暴抗"},
    {51, "削弱光环·攻"},
    {52, "削弱光环·气"},
    {53, "蛙毒"},
    {54, "削弱光环·暴"},
    {61, "3段攻击"},
    {62, "伺机而动"},
    {63, "迟缓陷阱"},
    {64, "额外一击"},
    {65, "气力燃烧"},
    {66, "吸血攻击"},
    {67, "横扫"},
    {68, "撞击"},
    {69, "浴血狂袭"},
    {71, "一击必杀改"},
    {81, "地属性加强"},
    {82, "水属性加强"},
    {83, "火属性加强"},
    {84, "风属性加强"},
    {91, "属性增加"},
    {92, "盾击"},
    {93, "毒爪"},
    {94, "毒性攻击2"},
    {101, "伤害反弹"},
    {102, "生命光环"},
    {103, "忠犬"},
    {104, "大地庇护"},
    {105, "勇气"},
    {106, "狂战士之血"},
    {131, "火精灵祝福"},
    {132, "火属性伤害"},
    {133, "火焰护体"},
    {201, "攻骑宠"},
    {202, "防骑宠"},
    {203, "敏骑宠"},
    {204, "血骑宠"},
    {205, "招财骑宠"},
    {206, "魅惑宠"},
    {207, "抓宠任务"},
    {209, "新人防骑"},
    {210, "新人攻骑"},
    {301, "攻击天赋"},
    {302, "防御天赋"},
    {303, "敏捷天赋"},
    {304, "生命天赋"},
    {308, "敏捷伤害"},
    {311, "血毒"},
    {312, "敏毒"},
    {313, "攻击光环"},
    {314, "气力光环"},
    {315, "蓄力"},
    {316, "坚韧"},
    {317, "精灵命中"},
    {318, "精灵闪避"},
    {319, "命中"},
    {320, "天赋领悟"},
    {401, "禁止回血"},
    {402, "禁止回气"},
    {403, "禁止攻击"},
    {508, "光的精灵"},
    {509, "高级滋润精灵"},
    {510, "强制攻击3"},
    {511, "追加昏睡"},
    {512, "骑宠昏睡抗性"},
    {513, "强制攻击"},
    {514, "强制攻击6"},
    {601, "防御祝福"},
    {602, "防御祝福X"},
    {603, "幸运祝福"},
    {621, "攻击祝福"},
    {623, "尼斯1掉落X"},
    {624, "尼斯2掉落X"},
    {711, "狩猎命中"},
    {712, "狩猎生命"},
    {1011, "尼斯光环·攻"},
    {1012, "尼斯光环·防"},
    {1013, "尼斯光环·敏"},
    {1014, "尼斯光环·血"},
    {1015, "尼斯回血术"},
    {2001, "强制攻击(未解锁)"},
    {4001, "伐木"},
    {4011, "海滩拾荒"},
    {5001, "兽环"},
    {5002, "新人经验光环"},
    {5003, "高级经验光环"},
    {5004, "宠物经验"},
    {5005, "拾荒"},
    {5006, "兽环-破损"},
    {5007, "拾荒B"},
    {5011, "新手战士指环"},
    {6101, "-废弃"},
    {6102, "格雷顿石.木材"},
    {6103, "-废弃"},
    {6104, "-废弃"},
    {6105, "格雷顿石.攻击"},
    {6106, "格雷顿石.命中"},
    {6107, "格雷顿石.掉落"},
    {6108, "格雷顿石.暴击"},
    {6109, "格雷顿石.恢复"},
    {6110, "幸运"},
    {6111, "宠物防御"},
    {6112, "宠物恢复"},
    {10100, "庄园临时"},
    {10101, "ksl战斗理论"},
    {10102, "凯瑟琳攻击术"},
    {10111, "海的吟唱技巧"},
    {10112, "尼斯闪避术"},
    {10113, "伐木耐力"},
    {10114, "伐木强化"},
    {10115, "采集耐力"},
    {10116, "采集强化"},
    {10501, "乌鲁鲁抵抗-攻"},
    {10502, "乌鲁鲁恢复术"},
    {10503, "乌鲁鲁毒抗"},
    {10504, "毒精灵克星"},
    {10505, "防御燃烧"},
    {10506, "乌鲁鲁防御"},
    {10507, "乌鲁鲁防御2"},
    {10508, "乌鲁鲁恢复"},
    {10509, "乌鲁伐木天赋1"},
    {10510, "尼斯伐木天赋2"},
    {10511, "乌鲁鲁恢复b"},
    {10512, "防御压制(todo)"},
    {10521, "乌鲁鲁猛兽"},
    {10522, "乌鲁鲁毒宠"},
    {11011, "图腾符纹"},
    {12101, "搜索宠物a"},
    {12102, "搜索宠物b"},
    {12103, "搜索宠物c"},
    {12104, "格雷顿水秘境"},
    {12105, "格雷顿水秘境"},
    {12106, "格雷顿水秘境"},
    {12107, "格雷顿水秘境"},
    {12108, "格雷顿火秘境"},
    {12109, "格雷顿火秘境"},
    {12110, "格雷顿火秘境"},
    {12111, "格雷顿火秘境"},
    {12112, "格雷顿风秘境"},
    {12113, "格雷顿风秘境"},
    {12114, "格雷顿风秘境"},
    {31001, "双方命中提升"},
    {31002, "怪石光环"},
    {31003, "降低精灵闪避"},
    {31004, "格尔顿属性压制"},
    {31006, "毒攻击"},
    {CSkill::XSKILL_TAG + 6131, "乌鲁战士技1+"},
    {CSkill::XSKILL_TAG + 6132, "乌鲁战士技2+"},
    {CSkill::XSKILL_TAG + 6133, "乌鲁战士技3+"},
    {CSkill::XSKILL_TAG + 6134, "乌鲁战士技4+"},
    {CSkill::XSKILL_TAG + 6135, "全局材料+"},
    {CSkill::XSKILL_TAG + 6136, "尼斯材料+"},
    {CSkill::XSKILL_TAG + 6137, "敌人防御--"},
    {CSkill::XSKILL_TAG + 6138, "庄园图纸"},
    {CSkill::XSKILL_TAG + 6139, "庄园训练"},
    {CSkill::XSKILL_TAG + 6140, "图纸强化"},
    {CSkill::XSKILL_TAG + 6141, "任务经验A"},
    {CSkill::XSKILL_TAG + 6142, "敌人敏捷-"},
    {CSkill::XSKILL_TAG + 6143, "狩猎生命"},
    {CSkill::XSKILL_TAG + 6144, "削弱百人防御"},
    {CSkill::XSKILL_TAG + 6145, "任务地灵珠"},
    {CSkill::XSKILL_TAG + 6146, "分解百人装备"},
    {CSkill::XSKILL_TAG + 6147, "乌鲁鲁材料+"},
    {CSkill::XSKILL_TAG + 6148, "乌鲁鲁恢复"},
    {CSkill::XSKILL_TAG + 6149, "任务水灵珠"},
    {CSkill::XSKILL_TAG + 6150, "扫荡封印任务+"},
    {CSkill::XSKILL_TAG + 6151, "乌鲁鲁套装词条+"},
    {CSkill::XSKILL_TAG + 6156, "幻化抵抗术+"},
    {CSkill::XSKILL_TAG + 6157, "幻化恢复术+"},
    {CSkill::XSKILL_TAG + 6158, "猛兽套装+"},
    {CSkill::XSKILL_TAG + 6159, "毒宠套装+"},
};

// Colour and mark of a skill's short label. Marks need not be unique: 5001 and 5006 look the same.
// Skills without a row fall back to a star in getHtmlLabel.
struct SkillLabelRow {
    int32_t id;
    const char* color;
    const char* text;
};

constexpr SkillLabelRow kSkillHtmlLabels[] = {
    {1, "#663366", "毒"},     {2, "#663366", "混"},   {3, "#663366", "睡"},
    {4, "#30b030", "滋"},     {5, "#bbbbbb", "石"},   {6, "#ff0054", "嗜"},
    {5001, "#00d000", "兽"},  {5006, "#00d000", "兽"}, {5004, "#00d000", "宠"},
    {5002, "#102030", "经"},  {508, "#30b030", "光"},  {509, "#30b030", "滋2"},
    {11011, "#30b030", "符"},
};

// Keyed by buff type, which is not the same list as the skill ids: 10, 36, 40 and 501 have no
// skill name, and type 2 reads differently here than skill 2 does.
constexpr SkillNameRow kSkillBuffNames[] = {
    {2, "混乱"}, {1, "中毒"}, {3, "睡觉"}, {5, "石化"}, {10, "属性增强"},
    {501, "HP护盾"}, {36, "击晕"}, {40, "沉默"}, {508, "光"},
};

struct SkillData {
    std::unordered_map<int32_t, std::string> names;
    std::unordered_map<int32_t, std::string> html;
    std::unordered_map<int32_t, std::string> buffs;
};

// Null means not built; classInit tests this pointer instead of a separate flag.
std::unique_ptr<SkillData> g_skillData;

// The text goes in unescaped, so table entries must not contain markup characters. The explicit
// std::string at the start is needed because two character pointers cannot be added.
std::string skillFontLabel(const char* color, const char* text) {
    return std::string("<font color=\"") + color + "\">" + text + "</font>";
}

// Single way in for the lookups below: it builds the maps when they are absent, also after a
// reset. The reference ends with the next classReset, which is why the public functions return
// copies of the strings.
const SkillData& skillData() {
    if (!g_skillData) CSkill::classInit();
    return *g_skillData;
}

}  // namespace

// From book item to skill id, keyed by the catalogue's item pointer, so a lookup needs that same
// object and not an equal copy. Null until init() has run.
std::unique_ptr<CSkill::Skill2Item> CSkill::skill2Item;

void CSkill::classInit() {
    if (g_skillData) return;
    auto d = std::make_unique<SkillData>();
    // emplace keeps the first row of an id; a later row with the same id would be ignored without
    // notice.
    for (const auto& r : kSkillNames) d->names.emplace(r.id, r.name);
    for (const auto& r : kSkillHtmlLabels) d->html.emplace(r.id, skillFontLabel(r.color, r.text));
    for (const auto& r : kSkillBuffNames) d->buffs.emplace(r.id, r.name);
    g_skillData = std::move(d);
}

void CSkill::init() {
    // The catalogue comes first because the array below copies the item pointers at once. Were
    // they still null, the books would share one key and the map would shrink to a single entry.
    CItem::classInit();
    auto m = std::make_unique<Skill2Item>();
    // Listed by hand since the skill ids do not follow the book numbers: books 1 to 7 give 21 to
    // 27, but book 8 gives 34, 9 and 10 give 41 and 42, and 11 gives 61.
    const std::pair<const ItemObject*, int32_t> books[] = {
        {CItem::ITEM_PET_SKILL1, 21},  {CItem::ITEM_PET_SKILL2, 22},  {CItem::ITEM_PET_SKILL3, 23},
        {CItem::ITEM_PET_SKILL4, 24},  {CItem::ITEM_PET_SKILL5, 25},  {CItem::ITEM_PET_SKILL6, 26},
        {CItem::ITEM_PET_SKILL7, 27},  {CItem::ITEM_PET_SKILL8, 34},  {CItem::ITEM_PET_SKILL9, 41},
        {CItem::ITEM_PET_SKILL10, 42}, {CItem::ITEM_PET_SKILL11, 61},
    };
    for (const auto& b : books) (*m)[b.first] = b.second;
    // Each call builds a new map and replaces the old one, so references into the previous map end
    // here.
    skill2Item = std::move(m);
}

std::string CSkill::getName(int32_t id) {
    const auto& n = skillData().names;
    auto it = n.find(id);
    // An empty name in the table counts as missing, just like an unknown id.
    if (it == n.end() || it->second.empty()) return "无效";
    return it->second;
}

std::string CSkill::getLabel(int32_t id, int32_t lvl) {
    // Level 0 yields no text at all and -1 the bare name; other values are appended as they are.
    // Skill 1 at level 3 reads \"毒雾精灵 Lv.3\", and an unknown id at level 3 reads \"无效 Lv.3\".
    if (lvl == 0) return "";
    if (lvl == -1) return getName(id);
    return getName(id) + " Lv." + rt::numberToString(lvl);
}

std::string CSkill::getBuffName(int32_t btype) {
    const auto& b = skillData().buffs;
    auto it = b.find(btype);
    // Unlike getName, an unknown type gives the literal word \"undefined\", so callers cannot test
    // for an empty string.
    return it == b.end() ? std::string("undefined") : it->second;
}

std::string CSkill::getHtmlLabel(int32_t id) {
    const auto& h = skillData().html;
    auto it = h.find(id);
    if (it != h.end()) return it->second;
    // Checked after the table, so a row for id 0 would win over the empty label. Id 0 has a name,
    // the plain attack, but shows no mark.
    if (id == 0) return "";
    return skillFontLabel("#30b030", "*");
}

void CSkill::classReset() {
    // After this, skill2Item stays null until init() is called again, while the texts are rebuilt
    // by the next lookup.
    skill2Item.reset();
    g_skillData.reset();
}

}  // namespace tw
