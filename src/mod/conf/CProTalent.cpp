/*
 * Keeps the talent records of five professions and computes their effects by level. Records are
 * built on first use from a constant table; each holds formulas, and getProtalentEft evaluates
 * them for a level and keeps the result inside the record. Lookups by id end at a fallback record
 * under id 0, so they return a record for unknown ids too. Effect lists point at amounts owned by
 * the record, so both last until classReset.
 */
#include "mod/conf/CProTalent.h"

#include <unordered_map>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "rt/core/Int32.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

using ProFormula = CProTalent::Record::Formula;

// Stands in for the item pointers in the row table, which is set up before the catalogue is known
// to be built; proCostItem reads the real pointers during classInit.
enum ProCostItem : uint8_t { COST_PPT, COST_FIT, COST_MGC, COST_DEX, COST_SEAL };

struct ProTalentRow {
    int32_t id;
    int32_t pro;
    const char* name;
    ProCostItem cost;
    int32_t mult;  // 0: none
    ProFormula f[3];
    // Number of places of f in use. It must match the formulas written in the row: a smaller
    // number drops the last ones, a larger one adds zero-filled formulas.
    int32_t nf;
    const char* desc;  // null: the name
};

// A new talent needs its id in getProInit as well, because that list is written out by hand and
// not derived from these rows.
const ProTalentRow kProTalents[] = {
    {101, 1, "护盾进阶", COST_PPT, 0, {{6, 701, 50, 30}}, 1,
     "驯兽师给宠物加持的护盾在被击破时, 将对攻击者造成伤害, 伤害值为护盾剩余护甲*系数"},
    {102, 1, "驯兽-生命", COST_PPT, 0, {{6, 702, 1000, 800}}, 1,
     "强化宠物兽性, 宠物攻击加强技能增加效果: 提高宠物生命(提高效果与宠物攻击加加强技能等级有关)"},
    {103, 1, "驯兽-防御", COST_PPT, 0, {{6, 703, 300, 80}}, 1,
     "强化宠物兽性, 宠物攻击加强技能增加效果: 提高宠物防御(提高效果与宠物攻击加加强技能等级有关)"},
    {104, 1, "祈福-生命", COST_PPT, 0, {{6, 704, 0, 10}}, 1,
     "宠物祈福技能增加效果: 宠物获得每回合生命恢复能力(提高效果与祈福技能等级有关)"},
    {105, 1, "祈福-气力", COST_PPT, 0, {{6, 705, 5, 1}}, 1,
     "宠物祈福技能增加效果: 宠物获得每回合气力恢复能力(提高效果与祈福技能等级有关)"},
    {201, 2, "生存能力", COST_FIT, 0, {{14, 10, 0, 300}, {14, 1, 1000, 1000}, {6, 613, 0, 200}}, 3,
     "给全队带来更强大的生存能力"},
    {202, 2, "双刃剑进阶", COST_FIT, 0, {{6, 722, 9, 6}}, 1, "降低双刃剑对自身伤害"},
    {203, 2, "鼓舞士气", COST_FIT, 0, {{6, 721, 10, 5}, {14, 10, 0, 200}}, 2, "主角提高仇恨值(吸引怪物攻击)"},
    {204, 2, "肉盾天赋", COST_FIT, 0, {{14, 1, 0, 1500}, {8, 1, 0, 5}}, 2, "全体生命增强"},
    {205, 2, "防护", COST_FIT, 0, {{14, 9, 0, 300}, {14, 4, 0, 500}}, 2, "全体队友增加防御、暴击抵抗"},
    {206, 2, "反伤加强", COST_FIT, 2, {{6, 723, 500, 250}}, 1, "战士被攻击时, 降低攻击方生命上限"},
    {207, 2, "盾击技能", COST_FIT, 2, {{3, 92, 1, 1}}, 1, "根据角色防御晕眩目标"},
    {301, 3, "闪电力场", COST_MGC, 0, {{6, 741, 0, 60}}, 1, "提升闪电跳跃的真实伤害"},
    {302, 3, "黑闪电", COST_MGC, 0, {{6, 742, 5000, 2000}}, 1,
     "魔法师发动闪电跳跃时,触发黑闪电,对随机某个敌人造成大量伤害 (该效果与闪电力场可叠加)"},
    {303, 3, "雷电操纵", COST_MGC, 0, {{6, 743, 0, 25}}, 1,
     "魔法师发动雷击时, 额外增加真实伤害( 无视对方闪避, 伤害量与雷击等级相关 )"},
    {304, 3, "秘雷术", COST_MGC, 0, {{6, 744, 0, 1}}, 1, "魔法师发动雷击时, 恢复一定气力( 恢复量与基础气力上限有关 )"},
    {305, 3, "魔力源泉", COST_MGC, 0, {{1, 2, 0, 200}, {14, 2, 100, 50}}, 2, "魔法师对气力流转规则的参悟, 令全体气力额外增加"},
    {401, 4, "敏捷伤害增强", COST_DEX, 0, {{6, 761, 0, 5}}, 1, "猎人敏捷额外伤害技能技能增强"},
    {402, 4, "利爪", COST_DEX, 0, {{6, 762, 0, 4}}, 1,
     "猎人弱点洞察的同时, 提高所有其他角色暴击伤害倍数( 提升数值与弱点洞察技能等级相关 )"},
    {403, 4, "陷阱精通", COST_DEX, 0, {{6, 763, 10, 5}}, 1,
     "猎人陷阱技能命中敌人时, 如果对方当前带有中毒buff,则额外造伤害( 伤害值与陷阱技能等级, 毒buff等级 有关 )"},
    {404, 4, "毒性精灵精通", COST_DEX, 0, {{4, 1, 0.5, 0.5}, {6, 602, 2, 4}, {6, 603, 2, 3}}, 3,
     "猎人深入钻研精灵魔法, 提高精灵命中几率,闪避, 提高毒精灵等级"},
    {405, 4, "战斗技巧", COST_DEX, 0, {{6, 764, 0, 200}}, 1,
     "猎人对战斗技巧的深刻理解, 令猎人每次发动双重攻击后都能提高少量最终伤害"},
    {501, 5, "封印毒雾精灵精通", COST_SEAL, 0, {{5, 201, 3, 2}, {6, 602, 5, 5}}, 2, nullptr},
    {502, 5, "封印混乱精灵精通", COST_SEAL, 0, {{5, 202, 3, 2}, {6, 602, 5, 5}}, 2, nullptr},
    {503, 5, "封印昏睡精灵精通", COST_SEAL, 0, {{5, 203, 3, 2}, {6, 603, 5, 5}}, 2, nullptr},
    {504, 5, "封印滋润精灵精通", COST_SEAL, 0, {{5, 204, 3, 2}, {6, 603, 5, 5}}, 2, nullptr},
};

const ItemObject* proCostItem(ProCostItem c) {
    switch (c) {
        case COST_PPT: return CItem::RTALENT_PPT;
        case COST_FIT: return CItem::RTALENT_FIT;
        case COST_MGC: return CItem::RTALENT_MGC;
        case COST_DEX: return CItem::RTALENT_DEX;
        case COST_SEAL: return CItem::RTALENT_SEAL;
    }
    // Reached by a value outside the enum; the switch covers every named one.
    return nullptr;
}

struct ProTalentData {
    std::unordered_map<int32_t, std::unique_ptr<CProTalent::Record>> list;
    std::map<int32_t, CProTalent::UpgradeCfg> upgrade;
};

std::unique_ptr<ProTalentData> g_proTalentData;

ProTalentData& proTalentData() {
    if (!g_proTalentData) CProTalent::classInit();
    return *g_proTalentData;
}

// Relies on classInit having stored id 0. Without that record the second find would give end(),
// and the dereference would be undefined.
CProTalent::Record& config(int32_t id) {
    auto& list = proTalentData().list;
    auto it = list.find(id);
    if (it == list.end()) it = list.find(0);
    return *it->second;
}

}  // namespace

void CProTalent::classInit() {
    if (g_proTalentData) return;
    // The cost and upgrade items are copied as pointer values below, so this call has to come
    // first.
    CItem::classInit();
    auto d = std::make_unique<ProTalentData>();
    for (const ProTalentRow& t : kProTalents) {
        auto r = std::make_unique<Record>();
        r->id = t.id;
        r->name = t.name;
        // Talents 501 to 504 have no description of their own and show their name.
        r->desc = t.desc ? t.desc : t.name;
        r->pro = t.pro;
        r->cost = proCostItem(t.cost);
        // A 0 in the row leaves the record's own initial value untouched instead of writing 0 into
        // it.
        if (t.mult != 0) r->mult = t.mult;
        r->eft_f.assign(t.f, t.f + t.nf);
        d->list[t.id] = std::move(r);
    }
    // The fallback record: no formulas, so no effects.
    auto empty = std::make_unique<Record>();
    empty->name = "空";
    empty->cost = CItem::RTALENT_PPT;
    d->list[0] = std::move(empty);

    // Keyed by profession. Profession 5 has no pair of its own and takes the second items of
    // professions 3 and 4.
    d->upgrade = {
        {1, {CItem::ITEM_JOB_ADV1, CItem::ITEM_JOB_ADV1B, CItem::ITEM_PET_LOYAL, 800}},
        {2, {CItem::ITEM_JOB_ADV2, CItem::ITEM_JOB_ADV2B, CItem::ITEM_SOUL1, 1000}},
        {3, {CItem::ITEM_JOB_ADV3, CItem::ITEM_JOB_ADV3B, CItem::ITEM_SOUL_DOWN, 100}},
        {4, {CItem::ITEM_JOB_ADV4, CItem::ITEM_JOB_ADV4B, CItem::ITEM_SHELL3, 100}},
        {5, {CItem::ITEM_JOB_ADV3B, CItem::ITEM_JOB_ADV4B, CItem::ITEM_WBALL3, 10}},
    };
    g_proTalentData = std::move(d);
}

const CProTalent::Record& CProTalent::getConfig(int32_t id) { return config(id); }

// Needs no built table. The result is a fresh copy, and a profession outside 1 to 5 gives nullopt
// rather than an empty list.
std::optional<std::vector<int32_t>> CProTalent::getProInit(int32_t pro) {
    switch (pro) {
        case 1: return std::vector<int32_t>{101, 102, 103, 104, 105};
        case 2: return std::vector<int32_t>{201, 202, 203, 204, 205, 206, 207};
        case 3: return std::vector<int32_t>{301, 302, 303, 304, 305};
        case 4: return std::vector<int32_t>{401, 402, 403, 404, 405};
        case 5: return std::vector<int32_t>{501, 502, 503, 504};
        default: return std::nullopt;
    }
}

// Null means no effects: level 0 without allowZero, or a record without formulas, which covers
// unknown ids. The level is not checked against a range. The first call for a level fills the
// cache, and later calls return the same list, so callers may compare or keep the pointer until
// classReset.
const std::vector<AttrEft>* CProTalent::getProtalentEft(int32_t id, int32_t lvl, bool allowZero) {
    if (lvl == 0 && !allowZero) return nullptr;
    Record& rec = config(id);
    if (rec.eft_f.empty()) return nullptr;
    auto it = rec.eft.find(lvl);
    if (it == rec.eft.end()) {
        std::vector<AttrEft> effects;
        for (const ProFormula& f : rec.eft_f) {
            // The sum is formed first and converted once, because coefficients can be fractions:
            // with 0.5 and 0.5, as in talent 404, level 3 gives 0.5 + 3 * 0.5 = 2. At level 0 the
            // base alone remains.
            rec.holders.emplace_back(rt::toInt32(f.base + lvl * f.perLvl));
            // The effect keeps the address of the new holder, so holders must be a container that
            // does not move its elements on appending.
            effects.push_back(AttrEft{f.type, f.param, &rec.holders.back()});
        }
        it = rec.eft.emplace(lvl, std::move(effects)).first;
    }
    return &it->second;
}

const CProTalent::UpgradeCfg* CProTalent::pro_upgrade_cfg(int32_t pro) {
    const auto& u = proTalentData().upgrade;
    auto it = u.find(pro);
    return it == u.end() ? nullptr : &it->second;
}

// Drops the cached effect lists and their amounts along with the records, so pointers from
// getProtalentEft and references from getConfig must not be kept across it.
void CProTalent::classReset() {
    g_proTalentData.reset();
}

}  // namespace tw
