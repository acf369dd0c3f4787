/*
 * Hands out extra items: applyDrop scales the given count by level, turns the growth figures of
 * the role into capped bonuses and passes two kinds of item to Material::addMaterial, each with
 * its own random draw. Only types 10509 and 10510 give anything. The apply2 of the base class does
 * nothing but report success, so the drops depend on a call to applyDrop.
 */
#include "mod/skill/SPetAdvSkills.h"

#include <algorithm>

#include "mod/base/BaseAttr.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Material.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

SPetAdv::SPetAdv() { triger_type = CSkill::TRIGER_TYPE_NO; }

bool SPetAdv::apply2(BaseRole*, BaseRole*, const RoleList*, const RoleList*, const RoleList*) { return true; }

std::string SPetAdv::des() const {
    const std::string tail = "探索能够提升技能熟练度, 升级技能可探索到更稀有的材料";
    if (type != 4001) return tail;
    const int32_t l = lvl();
    const char* wood = l <= 2    ? "木1~3"
                       : l <= 4  ? "木1~4"
                       : l <= 7  ? "木1~5"
                       : l <= 11 ? "木1~6"
                                 : "木1~7";
    return std::string("派往伐木场探索有概率获得: ") + wood + tail;
}

void SDropPetAdv::applyDrop(BaseUserRole* role, int32_t n0) {
    if (!role) return;
    const int32_t l = lvl();
    double n = n0;
    // At level 2 the factor is 12 / 6 = 2, at level 20 it is 5.
    if (l <= CCV::INT_20) n = rt::toInt32(n * (CCV::INT_10 + l) / CCV::INT_6);
    const BaseAttr* g = role->growth();
    // A role without growth data counts as 0 for each figure instead of failing.
    auto grow = [g](int32_t (BaseAttr::*get)() const) { return g ? static_cast<double>((g->*get)()) : 0.0; };
    auto give = [](const ItemObject* item, double count) { Material::addMaterial(item, rt::toInt32(count), true); };
    if (type == 10509) {
        int32_t gv = rt::toInt32(grow(&BaseAttr::def) + grow(&BaseAttr::atk) - CCV::INT_50);
        gv = std::max(std::min(gv, CCV::INT_30), CCV::INT_0);
        const double r1 = rt::random();
        // With n 100, r1 0.5 and gv 20, this is 100 * (30 + 25 + 400) / 10000 = 4.55, which give
        // narrows to a whole count.
        give(CItem::ITEM_SOUL1, n * (CCV::INT_30 + r1 * CCV::INT_50 + gv * CCV::INT_20) / CCV::INT_10000);
        const double r2 = rt::random();
        give(CItem::ITEM_SOUL2, n * (CCV::INT_30 + r2 * CCV::INT_40 + gv * CCV::INT_15) / CCV::INT_10000);
    } else if (type == 10510) {
        const double hp = grow(&BaseAttr::hp);
        int32_t h = rt::toInt32((hp - CCV::INT_60) * (hp - CCV::INT_50) / CCV::INT_1000);
        h = std::min(h, CCV::INT_30);
        int32_t d = rt::toInt32(grow(&BaseAttr::dex) - CCV::INT_24);
        d = std::min(d, CCV::INT_25);
        const double r1 = rt::random();
        // Here each item follows its own growth figure: h for the first, d for the second.
        give(CItem::ITEM_SOUL2, n * (CCV::INT_30 + r1 * CCV::INT_30 + h * CCV::INT_18) / CCV::INT_10000);
        const double r2 = rt::random();
        give(CItem::ITEM_SOUL4, n * (CCV::INT_50 + r2 * CCV::INT_30 + d * CCV::INT_18) / CCV::INT_10000);
    }
}

std::string SDropPetAdv::des() const {
    if (type == 10509) return "宠物伐木产出减少50%, 额外获得地水灵珠, 攻击防御成长增加灵珠收益, 收益随等级提升";
    return "宠物伐木产出减少50%, 额外获得较多水风灵珠, 生命、敏捷成长分别增加水灵珠、风灵珠, 收益随等级提升";
}

}  // namespace tw
