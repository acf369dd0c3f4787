// One manor's record as the manor table builds it: name, joining token,
// rebirths needed, the species its automatic task consumes, and its goods:
// shop goods (an item, or a stone blueprint) and pet training. Entry ids are
// fixed by list position (start id + position) and key the purchase
// counters, so the lists' order is part of the saved format.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "iterface/ITownShop.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CMstObj;
class ItemObject;

// The parts both kinds of shop goods share.
class VTownShopBase : public ITownShop {
public:
    VTownShopBase(int32_t dayMaxCount, bool daily, int32_t reqLvl, const ItemObject* priceType1, int32_t price1,
                  const ItemObject* priceType2, int32_t price2)
        : _dayMaxCount(dayMaxCount), _priceType1(priceType1), _price1(price1), _priceType2(priceType2),
          _price2(price2), _reqLvl(reqLvl), _daily(daily) {}

    int32_t id() const override { return _id.v(); }
    void id(int32_t v) { _id = ValueHelpConst(v); }
    int32_t dayMaxCount() const override { return _dayMaxCount.v(); }
    // A daily reputation price grows by a quarter of the base per purchase today.
    int32_t price1() const override { return price(_priceType1, _price1.v()); }
    const ItemObject* priceType1() const override { return _priceType1; }
    int32_t price2() const override { return price(_priceType2, _price2.v()); }
    const ItemObject* priceType2() const override { return _priceType2; }
    int32_t reqLvl() const override { return _reqLvl.v(); }
    // Purchases counted: today's for a daily good, all-time otherwise.
    int32_t dayCount() const override;
    bool daily() const override { return _daily; }

private:
    int32_t price(const ItemObject* type, int32_t base) const;

    ValueHelpConst _id{0};
    ValueHelpConst _dayMaxCount;
    const ItemObject* _priceType1;
    ValueHelpConst _price1;
    const ItemObject* _priceType2;
    ValueHelpConst _price2;
    ValueHelpConst _reqLvl;
    bool _daily;
};

class VTownShopItem : public VTownShopBase {
public:
    VTownShopItem(const ItemObject* item, int32_t count, int32_t dayMaxCount, bool daily, int32_t reqLvl,
                  const ItemObject* priceType1, int32_t price1, const ItemObject* priceType2, int32_t price2)
        : VTownShopBase(dayMaxCount, daily, reqLvl, priceType1, price1, priceType2, price2), _item(item),
          _count(count) {}
    const ItemObject* item() const { return _item; }
    int32_t count() const { return _count.v(); }

private:
    const ItemObject* _item;
    ValueHelpConst _count;
};

class VTownShopEgg : public VTownShopBase {
public:
    VTownShopEgg(int32_t eggMid, int32_t eggExp, int32_t dayMaxCount, bool daily, int32_t reqLvl,
                 const ItemObject* priceType1, int32_t price1, const ItemObject* priceType2, int32_t price2)
        : VTownShopBase(dayMaxCount, daily, reqLvl, priceType1, price1, priceType2, price2), _egg_mid(eggMid),
          _egg_exp(eggExp) {}
    int32_t eggMid() const { return _egg_mid.v(); }
    int32_t eggExp() const { return _egg_exp.v(); }

private:
    ValueHelpConst _egg_mid;
    ValueHelpConst _egg_exp;
};

class VTownShopPet {
public:
    VTownShopPet(int32_t reqLvl, int32_t type, int32_t skill, int32_t skillLvl, const ItemObject* priceType,
                 int32_t price, int32_t reqSkill1, int32_t reqSkill1Lv, int32_t reqSkill2, int32_t reqSkill2Lv)
        : _type(type), _skill(skill), _skillLvl(skillLvl), _item(priceType), _price(price), _reqLvl(reqLvl),
          _reqSkill1(reqSkill1), _reqSkill2(reqSkill2), _reqSkill1Lv(reqSkill1Lv), _reqSkill2Lv(reqSkill2Lv) {}
    int32_t id() const { return _id.v(); }
    void id(int32_t v) { _id = ValueHelpConst(v); }
    int32_t type() const { return _type.v(); }
    int32_t skill() const { return _skill.v(); }
    int32_t skillLvl() const { return _skillLvl.v(); }
    int32_t reqLvl() const { return _reqLvl.v(); }
    int32_t reqSkill1() const { return _reqSkill1.v(); }
    int32_t reqSkill2() const { return _reqSkill2.v(); }
    int32_t reqSkill1Lv() const { return _reqSkill1Lv.v(); }
    int32_t reqSkill2Lv() const { return _reqSkill2Lv.v(); }
    const ItemObject* priceType() const { return _item; }
    int32_t price() const { return _price.v(); }

private:
    ValueHelpConst _id{0};
    ValueHelpConst _type, _skill, _skillLvl;
    const ItemObject* _item;
    ValueHelpConst _price, _reqLvl, _reqSkill1, _reqSkill2, _reqSkill1Lv, _reqSkill2Lv;
};

class VTown {
public:
    explicit VTown(int32_t tid) : tid(tid) {}

    // Gives the entry at position i the id startId + i and keeps the lists
    // ordered by manor level (shop goods then by id), as the screens show them.
    void initPetShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopPet>> entries);
    void initItemShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopBase>> entries);

    ValueHelpConst tid;
    std::string nickname;
    const ItemObject* ticket = nullptr;
    ValueHelpConst req_age{0};
    const CMstObj* taskpet_midO = nullptr;
    std::vector<std::shared_ptr<VTownShopBase>> item_shop;
    std::vector<std::shared_ptr<VTownShopPet>> pet_shop;
    int32_t type = 0;
};

}  // namespace tw
