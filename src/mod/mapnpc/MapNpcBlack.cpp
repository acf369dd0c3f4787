/*
 * Turns rings and other equipment from the bag into special rings. start charges a fee and leads
 * through a dialogue to the menu, whose choice goes to _alertItem and, after a second dialogue, to
 * one of four recipes. Two of them find their ring and ingredients through collect, by the names
 * the player gave; the other two let the player pick a ring and finish in soulPicked or
 * switchPicked. The recipes test what they need before opening a picker or consuming anything.
 */
#include "mod/mapnpc/MapNpcBlack.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbProfession.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/player/Bag.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

constexpr int32_t kBlackStones = 50;

// The NPC keeps nothing but its two constant tables: its steps run on a
// fresh object, so no callback holds the dispatcher's.
rt::Value blackEntry(const char* lb, int32_t dy) {
    return rt::Value::object({{"lb", rt::Value(lb)},
                              {"cb", rt::Handler::fn([](const rt::Value&, const rt::Value& type) {
                                   MapNpcBlack()._alertItem(type.toInt32());
                               })},
                              {"dy", rt::Value(dy)}});
}

void blackPick(const std::vector<std::shared_ptr<Equip>>& list, std::function<void(std::shared_ptr<Equip>)> onPick) {
    rt::Value arr = rt::Value::array();
    for (const auto& e : list) arr.push(rt::Value(e));
    auto cb = rt::Handler::fn([onPick](const rt::Value& chosen) {
        // An empty answer ends here, so onPick runs only with a ring.
        std::shared_ptr<Equip> ring = chosen.isArray() ? (chosen.length() ? chosen[0].native<Equip>() : nullptr)
                                                       : chosen.native<Equip>();
        if (ring) onPick(ring);
    });
    GameUi::openPop(PopIds::EQP_SELECT, rt::Value::object({{"cb", cb}, {"arr", arr}, {"cnt", rt::Value(1)}}));
}

std::string blackMissing(int32_t skill, const char* name) {
    return "缺少带有“" + CSkill::getName(skill) + "”且改名为“" + name + "”、未锁定的装备";
}

}  // namespace

// Skill to required level. collect compares with equality, so skill 1 must be at exactly 24; a
// piece at 25 doesn't count.
const std::map<int32_t, int32_t>& MapNpcBlack::demand() {
    static const std::map<int32_t, int32_t> d = {{1, 24}, {2, 25}, {3, 20}, {5, 18}};
    return d;
}

const std::map<int32_t, int32_t>& MapNpcBlack::demand2() {
    static const std::map<int32_t, int32_t> d = {{4, 22}, {3, 22}, {509, 12}, {508, 12}};
    return d;
}

// No profession table or no row for id 5 counts as not advanced.
bool MapNpcBlack::asceticAdvanced() {
    if (!GameDb::pro.ref()) return false;
    rt::Value row = GameDb::pro.ref()->selectItemsArr(5);
    if (!row.isObject()) return false;
    return DBValueHelp::decodeInt(row["glv"], CDbExt::DMASK_PRO) >= 1;
}

MapNpcBlack::Pieces MapNpcBlack::collect(const std::vector<std::string>& names,
                                         const std::map<int32_t, int32_t>& table) {
    Pieces out;
    for (const auto& e : Bag::data.ref()) {
        // Locked and unnamed pieces are never used up; the name is the player's consent to spend
        // the piece.
        if (!e || e->eqplock() != 0 || e->nnickname.empty()) continue;
        if (std::find(names.begin(), names.end(), e->nnickname) == names.end()) continue;
        if (e->part() == PART_RING) {
            // A ring is taken whatever its skill and never serves as an ingredient. When several
            // rings, or several pieces for one skill, match, the last in the bag wins.
            out.ring = e;
            continue;
        }
        auto it = table.find(e->skill());
        if (it != table.end() && e->skill_lvl() == it->second) out.bySkill[e->skill()] = e;
    }
    return out;
}

void MapNpcBlack::start(const rt::Value&) {
    if (!GlobalGold::consumableGold(TALK_FEE)) return;
    MapNpcUi::showByID(DIALOGUE_TALK, [] { MapNpcBlack()._alertMenu(); });
}

void MapNpcBlack::_alertMenu() {
    // The numbers 1 to 4 correspond to the cases in _alertItem, so the two must change together.
    MapNpcUi::popBtn(rt::Value::array({blackEntry("嗜血戒指", 1), blackEntry("经验指环", 2), blackEntry("拾荒指环", 3),
                                       blackEntry("切换拾荒AB", 4)}));
}

void MapNpcBlack::_alertItem(int32_t type) {
    switch (type) {
        case 1: MapNpcUi::showByID(21, [] { MapNpcBlack()._cbBlack(); }); break;
        case 2: MapNpcUi::showByID(22, [] { MapNpcBlack()._cbWhite(); }); break;
        case 3: MapNpcUi::showByID(23, [] { MapNpcBlack()._cbSoul(); }); break;
        case 4: MapNpcUi::showByID(25, [] { MapNpcBlack()._cbChangeDropItem(); }); break;
        default: break;
    }
}

void MapNpcBlack::_cbBlack() {
    if (!Material::preCheckComsumable(CItem::ITEM_SOUL_UP, kBlackStones)) return;
    Pieces p = collect({"BLACK", "Black", "black"}, demand());
    if (!p.ring) {
        Pop::pop(TEXT_NO_BLACK_RING);
        return;
    }
    // Walks the table rather than the pieces found, so the message names the first missing skill
    // in key order.
    for (const auto& [skill, lvl] : demand()) {
        if (!p.bySkill.count(skill)) {
            Pop::pop(blackMissing(skill, "BLACK"));
            return;
        }
    }
    Material::removeMaterial(CItem::ITEM_SOUL_UP, kBlackStones);
    // bySkill holds one piece per demanded skill and the ring is kept apart from it, so exactly
    // the four ingredients go.
    for (const auto& [skill, piece] : p.bySkill) Bag::removeEquip(piece, true, true);
    p.ring->skill(SKILL_BLACK);
    p.ring->skill_lvl(1);
    p.ring->changeNickname(std::string("嗜血之戒"));
    Pop::pop("成功获得[嗜血精灵]·嗜血之戒");
}

void MapNpcBlack::_cbWhite() {
    Pieces p = collect({"EXP", "exp", "Exp"}, demand2());
    if (!p.ring) {
        Pop::pop(TEXT_NO_EXP_RING);
        return;
    }
    // A ring that already has the experience skill is re-rolled at half price: 50 coral and 25
    // shells instead of 100 and 50. It must carry one of the EXP names to be found at all.
    const bool reroll = p.ring->skill() == SKILL_EXP;
    const int32_t coral = reroll ? 50 : 100;
    const int32_t shells = reroll ? 25 : 50;
    if (!Material::preCheckComsumable(CItem::L5_STONE1, coral)) return;
    auto bank = ShellBank::getInst();
    if (!bank || bank->shell_gold() < shells) {
        Pop::pop("贝壳币不足");
        return;
    }
    for (const auto& [skill, lvl] : demand2()) {
        if (!p.bySkill.count(skill)) {
            Pop::pop(blackMissing(skill, "EXP"));
            return;
        }
    }
    double sum = 0;
    // The ids of the four ingredients feed the level below, so different pieces can give a
    // different result.
    for (const auto& [skill, piece] : p.bySkill) sum += piece->id();
    for (const auto& [skill, piece] : p.bySkill) Bag::removeEquip(piece, true, true);
    auto& ring = p.ring;
    const double id = ring->id();
    if (reroll) {
        // With whole, non-negative numbers this gives 5 to 20, and it may fall below the old
        // level. Ring level 9, id 23 and sum 100 give 32 % 6 = 2, plus 100 % 6 = 4, plus 5, so 11
        // to 16.
        ring->skill_lvl(rt::toInt32(std::fmod(ring->skill_lvl() + id, 6) + std::fmod(sum, 6) + 5 + rt::random() * 6));
        Material::removeMaterial(CItem::L5_STONE1, coral);
        bank->checkConsume(shells);
    } else {
        Material::removeMaterial(CItem::L5_STONE1, coral);
        bank->checkConsume(shells);
        ring->skill(SKILL_EXP);
        // The first making gives 3 to 15: id 23 and sum 100 make 3 + 0 + 3, so 6 to 10 with the
        // random part.
        ring->skill_lvl(rt::toInt32(std::fmod(id, 5) + std::fmod(sum, 5) + 3 + rt::random() * 5));
    }
    ring->changeNickname(std::string("经验指环"));
    Pop::pop("成功获得[宠物经验]·经验指环");
}

std::vector<std::shared_ptr<Equip>> MapNpcBlack::soulRings() {
    std::vector<std::shared_ptr<Equip>> list;
    for (const auto& e : Bag::data.ref()) {
        if (!e || e->part() != PART_RING || e->eqplock() != 0) continue;
        const int32_t s = e->skill();
        // Rings without a skill can be made into a scavenging ring; those that are one already can
        // be raised. Rings with other skills are left out, so theirs is not overwritten.
        if (s == 0 || s == SKILL_SOUL_A || s == SKILL_SOUL_B) list.push_back(e);
    }
    return list;
}

std::vector<std::shared_ptr<Equip>> MapNpcBlack::switchRings() {
    // The switch keeps the ring's level and name, so a locked ring is listed too.
    std::vector<std::shared_ptr<Equip>> list;
    for (const auto& e : Bag::data.ref()) {
        if (!e || e->part() != PART_RING) continue;
        if (e->skill() == SKILL_SOUL_A || e->skill() == SKILL_SOUL_B) list.push_back(e);
    }
    return list;
}

void MapNpcBlack::_cbSoul() {
    if (!asceticAdvanced()) {
        Pop::pop(TEXT_ASCETIC);
        return;
    }
    // This only tests the materials; soulPicked spends them, so closing the picker without a
    // choice costs nothing.
    if (!GlobalGold::preConsumableMaterial(CItem::ITEM_WBALL3, 2) ||
        !GlobalGold::preConsumableMaterial(CItem::ITAG_SHELL, 50))
        return;
    blackPick(soulRings(), [](std::shared_ptr<Equip> ring) { MapNpcBlack().soulPicked(ring); });
}

void MapNpcBlack::soulPicked(const std::shared_ptr<Equip>& ring) {
    if (!ring) return;
    // Tested before payment: 15 is the highest level, and a ring there is turned away free of
    // charge.
    if (ring->skill_lvl() > 14) {
        Pop::pop(TEXT_TOO_HIGH);
        return;
    }
    if (!GlobalGold::consumableMaterial(CItem::ITEM_WBALL3, 2)) return;
    if (!GlobalGold::consumableMaterial(CItem::ITAG_SHELL, 50)) return;
    const int32_t s = ring->skill_lvl();
    // A ring of either variant at level 1 or more is raised and keeps its variant; a ring without
    // the skill, or with level 0, is made anew below.
    if ((ring->skill() == SKILL_SOUL_A || ring->skill() == SKILL_SOUL_B) && s >= 1) {
        // The chance falls as the level rises: 14 in 15 at level 1, 1 in 15 at level 14. A failure
        // uses up the materials but leaves the level alone.
        if (rt::random() < (15.0 - s) / 15) {
            ring->skill_lvl(s + 1);
            ring->save();
            Pop::pop("拾荒指环等级提高了");
        } else {
            Pop::pop("似乎看不出什么变化");
        }
        return;
    }
    ring->skill(SKILL_SOUL_A);
    ring->skill_lvl(DropRand::getCIdxRand2(0, 5));
    ring->changeNickname(std::string("拾荒指环"));
    Pop::pop("成功获得 拾荒指环");
}

void MapNpcBlack::_cbChangeDropItem() {
    if (!GlobalGold::preConsumableMaterial(CItem::ITAG_SHELL, 5)) return;
    // As in _cbSoul, the price is tested here and paid only after a ring is picked.
    blackPick(switchRings(), [](std::shared_ptr<Equip> ring) { MapNpcBlack().switchPicked(ring); });
}

void MapNpcBlack::switchPicked(const std::shared_ptr<Equip>& ring) {
    if (!ring) return;
    if (!GlobalGold::consumableMaterial(CItem::ITAG_SHELL, 5)) return;
    // switchRings lists only rings of variant A or B, so one of the two branches fits each ring
    // offered. Only the skill changes; the level stays.
    if (ring->skill() == SKILL_SOUL_A) {
        ring->skill(SKILL_SOUL_B);
        ring->save();
        Pop::pop("成功获得 拾荒指环B");
    } else if (ring->skill() == SKILL_SOUL_B) {
        ring->skill(SKILL_SOUL_A);
        ring->save();
        Pop::pop("成功获得 拾荒指环A");
    }
}

}  // namespace tw
