/*
 * Sells random prizes and bag upgrades for gold or materials. Each purchase passes its payment
 * test first and returns without effect if that fails; only then are prizes drawn and handed to
 * the bags. The ordinary draw uses a single roll to choose the kind of prize and, for equipment
 * and soul items, its variant too, while pets make fresh rolls. The small helpers that map a roll
 * to a band, map or species draw nothing themselves, so the same roll gives the same answer.
 */
#include "mod/shop/GoldShop.h"

#include <span>

#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSoul.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"

namespace tw {

namespace {

constexpr int32_t kGoldShopEquipBands[] = {0, 100, 250, 350, 420, 480};
constexpr int32_t kGoldShopPetMaps[] = {0, 400, 650, 850, 950};

// trunc(random x n): one draw of the game's random source.
int32_t goldShopRoll(int32_t n) { return rt::toInt32(rt::random() * n); }

// The skill is made before the bag takes the piece, so the bag receives it finished. A null piece
// gives neither prize nor message.
void goldShopEquipPrize(const std::shared_ptr<Equip>& piece, int32_t skillLevel) {
    if (!piece) return;
    EquipLogic::createSkill(piece.get(), skillLevel);
    Bag::aquireEquip(piece, true, false);
    Pop::pop(std::string(GoldShop::TEXT_EQUIP) + piece->nickname);
}

}  // namespace

int32_t GoldShop::equipBand(int32_t roll) {
    return DropRand::getRand(roll, std::span<const int32_t>(kGoldShopEquipBands));
}

int32_t GoldShop::petMap(int32_t roll) {
    return PET_MAP_FIRST + DropRand::getRand(roll, std::span<const int32_t>(kGoldShopPetMaps));
}

int32_t GoldShop::petSpecies(int32_t mapId, int32_t roll) {
    const CMap::MapObj* map = CMap::getMapObj(mapId);
    if (!map) return PET_SPECIES_NONE;
    // The list holds pairs of upper limit and species, and the first limit above the roll wins, so
    // limits must rise. With {50, 7, 100, 9} a roll of 49 gives 7 and 50 gives 9. An odd last
    // entry is ignored.
    for (size_t i = 0; i + 1 < map->mst.size(); i += 2)
        if (map->mst[i] > roll) return map->mst[i + 1];
    return PET_SPECIES_NONE;
}

void GoldShop::soulItems(int32_t type, int32_t n) {
    const ItemObject* item = CSoul::getSoulItemIdByType(type);
    if (!item) return;
    Pop::pop(CItem::getName(item) + "x" + std::to_string(n));
    Material::addMaterial(item, n, true);
}

void GoldShop::rand() {
    if (!Global::consumableGold(CShop::SHOP_GAMBO.v())) return;
    const int32_t c = goldShopRoll(1000);
    // Every paid draw gives this item on top of the prize.
    Material::addMaterial(CItem::ITEM_GAMBLE, 1, true);
    if (c < ROLL_EQUIP_END) {
        randEquip(c);
    } else if (c < ROLL_SOUL_END) {
        // The remainder picks one of four types: c % 4 = 2 gives type 3.
        soulItems(c % 4 + 1, 2);
    } else if (c < ROLL_STONE_END) {
        Pop::pop(CItem::getName(CItem::ITEM_STONE_IDENTY_1) + "x3");
        Material::addMaterial(CItem::ITEM_STONE_IDENTY_1, 3, true);
    } else {
        randPet(c);
    }
}

void GoldShop::randEquip(int32_t roll) {
    const int32_t band = equipBand(roll);
    // A one-in-four chance for every band; band 1 overrides it and always gets 3.
    int32_t extra = rt::random() < 0.25 ? 3 : 0;
    int32_t grade = 3;
    int32_t quality = 1;
    switch (band) {
        case 0: grade = 3; quality = 1 + goldShopRoll(3); break;
        case 1: grade = 4; quality = 1 + goldShopRoll(3); extra = 3; break;
        case 2: grade = 4; quality = 2 + goldShopRoll(3); break;
        case 3: grade = 5; quality = 1 + goldShopRoll(4); break;
        case 4: grade = 6; quality = 1 + goldShopRoll(2); break;
        default: grade = 7; quality = 1 + goldShopRoll(2); break;
    }
    // Applied after the bands, so it lifts whichever grade was chosen, the top one from 7 to 8.
    if (TowerAdvanture::cur_level() > TOWER_GRADE_FLOOR) grade += 1;
    auto piece = EquipLogic::creatEqp(grade, quality, 4, extra);
    goldShopEquipPrize(piece, 1 + goldShopRoll(5));
}

// The caller's roll is ignored: it is already limited to the pet range and would skew the choice
// of map.
void GoldShop::randPet(int32_t) {
    const int32_t map = petMap(goldShopRoll(1000));
    const int32_t species = petSpecies(map, goldShopRoll(100));
    const int32_t quality =
        DropRand::getRand(goldShopRoll(1050), std::span<const int32_t>(CDrop::DROP_PET_COLOR_GAMBLE));
    auto pet = std::make_shared<Pet>(species, quality);
    pet->init();
    pet->initGrowth();
    PetSkillCenter::createOneSkill(pet.get(), goldShopRoll(3));
    PetsBag::addPet(pet, true, false);
    Pop::pop(std::string(TEXT_PET) + pet->nickname);
}

void GoldShop::rand200w() {
    // Tested before the payment, so a player without this unlock is not charged.
    if (!(Global::solid_global && Global::solid_global->gshop_u1.v() > 0)) return;
    if (!Global::consumableGold(CShop::SHOP_GAMBO.v() * BIG_DRAW_TIMES)) return;
    const int32_t a = goldShopRoll(1000);
    Material::addMaterial(CItem::ITEM_GAMBLE2, 1, true);
    if (a < BIG_ROLL_SOUL_END) {
        soulItems(a % 4 + 1, 100);
    } else if (a < BIG_ROLL_STONE_END) {
        Pop::pop(CItem::getName(CItem::SRS_STONE0) + "x200");
        Material::addMaterial(CItem::SRS_STONE0, 200, true);
    } else {
        // Remainder 0 gives the third argument 3, the other three give 1; the skill level is 5 to
        // 9.
        auto piece = EquipLogic::creatEqpType(9, 4, a % 4 == 0 ? 3 : 1, 0, nullptr);
        goldShopEquipPrize(piece, 5 + goldShopRoll(5));
    }
}

void GoldShop::quickFight() {
    // Time still running refuses the purchase before a use is spent, so this way never stacks
    // quick-fight time.
    if (AdvanturePlus::time() > 0) return;
    auto gold = Global::core_gold.ref();
    if (!gold) return;
    if (gold->doubleFightTimes() < 1) {
        Pop::pop(CoreGold::TEXT_NO_TIMES);
        return;
    }
    gold->costDoubleFight();
    AdvanturePlus::add(CShop::ShopAdvPlus.v());
    Pop::pop(TEXT_QUICK);
}

void GoldShop::buyEqpBagZ() {
    if (!Material::checkComsumable(CItem::ITEM_BAG_NUM, CShop::zbag_price())) return;
    Pop::pop(TEXT_BAG_UP);
    PlayerSet::BAG_ZLVL(PlayerSet::BAG_ZLVL() + 1);
    // Runs after the new level is stored, so a screen that redraws here reads the enlarged bag.
    if (ui_cb) ui_cb();
}

void GoldShop::buyPetBagZ() {
    // Paid with the same item as the equipment bag, but with its own price and level.
    if (!Material::checkComsumable(CItem::ITEM_BAG_NUM, CShop::zpet_bag_price())) return;
    Pop::pop(TEXT_PET_BAG_UP);
    PlayerSet::PET_BAG_ZLVL(PlayerSet::PET_BAG_ZLVL() + 1);
    if (ui_cb) ui_cb();
}

}  // namespace tw
