/*
 * Decides what a player can do with a material and carries it out. checkPop builds the buttons for
 * an item, each with a handler of this class and, where needed, an amount; the handler then finds
 * the item again by its id. Handlers test their conditions before anything is spent and end with
 * flush, which notifies the bound screens later. Actions on pets, towns and menus go through
 * function hooks, which are tested before they are called because they may be unset. Splitting,
 * identification and the tier ladders rest on small shared helpers.
 */
#include "mod/items/MaterialLogic.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/RenderManager.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/ItemObject.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mob/BaseAds.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/role/Pet.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

// The manor whose reputation the lumber ticket adds (CCV.INT_100 + CCV.INT_3).
constexpr int32_t kMatLumberManor = 103;
// The highest skill level that still splits.
constexpr int32_t kMatSplitMaxLvl = 11;
// Seconds of effect per experience bean, per anonymity card, per soul stone.
constexpr int32_t kMatBeanSeconds = 900;
constexpr int32_t kMatAnnoySeconds = 1800;
constexpr int32_t kMatSoulSeconds = 900;

std::string matNum(double v) { return rt::numberToString(v); }

// Shows the effect's description; without an attribute centre or a description nothing appears.
void matPopDes(int32_t type, int32_t type2, int32_t value) {
    if (auto* c = AttrCenter::getInst())
        if (auto des = c->getDes(type, type2, value)) Pop::pop(*des);
}

// The longer form below also carries a value for handlers that take a second argument, such as
// sell.
rt::Value matEntry(const char* lb, const rt::Handler& cb) {
    return rt::Value::object({{"lb", lb}, {"cb", cb}});
}
rt::Value matEntry(const char* lb, const rt::Handler& cb, const rt::Value& dy) {
    return rt::Value::object({{"lb", lb}, {"cb", cb}, {"dy", dy}});
}

int32_t matIndexOf(const std::vector<const ItemObject*>& list, const ItemObject* item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The position of an item on the stone ladder, else on the fur ladder
// (-1 on neither), with that ladder.
std::pair<int32_t, const std::vector<const ItemObject*>*> matLadder(const ItemObject* item) {
    // Stones win over furs for an item on both ladders. With -1 the fur list is still returned, so
    // callers test the index first.
    int32_t i = matIndexOf(CItem::STONES_LIST(), item);
    if (i >= 0) return {i, &CItem::STONES_LIST()};
    return {matIndexOf(CItem::FURS_LIST(), item), &CItem::FURS_LIST()};
}

}  // namespace

MaterialLogic& MaterialLogic::getInst() {
    static MaterialLogic inst;
    return inst;
}

// The property's value is a constant; screens bind to it just for the change notice that flushNow
// raises.
DgStaticSide& MaterialLogic::statics() {
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("getInst", [] { return rt::Value(1); });
        return s;
    }();
    return *side;
}

// Turns the screen's value back into the catalogue object by its id; a value that is not an object
// gives null.
const ItemObject* MaterialLogic::getItemObj(const rt::Value& o) const {
    if (!o.isObject()) return nullptr;
    return CItem::getItemById(o["v"].toInt32());
}

// Puts the notification off to the render manager's later call, so a handler finishes its changes
// before bound screens are told.
void MaterialLogic::flush() { App::render->callLater(rt::Handler(this, &MaterialLogic::flushNow)); }

void MaterialLogic::flushNow() { DgBindingUtils::propertyChanged(&statics(), "getInst"); }

rt::Value MaterialLogic::checkPop(const ItemObject* item) {
    rt::Value a = rt::Value::array();
    a.push(matEntry("出售", rt::Handler(this, &MaterialLogic::sell), 1));
    // The bulk entry asks for 10000 and relies on sell to cut that down to its cap.
    a.push(matEntry("批量出售", rt::Handler(this, &MaterialLogic::sell), 10000));
    auto is = [item](std::initializer_list<const ItemObject*> l) {
        return std::find(l.begin(), l.end(), item) != l.end();
    };
    if (!item) return a;
    if (item == CItem::ITEM_PVP_ANNOY) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::annoyCb)));
    } else if (is({CItem::ITEM_EXP_BEAN1A, CItem::ITEM_EXP_BEAN1B, CItem::ITEM_EXP_BEAN1C, CItem::ITEM_EXP_BEAN1D,
                   CItem::ITEM_EXP_BEAN1E, CItem::ITEM_EXP_BEAN2})) {
        a.push(matEntry("使用x5", rt::Handler(this, &MaterialLogic::expCb), 5));
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::expCb), 1));
    } else if (item == CItem::ITEM_PET_TRAIN1) {
        a.push(matEntry("鉴定", rt::Handler(this, &MaterialLogic::stoneIndenty), 1));
        a.push(matEntry("鉴定x50", rt::Handler(this, &MaterialLogic::stoneIndenty), 50));
    } else if (item == CItem::ITEM_STONE) {
        a.push(matEntry("鉴定", rt::Handler(this, &MaterialLogic::stoneIndenty), 1));
        a.push(matEntry("鉴定x50", rt::Handler(this, &MaterialLogic::stoneIndenty), 50));
        a.push(matEntry("高级鉴定", rt::Handler(this, &MaterialLogic::stoneIndenty2), 1));
        a.push(matEntry("高级鉴定x50", rt::Handler(this, &MaterialLogic::stoneIndenty2), 50));
    } else if (item == CItem::ITEM_PET_LVL_MAX) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::addPetLvlMax)));
    } else if (item == CItem::TOWN_F3) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::addPetSkillBag)));
    } else if (item == CItem::ITEM_ADS_ENERGY) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::addAds), 1));
        a.push(matEntry("使用x5", rt::Handler(this, &MaterialLogic::addAds), 5));
    } else if (is({CItem::ITEM_SOUL_DOWN, CItem::ITEM_SOUL_UP})) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::changeSoul)));
    } else if (item == CItem::SRS_STONE0) {
        a.push(matEntry("分解装备", rt::Handler(this, &MaterialLogic::splitEquip)));
        a.push(matEntry("批量分解", rt::Handler(this, &MaterialLogic::splitEquipAuto)));
    } else if (item == CItem::TOWN_PETTALENT0) {
        a.push(matEntry("重置天赋", rt::Handler(this, &MaterialLogic::clearPetTalentLv)));
    } else if (item == CItem::ITEM_WOODTOWN_EXP) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::addTownExp), 1));
        a.push(matEntry("使用x5", rt::Handler(this, &MaterialLogic::addTownExp), 5));
    } else if (is({CItem::ITEM_WASH_DEX_DEF, CItem::ITEM_WASH_DEF_DEX})) {
        a.push(matEntry("使用", rt::Handler(this, &MaterialLogic::changePlayerBase), 1));
        a.push(matEntry("使用x50", rt::Handler(this, &MaterialLogic::changePlayerBase), 50));
        a.push(matEntry("使用x500", rt::Handler(this, &MaterialLogic::changePlayerBase), 500));
    } else {
        auto [i, list] = matLadder(item);
        if (i >= 0) {
            // The top tier has nothing to rise to and the bottom one nothing to split into, so
            // each end of a ladder lacks one pair of buttons.
            if (i < static_cast<int32_t>(list->size()) - 1) {
                a.push(matEntry("升级", rt::Handler(this, &MaterialLogic::stoneUp), 1));
                a.push(matEntry("批量升级", rt::Handler(this, &MaterialLogic::stoneUp), 20));
            }
            if (i >= 1) {
                a.push(matEntry("拆分", rt::Handler(this, &MaterialLogic::stoneDown), 1));
                a.push(matEntry("批量拆分", rt::Handler(this, &MaterialLogic::stoneDown), 10));
            }
        }
    }
    return a;
}

void MaterialLogic::sell(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    int32_t owned = Material::getItemNum(item);
    // Caps one sale by stock: 4500 held allows 1000, 2000 allows 500, and 300 allows all 300. With
    // none held n becomes 0 and the check below ends the sale.
    int32_t cap = owned > 4000 ? 1000 : owned > 1000 ? 500 : owned;
    if (n > cap) n = cap;
    if (!Material::preCheckComsumable(item, n)) return;
    GameUi::showAlert("出售 " + CItem::getName(item) + " x" + matNum(n), [this, item, n] {
        // The stock is tested again on confirmation, since it may have dropped while the alert
        // stood open.
        if (!Material::preCheckComsumable(item, n) || Material::getItemNum(item) < n) return;
        // The unit price falls back to 100, and the total is a double so that it can't overflow
        // before the clamp to INT32_MAX.
        double unit = item->ps() ? item->ps()->v() : CCV::INT_100;
        double total = static_cast<double>(n) * unit;
        // Coins above the cap would not be credited: the pieces stay.
        if (Global::checkGoldMax(rt::toInt32(std::min(total, static_cast<double>(INT32_MAX))))) return;
        Material::removeMaterial(item, n);
        Global::gold(std::trunc(Global::gold() + total));
        flush();
    });
}

void MaterialLogic::expCb(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    int32_t percent = 0;
    if (item == CItem::ITEM_EXP_BEAN1A) percent = 40;
    else if (item == CItem::ITEM_EXP_BEAN1B) percent = 41;
    else if (item == CItem::ITEM_EXP_BEAN1C) percent = 42;
    else if (item == CItem::ITEM_EXP_BEAN1D) percent = 43;
    else if (item == CItem::ITEM_EXP_BEAN1E) percent = 10;
    else if (item == CItem::ITEM_EXP_BEAN2) percent = 100;
    // Only beans are spent: another item keeps its pieces.
    if (percent == 0 || !ExtBuffsLogic::inst) return;
    if (!Material::preCheckComsumable(item, n)) return;
    Material::removeMaterial(item, n);
    // The time grows with the amount and the percentage does not: 5 beans give 5 * 900 = 4500
    // seconds at one bean's percentage.
    ExtBuffsLogic::inst->addBuffByTypeOld(5, 21, percent, rt::mul32(n, kMatBeanSeconds));
    matPopDes(5, 21, percent);
    flush();
}

void MaterialLogic::addAds(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    // Tested before paying, so a wrong item costs nothing.
    if (item != CItem::ITEM_ADS_ENERGY) return;
    if (!Material::checkComsumable(item, n)) return;
    int32_t energy = rt::mul32(n, CShop::MAT_ADS_ADD.v());
    BaseAds::addEnergy(energy);
    Pop::pop("活力 +" + matNum(energy));
    flush();
}

void MaterialLogic::changeSoul(const rt::Value& o) {
    const ItemObject* item = getItemObj(o);
    if (item != CItem::ITEM_SOUL_DOWN && item != CItem::ITEM_SOUL_UP) return;
    // The buff system is tested first because checkComsumable already takes the stone.
    if (!ExtBuffsLogic::inst || !Material::checkComsumable(item, 1)) return;
    // The two effects exclude each other: a stone ends the other's effect.
    int32_t on = item == CItem::ITEM_SOUL_DOWN ? 32 : 31;
    int32_t off = item == CItem::ITEM_SOUL_DOWN ? 31 : 32;
    ExtBuffsLogic::inst->removeBuffByType(5, off);
    ExtBuffsLogic::inst->addBuffByTypeOld(5, on, 1, kMatSoulSeconds);
    matPopDes(5, on, 1);
    flush();
}

void MaterialLogic::annoyCb(const rt::Value& o) {
    const ItemObject* item = getItemObj(o);
    if (item != CItem::ITEM_PVP_ANNOY || !ExtBuffsLogic::inst) return;
    if (!Material::checkComsumable(item, 1)) return;
    ExtBuffsLogic::inst->addBuffByTypeOld(5, 33, 1, kMatAnnoySeconds);
    flush();
}

namespace {

// Copies the bag's pets into a new array, so the picker's list does not follow later changes to
// the bag.
rt::Value matBagPets() {
    rt::Value arr = rt::Value::array();
    for (const auto& p : PetsBag::pets.ref()) arr.push(rt::Value(p));
    return arr;
}

}  // namespace

void MaterialLogic::addPetLvlMax(const rt::Value& o) {
    const ItemObject* item = getItemObj(o);
    if (!Material::preCheckComsumable(item, 1) || item != CItem::ITEM_PET_LVL_MAX) return;
    if (!petUpdateLvlMax) {
        Pop::pop(TEXT_NOT_OPEN);
        return;
    }
    Pop::pop("选择一只等级上限没满的宠物");
    auto onPet = rt::Handler::fn([this, item](const rt::Value& v) {
        auto pet = v.native<Pet>();
        // The can may have gone while the list was open.
        if (!pet || !petUpdateLvlMax || !Material::preCheckComsumable(item, 1)) return;
        // A false from the hook ends the use here, before the item is removed.
        if (!petUpdateLvlMax(*pet)) return;
        Material::removeMaterial(item, 1);
        flush();
    });
    if (openPop) openPop(PopIds::PET_SELECT, rt::Value::object({{"cb", onPet}, {"arr", matBagPets()}}));
    flush();
}

// The hook does the rest; no item is checked or spent in this method.
void MaterialLogic::addPetSkillBag(const rt::Value&) {
    if (!petSkillBagPick) {
        Pop::pop(TEXT_NOT_OPEN);
        return;
    }
    petSkillBagPick();
}

void MaterialLogic::clearPetTalentLv(const rt::Value& o) {
    const ItemObject* item = getItemObj(o);
    if (!Material::preCheckComsumable(item, 1) || item != CItem::TOWN_PETTALENT0) return;
    if (!resetTalentLv) {
        Pop::pop(TEXT_NOT_OPEN);
        return;
    }
    auto onPet = rt::Handler::fn([this, item](const rt::Value& v) {
        auto pet = v.native<Pet>();
        if (!pet) return;
        // The player must first rename the pet to BORN, which guards against resetting the wrong
        // one; a pet of age 0 or without talent data is turned away too.
        if (pet->nnickname != "BORN") {
            Pop::pop("请把宠物昵称改为 BORN 以免误操作");
        } else if (pet->age() < 1) {
            Pop::pop("该宠物未转生");
        } else if (!pet->talent) {
            Pop::pop("宠物天赋信息不存在");
        } else {
            // A weak pointer keeps the open alert from holding a pet alive that is gone by the
            // time of the answer.
            std::weak_ptr<Pet> keep = pet;
            GameUi::showAlert("是否确认重置 " + pet->nickname_html + " 天赋(等级,技能,天赋池)?", [this, item, keep] {
                auto p = keep.lock();
                // Payment stands last in the chain, because it spends the item as soon as it is
                // reached.
                if (!p || !resetTalentLv || !Material::checkComsumable(item, 1)) return;
                resetTalentLv(*p);
                flush();
                Pop::pop("宠物天赋重置成功");
            });
        }
    });
    if (openPop)
        openPop(PopIds::PET_SELECT,
                rt::Value::object({{"cb", onPet}, {"title", "选择一只宠物重置天赋等级"}, {"arr", matBagPets()}}));
    flush();
}

void MaterialLogic::addTownExp(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    // An unset townId hook counts as town 0, so it fails the manor test.
    if ((townId ? townId() : 0) != kMatLumberManor) {
        Pop::pop("必须加入伐木庄园才可以使用该道具");
        return;
    }
    if (!addTownExpByItem) {
        Pop::pop(TEXT_NOT_OPEN);
        return;
    }
    if (!Material::preCheckComsumable(item, n)) return;
    Material::removeMaterial(item, n);
    // The hook is called once per piece, so n = 5 means five calls.
    for (int32_t i = 0; i < n; ++i) addTownExpByItem(kMatLumberManor);
    flush();
}

void MaterialLogic::changePlayerBase(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    if (!Material::preCheckComsumable(item, n)) return;
    // Attribute codes: 4 defence, 5 dexterity.
    int32_t from = 0;
    int32_t to = 0;
    // The item sets the direction: the first moves n points from dexterity to defence, the second
    // the other way. Another item returns without change.
    if (item == CItem::ITEM_WASH_DEX_DEF) {
        from = 5;
        to = 4;
    } else if (item == CItem::ITEM_WASH_DEF_DEX) {
        from = 4;
        to = 5;
    } else {
        return;
    }
    auto* plug = PlayerBaseAttrPlug::getInst();
    // changePoint runs before the removal, so when it returns false the items stay.
    if (!plug || !plug->changePoint(from, to, n)) return;
    Pop::pop("你的属性被修改了");
    Material::removeMaterial(item, n);
    flush();
}

// ---- equipment splitting -----------------------------------------------------

int32_t MaterialLogic::splitCount(int32_t skillLvl) {
    // Grows with the cube of the level and drops the fraction: level 1 gives 1, level 2 gives 8 /
    // 3 + 1, cut to 3, level 3 gives 10 and level 11 gives 444.
    double l = skillLvl;
    return rt::toInt32(l * l * l / CCV::INT_3 + 1);
}

// The skill number indexes the product table; a number outside it, or an empty entry, means that
// the piece can't be split.
const ItemObject* MaterialLogic::splitProduct(const Equip& eqp) {
    const auto& products = CDrop::EQP_SKILL_SPLIT();
    int32_t s = eqp.skill();
    if (s < 0 || static_cast<size_t>(s) >= products.size()) return nullptr;
    return products[static_cast<size_t>(s)];
}

std::vector<std::shared_ptr<Equip>> MaterialLogic::splittable() {
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& e : Bag::data.ref()) {
        // The same lock, product and level tests as in dealSplitEquip; the stone price is left
        // out, so a listed piece may still be refused for cost.
        if (e->eqplock() != 0 || !splitProduct(*e)) continue;
        if (e->skill_lvl() < CCV::INT_1 || e->skill_lvl() > kMatSplitMaxLvl) continue;
        out.push_back(e);
    }
    return out;
}

// Splits one piece: c split stones go and c products come, so a level 3 piece costs 10 and yields
// 10. The returns of false all come before a material is touched.
bool MaterialLogic::dealSplitEquip(const ItemObject* item, const std::shared_ptr<Equip>& eqp) {
    if (!eqp) return false;
    const ItemObject* product = splitProduct(*eqp);
    if (!product || eqp->eqplock() != 0) return false;
    int32_t lvl = eqp->skill_lvl();
    if (lvl < CCV::INT_1 || lvl > kMatSplitMaxLvl) return false;
    int32_t c = splitCount(lvl);
    if (!Material::preCheckComsumable(item, c)) return false;
    // The piece leaves the bag before stones are taken; if the bag refuses, nothing has been paid.
    if (!Bag::removeEquip(eqp, true, true)) return false;
    Material::removeMaterial(item, c);
    Material::addMaterial(product, c, false);
    flush();
    return true;
}

void MaterialLogic::splitEquip(const rt::Value& o) {
    const ItemObject* item = getItemObj(o);
    auto list = splittable();
    // Ordered by the level's decimal text, as the list sort compares: 1, 10, 11, 2.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return rt::compareUtf16(rt::numberToString(a->skill_lvl()), rt::numberToString(b->skill_lvl())) < 0;
    });
    rt::Value arr = rt::Value::array();
    for (const auto& e : list) arr.push(rt::Value(e));
    auto onPick = rt::Handler::fn([this, item](const rt::Value& chosen) {
        if (chosen.length() == 0) return;
        dealSplitEquip(item, chosen[0].native<Equip>());
        flush();
    });
    if (openPop) openPop(PopIds::EQP_SELECT, rt::Value::object({{"cb", onPick}, {"arr", arr}}));
}

void MaterialLogic::splitEquipAuto(const rt::Value& o) {
    // The kinds are sent as text and reach the handler as numbers; 1 to 4 are matched with the
    // piece's skill and -1 stands for all.
    rt::Handler cb(this, &MaterialLogic::splitEquipAuto__);
    rt::Value entries = rt::Value::array({matEntry("毒雾精灵", cb, "1"), matEntry("混乱精灵", cb, "2"),
                                          matEntry("昏睡精灵", cb, "3"), matEntry("滋润精灵", cb, "4"),
                                          matEntry("全部", cb, "-1")});
    if (openButtons) openButtons(entries, o);
}

void MaterialLogic::splitEquipAuto__(const rt::Value& o, int32_t kind) {
    const ItemObject* item = getItemObj(o);
    int32_t count = 0;
    // Every matching piece is tried: a refused one (locked, level out of
    // range, too few split stones, each shortage told) is passed over, and a
    // cheaper piece further on may still be split.
    auto& bag = Bag::data.ref();
    size_t index = 0;
    // The size is read on each pass because a split shortens the bag.
    while (index < bag.size()) {
        // The copied pointer keeps the piece alive after the bag has dropped it.
        std::shared_ptr<Equip> piece = bag[index];
        if ((kind == -1 || piece->skill() == kind) && dealSplitEquip(item, piece))
            ++count;  // the next piece moved into this place
        else
            ++index;
    }
    flush();
    Pop::pop("分解了 " + matNum(count) + "件装备");
}

// ---- stone identification and tiers ------------------------------------------

void MaterialLogic::stoneIndenty(const rt::Value& o, int32_t n) {
    stoneIndenty_(getItemObj(o), n, 1);
    flush();
}

void MaterialLogic::stoneIndenty2(const rt::Value& o, int32_t n) {
    stoneIndenty_(getItemObj(o), n, 2);
    flush();
}

// Mode 1 is paid in coins by piece, mode 2 with one ITEM_STONE_IDENTY_1 per piece. The stock test
// comes first, so a player short of pieces pays nothing.
void MaterialLogic::stoneIndenty_(const ItemObject* item, int32_t n, int32_t mode) {
    if (!Material::preCheckComsumable(item, n)) return;
    n = std::min(n, Material::getItemNum(item));
    if (n <= 0) return;
    // Paid first; every piece drawn is used up, also by a draw that yields nothing.
    bool paid = mode == 1 ? Global::consumableGold(rt::toInt32(static_cast<double>(n) * CShop::MAT_IDENTY_PRICE.v()))
                          : Material::checkComsumable(CItem::ITEM_STONE_IDENTY_1, n);
    if (!paid) return;
    // An item other than ITEM_STONE draws from the shell table whatever the mode; for ITEM_STONE
    // the mode picks the table.
    const auto& table = item != CItem::ITEM_STONE ? CDrop::MATERIAL_IDENTYFY_SHELL()
                        : mode == 1               ? CDrop::MATERIAL_IDENTYFY()
                                                  : CDrop::MATERIAL_IDENTYFY2();
    Material::removeMaterial(item, n);
    identyCb_(table, n);
    flush();
}

std::vector<const ItemObject*> MaterialLogic::identyCb_(
    const std::vector<std::pair<double, const ItemObject*>>& table, int32_t n) {
    std::vector<const ItemObject*> out;
    for (int32_t i = 0; i < n; ++i) {
        // A whole number from 0 to 9999, the scale for the table's thresholds.
        double r = std::trunc(rt::random() * 10000);
        const ItemObject* got = DropRand::getRand2Pairs<const ItemObject*>(r, table, nullptr);
        if (got) Material::addMaterial(got, 1, false);
        // Empty draws are kept as null, so the result has one entry per piece.
        out.push_back(got);
    }
    return out;
}

void MaterialLogic::stoneUp(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    auto [i, list] = matLadder(item);
    // An item on neither ladder has index -1 and gets the same message as the top tier.
    if (i < 0 || i == static_cast<int32_t>(list->size()) - 1) {
        Pop::pop("已经达到最高级别");
        return;
    }
    const ItemObject* next = (*list)[static_cast<size_t>(i) + 1];
    // Three pieces make one of the next tier: n = 20 turns 60 into 20 for 20 * 2 = 40 times the
    // identification price. Pieces are checked before coins are taken, so a shortage of them costs
    // no coins.
    if (!Material::preCheckComsumable(item, rt::mul32(3, n))) return;
    if (!Global::consumableGold(rt::toInt32(static_cast<double>(n) * CShop::MAT_IDENTY_PRICE.v() * 2))) return;
    Material::removeMaterial(item, rt::mul32(3, n));
    Material::addMaterial(next, n, false);
    flush();
}

void MaterialLogic::stoneDown(const rt::Value& o, int32_t n) {
    const ItemObject* item = getItemObj(o);
    int32_t i = matIndexOf(CItem::STONES_LIST(), item);
    const std::vector<const ItemObject*>* list = &CItem::STONES_LIST();
    // An item at position 0 of the stone ladder is also looked up among the furs; an index still
    // below 1 has no lower tier.
    if (i < 1) {
        i = matIndexOf(CItem::FURS_LIST(), item);
        list = &CItem::FURS_LIST();
    }
    if (i < 1) {
        Pop::pop("不能执行操作");
        return;
    }
    const ItemObject* lower = (*list)[static_cast<size_t>(i) - 1];
    // Each piece gives two of the tier below at three times the identification price: n = 10 turns
    // 10 into 20. Since rising takes three, going up and down again turns 3 pieces into 2.
    if (!Material::preCheckComsumable(item, n)) return;
    if (!Global::consumableGold(rt::toInt32(static_cast<double>(n) * CShop::MAT_IDENTY_PRICE.v() * 3))) return;
    Material::removeMaterial(item, n);
    Material::addMaterial(lower, rt::mul32(2, n), false);
    flush();
}

}  // namespace tw
