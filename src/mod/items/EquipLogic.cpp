/*
 * Makes new equipment for tower floors and suit draws, and rolls an existing piece anew. The
 * creators settle grade, colour and part and hand them to creatEqpType, which rolls the amounts
 * through createAttr and sums them. New pieces are neither saved nor put in a bag here, and the
 * result can be null for a part that does not exist or a suit draw that gave nothing. rebuildEquip
 * changes its piece in place and saves it.
 */
#include "mod/items/EquipLogic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mod/conf/CCV.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/ArrayUtl.h"
#include "utl/CAttrHelp.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

constexpr int32_t kEquipLogicSkillCap = 30;
// createTotEquip puts this skill on its pieces, and rebuildEquip recognises and removes it by the
// same value.
constexpr int32_t kEquipLogicTotemMark = 11011;

int32_t equipLogicLuck() { return Global::player ? Global::player->lucky() : 0; }

std::string equipLogicPartName(int32_t part, int32_t sub) { return CEquip::getName(part, sub).value_or(""); }

// Uses the catalogue name unescaped and passes over nnickname; it has to run after part, suit and
// colour are final.
void equipLogicName(Equip& e) {
    e.nickname = equipLogicPartName(e.part(), e.sub_type());
    e.nickname_html = CColor::getColorText(e.nickname, e.color());
}

// An empty slot in the name table also counts as no part.
bool equipLogicPartValid(int32_t part) {
    return part >= 0 && static_cast<size_t>(part) < CEquip::PART_NAME.size() && CEquip::PART_NAME[part] != nullptr;
}

}  // namespace

EquipLogic::SuitTable EquipLogic::POI_SUITS(int32_t page) {
    // The one table is CDrop's.
    const auto& all = CDrop::POI_SUITS();
    const auto& t = page >= 0 && static_cast<size_t>(page) < all.size() ? all[static_cast<size_t>(page)] : all[0];
    return SuitTable(t.data(), t.size());
}

int32_t EquipLogic::getRandType() { return rt::toInt32(CCV::INT_1 + rt::random() * 9); }

int32_t EquipLogic::getRandTypeNoCrit() { return rt::toInt32(1 + rt::random() * 6); }

int32_t EquipLogic::getSpecialType() {
    // The bonus is a percentage: at 30, three draws in ten return the set type and the rest draw
    // evenly from 1 to 9.
    if (ExtGlobal::tower_eqp_attr_type_add.v() > rt::random() * 100) return ExtGlobal::tower_eqp_attr_type.v();
    return rt::toInt32(1 + rt::random() * 9);
}

void EquipLogic::createAttr(Equip::AttrPairs& attrs, int32_t level, int32_t /*part*/, int32_t type) {
    std::string key = CAttrHelp::trans_attr_from_int(type).value_or("hp");
    // A type past the scale table reads scale 1.
    double scale = type >= 0 && static_cast<size_t>(type) < CEquip::ATT_SCALE_SIZE.size()
                       ? CEquip::ATT_SCALE_SIZE[static_cast<size_t>(type)]
                       : 1;
    // With scale 1 and level 64 this gives 65 to 84: 65 times a factor from 1 up to, but short of,
    // 1.3.
    int32_t value = rt::toInt32(scale * (level + 1.0) * (1 + 0.3 * rt::random()));
    attrs.emplace_back(key, ValueHelp(value));
}

std::shared_ptr<Equip> EquipLogic::creatEqpType(int32_t glvl, int32_t color, int32_t part, int32_t same,
                                                const TypeGen& typeGen) {
    if (!equipLogicPartValid(part)) return nullptr;
    TypeGen gen = typeGen ? typeGen : TypeGen(&EquipLogic::getRandType);
    auto e = std::make_shared<Equip>();
    e->color(color);
    e->glvl(std::min(glvl, CEquip::MAX_EQP_GLVL));
    e->part(part);
    int32_t g = e->glvl();
    int32_t base = rt::toInt32(g * 6 + static_cast<double>(color) * CCV::INT_3 / CCV::INT_2);
    // The table holds two types per part, so part 3 reads entries 6 and 7.
    createAttr(e->baseAttr, base, part, CEquip::PART_BASE_ATT[static_cast<size_t>(2 * part)]);
    createAttr(e->baseAttr, base, part, CEquip::PART_BASE_ATT[static_cast<size_t>(2 * part + 1)]);
    int32_t t0 = gen();
    int32_t t = t0;
    int32_t k = same;
    int32_t matches = 0;
    for (int32_t i = 0; i < color; ++i) {
        int32_t level = rt::toInt32(rt::random() * 5 + 5 + g * 5);
        createAttr(e->extAttr, level, part, t);
        if (t == t0) ++matches;
        // The first type holds for the first same + 1 attributes: with same = 1, entries 0 and 1
        // share it and entry 2 is the first to be drawn again. A later draw may hit the same type
        // by chance, and that counts as a match too.
        if (k > 0) {
            --k;
        } else {
            --k;
            t = gen();
        }
    }
    e->calculateAtt();
    std::string name = equipLogicPartName(part, 0);
    if (matches >= 5 && ExtGlobal::auto_rename_same_eqp.ref()) {
        // Kept in nnickname, the mark is treated as the player's own name, so it lasts through
        // saving and flushName.
        e->nnickname = "! " + name;
        e->nickname = e->nnickname;
    } else {
        e->nickname = name;
    }
    e->nickname_html = CColor::getColorText(rt::escapeMarkup(e->nickname), color);
    return e;
}

std::shared_ptr<Equip> EquipLogic::creatEqp(int32_t glvl, int32_t color, int32_t partCount, int32_t same) {
    return creatEqpType(glvl, color, rt::toInt32(rt::random() * partCount), same);
}

bool EquipLogic::createSkill(Equip* piece, int32_t level) {
    if (!piece || level < 1) return false;
    int32_t skill = 0;
    if (piece->part() == CEquip::PART_HAND) {
        std::vector<int32_t> pool(CSkill::hand_skills.begin(), CSkill::hand_skills.end());
        skill = *ArrayUtl::getRandValue(&pool);
    } else if (piece->part() == CEquip::PART_CLOTH) {
        skill = 4;
    }
    if (skill == 0) return false;
    if (PlayerSet::AUTO_NOTSELL_EQP_SKILL) piece->ban_autosell_skill = true;
    piece->skill(skill);
    piece->skill_lvl(std::min(level, kEquipLogicSkillCap));
    return true;
}

void EquipLogic::creatNeckSkill(Equip* piece, int32_t floor) {
    if (!piece) return;
    int32_t part = piece->part();
    if (part == CEquip::PART_NECK) {
        int32_t n = Global::solid_global ? Global::solid_global->tower_neck_lvl() : 0;
        // About 17 in 100 of these pieces get a skill, and none while the stored neck level is 0.
        if (n > 0 && rt::random() > 0.83) {
            piece->skill_lvl(1);
            if (piece->glvl() > n) {
                piece->skill(5006);
            } else {
                piece->skill(5001);
                if ((piece->glvl() == n && piece->color() > 2) || PlayerSet::AUTO_NOTSELL_EQP_SKILL2)
                    piece->ban_autosell_skill = true;
            }
        }
    } else if (part == CEquip::PART_PANTS || part == CEquip::PART_SHOES || part == CEquip::PART_RING) {
        if (floor < 600 && PlayerSet::under_200_age.ref() && floor >= 20 &&
            rt::random() <= (PlayerSet::under_50_age.ref() ? 0.45 : 0.2)) {
            // The level starts over past floor 200, with a different skill: floor 200 gives 11 to
            // 15, floor 201 gives 1 to 6.
            if (floor > 200) {
                piece->skill(5003);
                piece->skill_lvl(rt::toInt32(floor / 20.0 - 9 + 5 * rt::random()));
            } else {
                piece->skill(5002);
                piece->skill_lvl(rt::toInt32(1 + floor / 20.0 + 5 * rt::random()));
            }
        }
    }
}

std::shared_ptr<Equip> EquipLogic::creatTowerEquip(int32_t floor, int32_t part) {
    double lucky = equipLogicLuck();
    int32_t glvl;
    int32_t l;
    int32_t same;
    if (floor < 200) {
        glvl = rt::toInt32(floor / 20.0 + 2);
        if (glvl > 9) glvl = 10;
        l = rt::toInt32(100 * 5 - glvl * 20 + lucky / 5);
        same = 0;
    } else {
        // The two slopes meet at floor 500: 499 gives 11 + 7.475 and 500 gives 17 + 1, both cut to
        // 18 before the grade limit applies.
        double f = floor < 500 ? 11 + (floor - 200) / 40.0 : 2 + 15 + (floor - 400) / 100.0;
        glvl = std::min(rt::toInt32(f), CEquip::MAX_EQP_GLVL);
        l = rt::toInt32(1000 - glvl * 50 + lucky / 10);
        same = 1;
    }
    int32_t color = DropRand::getRand(rt::toInt32(400 + l * rt::random()),
                                      std::span<const int32_t>(CDrop::DROP_EQP_COLOR));
    if (color < 3 && floor % 20 == 0) color = 3;
    if (floor >= 300 && color == 5 && rt::random() * 10 < 1) color = 6;
    TypeGen gen;
    // When a special type is set, one piece in five draws with it in play. Otherwise gen stays
    // empty and creatEqpType falls back to getRandType.
    if (ExtGlobal::tower_eqp_attr_type.v() > 0 && rt::random() < 0.2) gen = &EquipLogic::getSpecialType;
    return creatEqpType(glvl, color, part, same, gen);
}

std::shared_ptr<Equip> EquipLogic::createTotEquip(int32_t glvl, int32_t luck, SuitTable suitTable) {
    glvl = std::max(glvl, 1);
    // Higher grades use up more luck: at grade 1, luck 1120 and a roll of 0.5 give 560 / 35 = 16,
    // whose root 4 makes colour 5. Grade 2 first takes 500 off the luck and divides by 80.
    double ratio = rt::random() * (luck - 500.0 * (glvl - 1)) / (5.0 * glvl * glvl + 30.0 * glvl);
    int32_t color = std::min(5, 1 + rt::toInt32(std::sqrt(ratio)));
    auto e = creatEqpType(glvl, color, CEquip::PART_RING, 0);
    e->skill(kEquipLogicTotemMark);
    e->skill_lvl(1);
    if (PlayerSet::AUTO_NOTSELL_EQP_SKILL3) e->ban_autosell_skill = true;
    int32_t s = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * 10000), suitTable, 0);
    if (s != 0) e->sub_type(s);
    equipLogicName(*e);
    return e;
}

std::shared_ptr<Equip> EquipLogic::createPoiEquip(int32_t glvl, std::optional<int32_t> page) {
    int32_t part = rt::toInt32(rt::random() * 7);
    if (!equipLogicPartValid(part)) return nullptr;
    SuitTable table = POI_SUITS(page.value_or(0));
    int32_t s = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * 10000), table, 0);
    // The suit is drawn before the piece is made, so a miss ends here and the caller has to expect
    // null.
    if (s == 0) return nullptr;
    glvl = std::max(glvl, 1);
    int32_t c = rt::toInt32(rt::random() * 5);
    double r = rt::random();
    // Without luck the quality gains a step one time in four; luck 500 at grade 5 makes it 15 in
    // 20.
    if (r * 20 < 5 + equipLogicLuck() / (glvl * 10.0)) ++c;
    int32_t color = std::clamp(c, 2, 5);
    int32_t b = ExtGlobal::getLowData("poi268441607", 0);
    // With b at 0, about 4 pieces in 18 take the first branch, where types run from 1 to 6 and the
    // first two attributes share one.
    std::shared_ptr<Equip> e = b + 4 > 18 * rt::random()
                                   ? creatEqpType(glvl, color, part, 1, &EquipLogic::getRandTypeNoCrit)
                                   : creatEqpType(glvl, color, part, 0);
    if (PlayerSet::AUTO_NOTSELL_EQP_SKILL3) e->ban_autosell_skill = true;
    e->sub_type(s);
    equipLogicName(*e);
    return e;
}

bool EquipLogic::rebuildEquip(const std::shared_ptr<Equip>& piece) {
    if (!piece) return false;
    piece->reset();
    int32_t color = std::min(static_cast<int32_t>(piece->extAttr.size()), 6);
    // Has to be read before grade, suit and growth are overwritten below, since findOriginGlvl
    // works from all three.
    int32_t glvl = std::min(piece->findOriginGlvl(), CEquip::MAX_EQP_GLVL);
    Equip::AttrPairs old = std::move(piece->extAttr);
    piece->extAttr.clear();
    piece->baseAttr.clear();
    int32_t part = piece->part();
    // Five below the base level of a new piece: grade 10 with colour 6 gives 60 + 9 - 5 = 64.
    int32_t base = rt::toInt32(glvl * 6 + static_cast<double>(color) * CCV::INT_3 / CCV::INT_2 - 5);
    if (equipLogicPartValid(part)) {
        createAttr(piece->baseAttr, base, part, CEquip::PART_BASE_ATT[static_cast<size_t>(2 * part)]);
        createAttr(piece->baseAttr, base, part, CEquip::PART_BASE_ATT[static_cast<size_t>(2 * part + 1)]);
    }
    piece->glvl(glvl);
    piece->color(color);
    piece->lvl(0);
    piece->sub_type(0);
    piece->egrowth.v(0);
    if (piece->skill() == kEquipLogicTotemMark) {
        piece->skill(0);
        piece->skill_lvl(0);
    }
    const auto& nums = CAttrHelp::ARRT_2_NUM();
    // The attribute types carry over from the old list and only the amounts are rolled again, at
    // the levels creatEqpType uses.
    for (int32_t i = 0; i < color; ++i) {
        auto it = nums.find(old[static_cast<size_t>(i)].first);
        int32_t type = it == nums.end() ? 0 : it->second;
        createAttr(piece->extAttr, rt::toInt32(5 + 5 * rt::random() + glvl * 5), part, type);
    }
    piece->nnickname.clear();
    piece->flushName();
    piece->calculateAtt();
    piece->save();
    return true;
}

}  // namespace tw
