// The marker skills (TSNor) and the third pet's stand-by skill (SDontFight).
#include "App.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/BaseRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SDontFight.h"
#include "mod/skill/TSNor.h"
#include "rt/core/Number.h"

namespace tw {

// ---- marker skills -----------------------------------------------------------

TSNor::TSNor() { triger_type = CSkill::TRIGER_TYPE_NO; }

std::string TSNor::des() const {
    std::optional<std::string> d = getDes(type, lvl());
    return d ? *d : name();
}

std::optional<std::string> TSNor::getDes(int32_t id, int32_t lvl) {
    const double l = lvl;
    switch (id) {
        case 2001: return std::string(" 材料幻化石图纸, 可以找图纸商人兑换其他幻化石图纸");
        case 6102: return std::string("格雷顿图腾祭献这个格雷顿石, 制作木珠子可返还部分材料木2");
        case 6105: return std::string("格雷顿图腾祭献这个格雷顿石, 格雷顿秘境战斗获得攻击加成");
        case 6106: return std::string("格雷顿图腾祭献这个格雷顿石, 格雷顿秘境战斗获得保底命中加成");
        case 6107: return std::string("格雷顿图腾祭献这个格雷顿石, 格雷顿秘境挂机额外概率掉落格雷顿石");
        case 6108: return std::string("格雷顿图腾祭献这个格雷顿石, 格雷顿秘境战斗获得暴击概率加成");
        case 6109: return std::string("格雷顿图腾祭献这个格雷顿石, 格雷顿秘境战斗获得生命恢复(每回合)加成");
        case 6110: return std::string("格雷顿图腾祭献这个格雷顿石, 角色获得幸运加成");
        case 6111: return std::string("格雷顿图腾祭献这个格雷顿石, 全体出战宠物获得防御加成");
        case 6112: return std::string("格雷顿图腾祭献这个格雷顿石, 全体出战宠物获得生命恢复(每回合)加成");
        case 10101: return std::string("凯瑟琳庄园宠物训练师教导的基础技巧, 是后续其他高级技能的必要条件");
        case 10111: return std::string("威尼克斯基础吟唱技巧, 是后续其他高级技能的必要条件");
        case 10113: return "宠物伐木时, 忠诚消耗降低" + rt::numberToString(3 * l) + "% (多个技能不叠加)";
        case 10114: return "宠物伐木产量增加" + rt::numberToString(10 * l) + "% (多个技能不叠加)";
        case 11011:
            return std::string(
                "布满符纹力量的指环, 镶嵌到精灵图腾上, 可以获得装备附加属性加成, 少数额外带有套装效果 (请勿回炉)");
        default: return std::nullopt;
    }
}

// ---- the third pet's stand-by ------------------------------------------------

SDontFight::SDontFight() {
    triger_type = CSkill::TRIGER_TYPE_STEADY;
    cost(0);
    triger_rate = 100;
}

// The owner's own side is apply2's third argument counting the owner first
// (a): at the fight start a is the owner's team, b and c the other team.
bool SDontFight::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    const size_t n = a ? a->size() : 0;
    if (n > static_cast<size_t>(CCV::INT_1)) self->f_disabled += 1;
    return true;
}

std::string SDontFight::des() const {
    static const std::string key = "不攻击";
    return langText(key);
}

}  // namespace tw
