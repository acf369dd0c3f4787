/*
 * Gives permanent player bonuses to age effect skills, whose saved integer lvl unpacks and getDbV
 * packs again. In the poison and town classes applyAgeEft first runs baseStep, which compares the
 * shared age_npc_lv with the id's minimum, and then picks the bonus by type. getEftDes makes the
 * same choice for the text, with its factors written out again, so a changed factor has to be
 * changed in both. Switching off works out the amount from the current level, so a level may
 * change only while the skill is off.
 */
#include "mod/skill/ageEft/SAgeEftSkills.h"

#include <cmath>

#include "mod/advanture/map/MapIncident.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {
std::string sageeft_num(double v) { return rt::numberToString(v); }

std::string sageeft_attrDes(int32_t type, int32_t type2, int32_t value) {
    return AttrCenter::getInst()->getDes(type, type2, value).value_or("");
}

void sageeft_addAttr(int32_t type, int32_t type2, int32_t value, bool on) {
    AttrCenter::getInst()->addAttr(Global::player.get(), type, type2, value, on);
}

// A named value switched on holds the level; switched off it goes back to 0
// (storing the negated level would leave readers a level below their own).
void sageeft_setLow(const std::string& key, int32_t lvl, bool on) { ExtGlobal::setLowData(key, on ? lvl : 0); }

// Taken off type in the switches below, so that their cases can use short ids such as 6131.
constexpr int32_t kAgeEftTag = CSkill::XSKILL_TAG;
}  // namespace

// ---- base ----------------------------------------------------------------------

SPlayerAgeEftSkill::SPlayerAgeEftSkill() { triger_type = CSkill::TRIGER_TYPE_NO; }

bool SPlayerAgeEftSkill::baseStep(bool on) {
    // Refuses in both directions while the totem's level is too low, and then leaves _actived as
    // it was. A level equal to the minimum passes.
    if (age_npc_lv->v() < CAgeSkill::getMinLv(type)) return false;
    _actived = on;
    return true;
}

bool SPlayerAgeEftSkill::applyAgeEft(bool on) { return baseStep(on); }

// Example: 16982021 is 5 + (100 << 11) + (2 << 23), which unpacks to level 5, rate 100 and
// requirement type 2. The type must be set before this call, because the level limit is looked up
// by it.
void SPlayerAgeEftSkill::lvl(int32_t a) {
    int32_t level = a & 0x7FF;
    // A level above the maximum falls back to 1, not to the maximum.
    if (CAgeSkill::getMaxLv(type) < level) level = CCV::INT_1;
    VSkillData::lvl(level);
    _req_type.v(rt::sar32(a, 23) & 7);
    _req_val.v(rt::sar32(a, 11) & 0x3FF);
}

void SPlayerAgeEftSkill::changeLvl(int32_t v) { lvl(v); }

int32_t SPlayerAgeEftSkill::getDbV() const {
    // Each field masked into its bits, so a level above 2047 cannot spill
    // into the rate and type.
    return ((_req_val.v() & 0x3FF) << 11) | ((_req_type.v() & 7) << 23) | (lvl() & 0x7FF);
}

std::string SPlayerAgeEftSkill::getEftDes() { return "?//1"; }

std::string SPlayerAgeEftSkill::getReqTypeStr() {
    auto key = CAttrHelp::trans_attr_from_int(_req_type.v());
    if (!key) return "";
    return CEquip::ATT_NAME(*key).value_or("");
}

// The rate adds thousandths of the base, rounded up: base 101 at rate 250 gives 101 x 1.25 =
// 126.25, so 127. With the largest rate, 1023, the requirement is a little over twice the base.
int32_t SPlayerAgeEftSkill::getReqValue() {
    const double base = CAgeSkill::getReqVal(type, lvl());
    return rt::toInt32(std::ceil(base * (CCV::INT_1 + _req_val.v() / static_cast<double>(CCV::INT_1000))));
}

std::string SPlayerAgeEftSkill::getReqVStr() {
    const int32_t v = getReqValue();
    return v > CCV::INT_0 ? std::to_string(v) : "err?Sae";
}

std::string SPlayerAgeEftSkill::des() const {
    // The interface's text methods are not const while des is, hence the cast; the ones called
    // here change no field.
    auto* self = const_cast<SPlayerAgeEftSkill*>(this);
    const int32_t min = CAgeSkill::getMinLv(type);
    if (age_npc_lv->v() >= min)
        return self->getEftDes() + "\n--------------------\n\n\n" + "装备条件: 占用玩家永久" + self->getReqVStr() +
               self->getReqTypeStr() + "(人物每5转获得)";
    return "要求NPC等级必须大于" + std::to_string(min) + " 才能装备生效( 请继续努力升级NPC )\n\n" + self->getEftDes();
}

// ---- poison land and tasks ------------------------------------------------------

bool SPAE_POI_EXTVAL::applyAgeEft(bool on) {
    if (!baseStep(on)) return false;
    switch (type - kAgeEftTag) {
        case 6131: case 6132: case 6133: case 6134: case 6140: case 6141: case 6145: case 6146: case 6149:
        case 6150: case 6151: case 6156: case 6157: case 6158: case 6159:
            // The key is built from the full type, tag included, not from the short id of the
            // case.
            sageeft_setLow("poi" + std::to_string(type), lvl(), on);
            break;
        default:
            break;
    }
    return true;
}

std::string SPAE_POI_EXTVAL::getEftDes() {
    const int32_t l = lvl();
    const std::string L = std::to_string(l);
    switch (type - kAgeEftTag) {
        case 6131: return "乌鲁鲁战士技能1效果+" + L + "级";
        case 6132: return "乌鲁鲁战士技能2效果+" + L + "级";
        case 6133: return "乌鲁鲁战士技能3效果+" + L + "级";
        case 6134: return "乌鲁鲁战士技能4效果+" + L + "级(最大12级)";
        case 6140: {
            // Four levels make one sure drop and the remainder is a chance of 25% per level. Level
            // 3 reads as 75% for 1; level 6 as 1 more, with 50% for 2; level 8 has no remainder
            // and shows just the 2.
            const int32_t m = l % 4;
            if (l <= 3)
                return "在乌鲁鲁地图打落幻化石图纸" + std::to_string(m * 25) + "%概率+" +
                       std::to_string(rt::toInt32(l * 0.25 + 1));
            std::string t = "在乌鲁鲁地图打落幻化石图纸额外增强+" + std::to_string(rt::toInt32(l * 0.25));
            if (m != 0) t += ", " + std::to_string(m * 25) + "%概率" + std::to_string(rt::toInt32(l * 0.25 + 1));
            return t;
        }
        case 6141: return "提交无聊任务时, 出战宠物额外获得" + sageeft_num(l * 200000.0) + "经验( 每天限制3次 )";
        case 6145:
            return "提交有无聊任务时, 如果任务奖励倍率大于1, 额外获得40地灵珠 (每级额外+2)(不叠加任务倍率)";
        case 6146:
            return "扫荡百人道场时, 400层以下部分只掉灵珠和精灵石头(装备自动分解). 效果+" + L +
                   "%\n400层以上掉落装备技能等级随机10~20级";
        case 6149:
            return "提交有无聊任务时, 如果任务奖励倍率大于1, 额外获得30水灵珠 (每级额外+2)(不叠加任务倍率)";
        case 6150: {
            // Level 25 gives 25 / 10 + 1 = 3.5, cut to 3, and the remainder 5 becomes a 50% chance
            // of one more.
            std::string t = "扫荡百人道场层数>300, 转生封印任务进度随机+" + std::to_string(rt::toInt32(l / 10.0 + 1));
            if (l % 10 != 0) t += " ( " + std::to_string((l % 10) * 10) + "%概率额外+1 )";
            return t;
        }
        case 6151: return "在乌鲁鲁地图掉落套装品质+++" + sageeft_num(l * 8.0) + "%";
        case 6156: return "乌鲁鲁地图幻化技能[乌鲁鲁抵抗-攻]加强 +" + L;
        case 6157: return "乌鲁鲁地图幻化技能[乌鲁鲁恢复术]加强 +" + L;
        case 6158: return "乌鲁鲁地图猛兽套装效果强化 +" + L;
        case 6159: return "乌鲁鲁地图毒宠套装效果强化 +" + L;
        default: return "";
    }
}

// ---- town -----------------------------------------------------------------------

bool SPAE_TOWN_EXTVAL::applyAgeEft(bool on) {
    if (!baseStep(on)) return false;
    const int32_t l = lvl();
    switch (type - kAgeEftTag) {
        case 6135: sageeft_addAttr(5, 506, l, on); break;
        // The centre gets the same positive amount both times; the on flag alone tells it whether
        // to add or take back.
        case 6136: sageeft_addAttr(5, 523, rt::mul32(l, CCV::INT_15), on); break;
        case 6137: sageeft_addAttr(6, 614, rt::mul32(l, CCV::INT_100 * CCV::INT_8), on); break;
        case 6138: sageeft_setLow("etownegg104", l, on); break;
        case 6139: sageeft_setLow("etownpet104", l, on); break;
        case 6142: sageeft_addAttr(6, 615, rt::mul32(l, CCV::INT_100 * CCV::INT_6), on); break;
        case 6143:
            if (Player* p = Global::player.get()) p->checkEquipSkillByID(712, l, on, 0, 1.0);
            break;
        case 6144:
            // 1500 per level on top of a fixed 1000: level 2 gives 4000.
            sageeft_addAttr(5, 508, rt::add32(rt::mul32(l, CCV::INT_3 * CCV::INT_500), CCV::INT_1000), on);
            break;
        case 6147: sageeft_addAttr(5, 525, rt::mul32(l, CCV::INT_25), on); break;
        case 6148: {
            // This object is held by the centre and changed in place, so on and off must come in
            // pairs: level 3 adds 1200 and later subtracts the same 1200.
            BaseAttr& poi = AttrCenter::getInst()->land_poi_attr();
            const int32_t d = rt::mul32(l, CCV::INT_400);
            poi.hpr(on ? rt::add32(poi.hpr(), d) : rt::sub32(poi.hpr(), d));
            break;
        }
        default: break;
    }
    return true;
}

std::string SPAE_TOWN_EXTVAL::getEftDes() {
    const int32_t l = lvl();
    switch (type - kAgeEftTag) {
        case 6135: return sageeft_attrDes(5, 506, l);
        case 6136: return sageeft_attrDes(5, 523, l * 15);
        case 6137: return "削弱敌人防御" + sageeft_num(l * 800.0);
        case 6138: return "在乌鲁鲁庄园 购买幻化石图纸 初始exp +" + std::to_string(l);
        // The named value holds the whole level; the text shows a quarter of it, cut down, so
        // level 7 reads as 1.
        case 6139: return "在乌鲁鲁庄园 训练宠物技能, 概率额外提升+" + std::to_string(rt::toInt32(l * 0.25)) + "级";
        case 6142: return "削弱敌人敏捷" + sageeft_num(l * 600.0);
        case 6143: return "在狩猎场战斗时, 全体宠物生命 +" + sageeft_num(l * 6000.0);
        case 6144: return "在百人道场战斗时, 敌方全体防御 -" + sageeft_num(l * 1500.0 + 1000);
        case 6147: return sageeft_attrDes(5, 525, l * 25);
        case 6148: return "在乌鲁鲁地图战斗, 每回合回复生命" + sageeft_num(l * 400.0);
        default: return "";
    }
}

// ---- map incidents ---------------------------------------------------------------

bool SMapIncidentKey::applyAgeEft(bool on) {
    // The result is ignored on purpose of the rule for these ids: the incident changes even when
    // the totem's level is too low, though _actived then keeps its old value.
    baseStep(on);
    // These ids are compared whole, without taking off the tag. Off stores a null value instead of
    // level 0.
    if (type >= 12104 && type <= 12114)
        MapIncident::inst()->change(type, on ? rt::Value(lvl()) : rt::Value(nullptr));
    return true;
}

std::string SMapIncidentKey::getEftDes() {
    if (type < 12104 || type > 12114) return "";
    return "在(格雷顿山)有几率找到秘境 (格尔顿秘境A " + std::to_string(lvl()) + " 层)";
}

}  // namespace tw
