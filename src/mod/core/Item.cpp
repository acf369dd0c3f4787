/*
 * Turns a reward row (a kind, an argument and a value) into items, pets, equipment, coins or
 * experience for the open save. addItem refuses negative amounts, bounds large ones and picks the
 * getter for the kind; the getter grants the reward and returns the text to show, or an empty
 * string when it could not. The meaning of argument and value depends on the kind, which
 * readsArgument, readsValue and argumentIsAmount describe and which must stay in step with
 * addItem's branches. Pet getters build the pet completely before PetsBag receives it. force_add
 * is shared state that holds the caller's flag while one addItem call runs.
 */
#include "mod/core/Item.h"

#include <algorithm>
#include <span>

#include "mod/base/ItemObject.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/ArrayUtl.h"
#include "utl/CAttrHelp.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

std::string itemCount(const std::string& head, int32_t n) { return head + "x" + rt::numberToString(n); }

// A new pet of the species with its start values and growth; null without a
// pet row for the species.
std::shared_ptr<Pet> itemNewPet(int32_t species, int32_t color) {
    // Callers have already found a pet row for the species, and they adjust growth or level only
    // after these calls have set the start values.
    auto pet = std::make_shared<Pet>(species, color);
    pet->init();
    pet->initGrowth();
    return pet;
}

// The species row a pet reward names. Ids from 10001 stand for the species
// 10000 below (with extra skill levels); their rows are the named variants
// of the species table, not pet rows.
const CMstObj* itemRewardRow(int32_t species) {
    // A pet row wins. The variant table is tried only from 10001 up, so an unknown id below that
    // gives null and the reward is refused.
    const CMstObj* row = CMst::getPetCfg(species);
    if (!row && species >= 10001) row = CMst::getMstCfg(species);
    return row;
}

std::string itemSpeciesName(const CMstObj* row) { return row && row->nickname ? *row->nickname : std::string(); }

// k distinct attributes of hp/atk/def/dex (drawn in the order 3, 4, 5, 1),
// raised to 5 colour steps.
void itemRaiseDrawn(Pet& pet, int32_t k) {
    static const std::vector<int32_t> ids = {3, 4, 5, 1};
    // The drawn ids are attribute numbers, not positions, so each is translated to its name before
    // the raise. An id without a name is skipped.
    auto drawn = ArrayUtl::getRandIdxs(&ids, k);
    if (!drawn) return;
    for (int32_t id : *drawn)
        if (auto name = CAttrHelp::trans_attr_from_int(id)) Item::raiseGrowth(pet, name->c_str(), 5);
}

void itemRaiseAll(Pet& pet, int32_t n) {
    for (const char* a : {"atk", "def", "dex", "hp"}) Item::raiseGrowth(pet, a, n);
}

}  // namespace

// Gives null both for a plain number and for a held object of another type; getItem then grants
// nothing.
const ItemObject* RewardArg::item() const { return dynamic_cast<const ItemObject*>(_obj); }

// A held object takes precedence over the plain number.
int32_t RewardArg::toInt() const { return _obj ? _obj->v() : _num; }

// Lifts one growth value to a floor of the species' base plus n colour steps and never lowers it.
// With base 20, a step of 2 and n = 5 the floor is 30: a growth of 28 becomes 30, while 31 stays.
// Repeated raises therefore don't add up; the highest floor wins.
void Item::raiseGrowth(Pet& pet, const char* name, int32_t n) {
    const CMstObj* row = CMst::getPetCfg(pet.mid());
    BaseAttr* growth = pet.growth();
    if (!row || !growth) return;
    double base = 0;
    std::string a = name;
    if (a == "hp") base = row->hp();
    if (a == "atk") base = row->atk();
    if (a == "def") base = row->def();
    if (a == "dex") base = row->dex();
    double target = base + static_cast<double>(n) * CMst::petColorGap(a);
    if (growth->getProperty(a).toNumber() < target) growth->setProperty(a, rt::Value(target));
}

std::string Item::addItem(RewardKind kind, RewardArg argument, int32_t value, bool force) {
    // Rows also come from outside (gift codes, the server's shop): a negative
    // amount is refused and a huge one bounded.
    if ((value < 0 && readsValue(kind, argument.toInt())) || (argumentIsAmount(kind) && argument.toInt() < 0)) {
        giftnull(kind.isObject() ? kind.object()->v() : kind.code(), argument.toInt(), value);
        return {};
    }
    value = std::min(value, MAX_AMOUNT);
    // Set before the branches because itemGrantPiece reads it deep inside the equipment getters,
    // and cleared again at the end so that a later direct call doesn't inherit it. A new early
    // return between the two would leave it set.
    force_add = force;
    // Only the upper side is bounded here. Item kinds that need the object use argument.item()
    // instead of this number.
    const int32_t arg = std::min(argument.toInt(), MAX_AMOUNT);
    std::string result;
    // Kinds are compared either by holder object or by integer code, depending on how CItem
    // declares them, so a new branch must build its RewardKind from the same constant as the rows
    // do.
    if (kind == RewardKind(CItem::TYPE_ITEM_NORMAL)) {
        result = getItem(argument.item(), value);
        if (!result.empty()) result += "x " + rt::numberToString(value);
    } else if (kind == RewardKind(CItem::TYPE_ITEM_SERVER)) {
        result = getItemServer(arg, value);
        if (!result.empty()) result += "x " + rt::numberToString(value);
    } else if (kind == RewardKind(CItem::TYPE_PET)) {
        result = getPet(arg, value);
    } else if (kind == RewardKind(CItem::TYPE_PET_LV)) {
        result = getPetLv(arg, value);
    } else if (kind == RewardKind(CItem::TYPE_SUPER_PET)) {
        // For this kind the value is the number of attributes drawn for the higher raise, not a
        // colour; the 3 is the floor in colour steps for all four.
        result = getSuperPet(arg, value, 3);
    } else if (kind == RewardKind(CItem::TYPE_PET_RIDER)) {
        // The three rider kinds differ only in skill level and in how many attributes are drawn: 3
        // and 0, 6 and 1, 9 and 2. The value names the skill.
        result = getRider(3, 0, arg, value);
    } else if (kind == RewardKind(CItem::TYPE_PET_RIDER2)) {
        result = getRider(6, 1, arg, value);
    } else if (kind == RewardKind(CItem::TYPE_PET_RIDER3)) {
        result = getRider(9, 2, arg, value);
    } else if (kind == RewardKind(CItem::TYPE_PET_RAND)) {
        // Both random kinds draw the colour from the same table and differ in the range of the
        // roll: 0 to 849 here, 810 to 1024 for the high kind.
        getPet(arg, DropRand::getRand(rt::toInt32(rt::random() * 850), std::span<const int32_t>(CDrop::DROP_PET_COLOR)));
    } else if (kind == RewardKind(CItem::TYPE_PET_RAND_HIGH)) {
        getPet(arg, DropRand::getRand(rt::toInt32(rt::random() * 215 + 810),
                                      std::span<const int32_t>(CDrop::DROP_PET_COLOR)));
    } else if (kind == RewardKind(CItem::TYPE_PET_SINGLE_TYPE)) {
        getSingleSuperPet(arg, value);
    } else if (kind == RewardKind(CItem::TYPE_EQUIP)) {
        result = getEquip(arg, value, 0);
    } else if (kind == RewardKind(CItem::TYPE_GOLD)) {
        result = itemCount(getGold(arg, value), value);
    } else if (kind == RewardKind(CItem::TYPE_EXP)) {
        result = itemCount(getExp(arg, value), value);
    } else if (kind == RewardKind(CItem::TYPE_PETEXP)) {
        result = itemCount(getPetExp(arg, value), value);
    } else if (kind == RewardKind(CItem::TYPE_EQUIP_HAND)) {
        result = getEquipHand(arg, value);
    } else if (kind == RewardKind(CItem::TYPE_EQUIP_SAME5)) {
        result = getEquip(arg, value, CCV::INT_5);
    } else if (kind == RewardKind(CItem::TYPE_EQUIP_SAME3)) {
        result = getEquip(arg, value, CCV::INT_3);
    } else if (kind == RewardKind(CItem::TYPE2_QUICK_FIGHT) || kind == RewardKind(CItem::TYPE2_QUICK_FIGHT_LOCAL)) {
        // Task prizes name quick-fight uses by the local kind; gift rows of
        // it are handled before they reach here.
        ExtGlobal::ex_quick_fight(raiseBounded(ExtGlobal::ex_quick_fight(), value));
        result = std::string(TEXT_QUICK_FIGHT) + rt::numberToString(value);
    } else if (kind == RewardKind(CItem::TYPE_PET_SINGLE)) {
        result = getSingleMaxPet(arg, value);
    }
    if (result.empty()) giftnull(kind.isObject() ? kind.object()->v() : kind.code(), arg, value);
    force_add = false;
    return result;
}

void Item::giftnull(int32_t, int32_t, int32_t) {}

namespace {

// The kinds addItem grants (the holders and the codes of its branches).
bool itemGrants(RewardKind kind) {
    // A kind added to addItem must be added here as well. Otherwise readsValue answers false for
    // it and addItem's test lets a negative value through.
    for (const IValue* holder : {CItem::TYPE_ITEM_NORMAL, CItem::TYPE_ITEM_SERVER, CItem::TYPE_GOLD, CItem::TYPE_EXP,
                                 CItem::TYPE2_QUICK_FIGHT, CItem::TYPE2_QUICK_FIGHT_LOCAL})
        if (kind == RewardKind(holder)) return true;
    for (int32_t code : {CItem::TYPE_PET, CItem::TYPE_PET_LV, CItem::TYPE_SUPER_PET, CItem::TYPE_PET_RIDER,
                         CItem::TYPE_PET_RIDER2, CItem::TYPE_PET_RIDER3, CItem::TYPE_PET_RAND, CItem::TYPE_PET_RAND_HIGH,
                         CItem::TYPE_PET_SINGLE_TYPE, CItem::TYPE_EQUIP, CItem::TYPE_PETEXP, CItem::TYPE_EQUIP_HAND,
                         CItem::TYPE_EQUIP_SAME5, CItem::TYPE_EQUIP_SAME3, CItem::TYPE_PET_SINGLE})
        if (kind == RewardKind(code)) return true;
    return false;
}

}  // namespace

bool Item::readsArgument(RewardKind kind) {
    if (!itemGrants(kind)) return false;
    // Experience and quick-fight rewards take their amount from the value alone, so their argument
    // may hold anything. Pet experience belongs with them but is an integer code, hence the
    // separate comparison below.
    for (const IValue* holder : {CItem::TYPE_EXP, CItem::TYPE2_QUICK_FIGHT, CItem::TYPE2_QUICK_FIGHT_LOCAL})
        if (kind == RewardKind(holder)) return false;
    return kind != RewardKind(CItem::TYPE_PETEXP);
}

bool Item::readsValue(RewardKind kind, int32_t argument) {
    if (!itemGrants(kind)) return false;
    // A random pet draws its quality.
    if (kind == RewardKind(CItem::TYPE_PET_RAND) || kind == RewardKind(CItem::TYPE_PET_RAND_HIGH)) return false;
    // Mirrors getGold, which falls back to the value only when the argument is 0.
    if (kind == RewardKind(CItem::TYPE_GOLD)) return argument == 0;
    return true;
}

bool Item::argumentIsAmount(RewardKind kind) { return kind == RewardKind(CItem::TYPE_GOLD); }

// Adds without int32 overflow, stopping at MAX_AMOUNT. A current value already above that limit is
// returned unchanged, not cut down, and a very negative sum stops at the int32 minimum.
int32_t Item::raiseBounded(int32_t current, int32_t amount) {
    const double sum = static_cast<double>(current) + amount;
    if (sum > MAX_AMOUNT) return std::max(current, MAX_AMOUNT);
    return rt::toInt32(std::max(sum, -2147483648.0));
}

std::string Item::getItem(const ItemObject* item, int32_t n) {
    if (!item) return {};
    // Shell coins are kept by the bank, not as a material, so they have to be split off before
    // Material is called.
    if (item == CItem::ITAG_SHELL)
        ShellBank::getInst()->addGold(n);
    else
        Material::addMaterial(item, n, false);
    return CItem::getName(item);
}

std::string Item::getItemServer(int32_t id, int32_t n) {
    // Takes the first item whose cid matches; items without a cid are passed over. An unknown id
    // grants nothing and returns an empty string.
    for (const ItemObject* item : CItem::ITEMS()) {
        if (item->cid() && item->cid()->v() == id) {
            Material::addMaterial(item, n, false);
            return CItem::getName(item);
        }
    }
    return {};
}

// Grants a pet of the given colour with one created skill. Species 10005, for example, takes its
// name from the variant row, draws an extra of 1 to 3 for the skill and then becomes pet species
// 5, which needs a pet row of its own. The returned name is still the variant's, because row was
// looked up before the subtraction.
std::string Item::getPet(int32_t species, int32_t color) {
    const CMstObj* row = itemRewardRow(species);
    if (!row) return {};
    int32_t extra = 0;
    if (species >= 10001) {
        extra = rt::toInt32(rt::random() * 3 + 1);
        species -= 10000;
        if (!CMst::getPetCfg(species)) return {};
    }
    // Colours above 5 fall back to 1, not to 5.
    if (color > CCV::INT_5) color = 1;
    auto pet = itemNewPet(species, color);
    PetSkillCenter::createOneSkill(pet.get(), extra);
    PetsBag::addPet(pet, true, true);
    PetOp::autoRenamePetByGrowth(pet.get());
    return itemSpeciesName(row);
}

// Here the second number is a level: the pet has colour 1, and no skill is created or growth
// raised. The level is set and the pet recalculated before it enters the bag.
std::string Item::getPetLv(int32_t species, int32_t lvl) {
    const CMstObj* row = itemRewardRow(species);
    if (!row) return {};
    if (species > 10000) species -= 10000;
    if (!CMst::getPetCfg(species)) return {};
    auto pet = itemNewPet(species, 1);
    pet->lvl(lvl);
    pet->recalculateAll();
    PetsBag::addPet(pet, true, true);
    return itemSpeciesName(row);
}

// Raises all four growths by n steps, then k drawn ones to 5 steps. As each raise is only a floor,
// a drawn attribute ends at the 5-step floor, not at n + 5 steps.
std::string Item::getSuperPet(int32_t species, int32_t k, int32_t n) {
    const CMstObj* row = CMst::getPetCfg(species);
    if (!row) return {};
    auto pet = itemNewPet(species, 5);
    itemRaiseAll(*pet, n);
    itemRaiseDrawn(*pet, k);
    for (int i = 0; i < 3; ++i) PetSkillCenter::createOneSkill(pet.get(), 4);
    PetSkillCenter::changeEquipedSkill(pet.get(), rt::Value());
    PetsBag::addPet(pet, true, true);
    PetOp::autoRenamePetByGrowth(pet.get());
    return itemSpeciesName(row);
}

// Raises one chosen growth to 5 steps on a colour 5 pet. index selects it by position in names, so
// 0 is hp and 3 is dex; anything outside 0 to 3, such as 7, means atk.
std::string Item::getSingleSuperPet(int32_t species, int32_t index) {
    const CMstObj* row = CMst::getPetCfg(species);
    if (!row) return {};
    auto pet = itemNewPet(species, 5);
    if (index > 3 || index < 0) index = 1;
    static constexpr const char* names[] = {"hp", "atk", "def", "dex"};
    raiseGrowth(*pet, names[index], 5);
    PetSkillCenter::changeEquipedSkill(pet.get(), rt::Value());
    PetsBag::addPet(pet, true, true);
    return itemSpeciesName(row);
}

// Like getSingleSuperPet, but the attribute is drawn at random and the colour also sets the number
// of steps: colour 3 gives a colour 3 pet with one growth raised by at least 3 steps from the
// base. Colours outside 1 to 5 count as 1.
std::string Item::getSingleMaxPet(int32_t species, int32_t color) {
    const CMstObj* row = CMst::getPetCfg(species);
    if (!row) return {};
    if (color < 1 || color > 5) color = 1;
    auto pet = itemNewPet(species, color);
    static constexpr const char* names[] = {"atk", "def", "dex", "hp"};
    raiseGrowth(*pet, names[rt::toInt32(rt::random() * 4)], color);
    PetSkillCenter::changeEquipedSkill(pet.get(), rt::Value());
    PetsBag::addPet(pet, true, true);
    return itemSpeciesName(row);
}

// Mind the parameter order: the skill level and the number of drawn attributes come first, then
// the species and the skill. The pet has colour 5, with all growths at 3 steps or more and k of
// them at 5.
std::string Item::getRider(int32_t skillLvl, int32_t k, int32_t species, int32_t skillArg) {
    const CMstObj* row = CMst::getPetCfg(species);
    if (!row) return {};
    auto pet = itemNewPet(species, 5);
    itemRaiseAll(*pet, 3);
    itemRaiseDrawn(*pet, k);
    PetSkillCenter::appendSkillToPet(pet.get(), skillArg, skillLvl);
    PetSkillCenter::appendSkillToPet(pet.get(), skillArg, skillLvl);
    PetSkillCenter::changeEquipedSkill(pet.get(), rt::Value());
    PetsBag::addPet(pet, true, true);
    PetOp::autoRenamePetByGrowth(pet.get());
    return itemSpeciesName(row);
}

namespace {

// Equipment rewards are capped at level 13 and colour 4 (a colour above 5).
void itemCapEquip(int32_t& lvl, int32_t& color) {
    if (lvl > 13) lvl = 13;
    // Colour 5 itself passes, while 6 becomes 4. Low values are not corrected here.
    if (color > 5) color = 4;
}

// The piece with its skill, into the bag (with the caller's force flag).
std::string itemGrantPiece(const std::shared_ptr<Equip>& piece, double skillRoll) {
    if (!piece) return {};
    // The roll is cut to a whole number: 0 to 9 from getEquip, 1 to 5 from getEquipHand. The skill
    // is made before the piece goes into the bag.
    EquipLogic::createSkill(piece.get(), rt::toInt32(skillRoll));
    Bag::aquireEquip(piece, true, Item::force_add);
    return piece->nickname;
}

}  // namespace

// same is handed on to creatEqp; addItem passes 0 for plain equipment and 5 or 3 for its two SAME
// kinds. If no piece is made, no skill is rolled and the text is empty.
std::string Item::getEquip(int32_t lvl, int32_t color, int32_t same) {
    itemCapEquip(lvl, color);
    auto piece = EquipLogic::creatEqp(lvl, color, CCV::INT_8, same);
    return piece ? itemGrantPiece(piece, rt::random() * 10) : std::string();
}

std::string Item::getEquipHand(int32_t lvl, int32_t color) {
    itemCapEquip(lvl, color);
    auto piece = EquipLogic::creatEqpType(lvl, color, 1, CCV::INT_0, nullptr);
    return piece ? itemGrantPiece(piece, rt::random() * 5 + 1) : std::string();
}

// An amount of 200 adds 200 whatever the fallback is; an amount of 0 with a fallback of 300 adds
// 300. The sum is made in double so that it can't wrap before the setter compares it with the cap.
std::string Item::getGold(int32_t amount, int32_t fallback) {
    Global::gold(static_cast<double>(Global::gold()) + (amount != 0 ? amount : fallback));
    return TEXT_GOLD;
}

// Grants experience level by level, with f_die cleared on the player, the ridden pet and the
// fighting pets meanwhile. The flags are put back only after the last grant. Without a loaded
// player it grants nothing but still returns the text.
std::string Item::getExp(int32_t, int32_t amount) {
    auto player = Global::player.ref();
    if (!player) return TEXT_EXP;
    std::vector<std::pair<BaseRole*, bool>> saved;
    for (BaseRole* r : std::initializer_list<BaseRole*>{player.get(), player->ride_pet.get(),
                                                        player->_fighting_pet.get(), player->_fighting_pet2.get(),
                                                        player->_fighting_pet3.get()}) {
        if (!r) continue;
        saved.emplace_back(r, r->f_die);
        r->f_die = false;
    }
    // exp() is what is missing to the next level. If 250 is granted with 100 missing, 100 is given
    // and 150 remain; if the next level needs 120, 30 remain, which are too few for the one after
    // and go to the final grant. An amount equal to exp() also goes there.
    while (amount > player->exp() && player->lvl() < CCV::INT_140) {
        int32_t e = player->exp();
        // Nothing left to the next level: the rest is granted in one go below.
        if (e <= 0) break;
        player->aquireExp(e, player->lvl());
        amount -= e;
    }
    if (amount > 0) player->aquireExp(amount, player->lvl());
    for (auto& [r, flag] : saved) r->f_die = flag;
    return TEXT_EXP;
}

// Each pet present gets the full amount, not a share of it, and its f_die flag is restored before
// the next pet's turn.
std::string Item::getPetExp(int32_t, int32_t amount) {
    auto player = Global::player.ref();
    if (!player) return TEXT_EXP;
    for (Pet* pet : {player->ride_pet.get(), player->_fighting_pet.get(), player->_fighting_pet2.get(),
                     player->_fighting_pet3.get()}) {
        if (!pet) continue;
        bool die = pet->f_die;
        pet->f_die = false;
        double remaining = amount;
        // Each level costs more than its experience: with the constants at 100 and 5, a pet
        // missing 195 out of 1000 keeps 95% of 1000 - 195 - 5, which is 760. The grant of exp() +
        // 1 just passes the level, and the loop ends at max_lvl().
        while (pet->exp() < remaining && pet->lvl() < pet->max_lvl()) {
            remaining = rt::toInt32(static_cast<double>(CCV::INT_100 - CCV::INT_5) / CCV::INT_100 *
                                    (remaining - pet->exp() - CCV::INT_5));
            pet->aquireExp(rt::add32(pet->exp(), 1), 1.0);
        }
        // The reduction can go below zero: 103 left with 100 missing gives 95% of -2, so this test
        // keeps a negative grant away from aquireExp.
        if (remaining > 0) pet->aquireExp(rt::toInt32(remaining), 1.0);
        pet->f_die = die;
    }
    return TEXT_EXP;
}

}  // namespace tw
