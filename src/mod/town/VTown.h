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
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CMstObj;
class ItemObject;

// The parts both kinds of shop goods share.
class VTownShopBase : public ITownShop, public rt::NativeObject {
public:
    VTownShopBase(int32_t dayMaxCount, bool daily, int32_t reqLvl, const ItemObject* priceType1, int32_t price1,
                  const ItemObject* priceType2, int32_t price2)
        : _dayMaxCount(dayMaxCount), _priceType1(priceType1), _price1(price1), _priceType2(priceType2),
          _price2(price2), _reqLvl(reqLvl), _daily(daily) {}

    // Shop ids key the purchase counters of the save: only 11050 to 13000
    // are theirs. Another id is refused with a message (false) and the
    // good keeps no id.
    static constexpr int32_t ID_MIN = 11050;
    static constexpr int32_t ID_MAX = 13000;
    static constexpr const char* TEXT_BAD_ID = "庄园商品编号错误";
    int32_t id() const override { return _id.v(); }
    bool id(int32_t v);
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

class VTownShopPet : public rt::NativeObject {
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

// Besides the table's fixed data the record holds the player's progress in
// the manor: level and automatic-task levels (per manor, table
// XGameDbTown), and reputation, level progress, the running task, the
// running pet training and the daily bonus stamp (per membership, single
// values of the save).
class VTown : public rt::NativeObject {
public:
    static constexpr const char* TEXT_NO_ID = "庄园数据错误";
    static constexpr const char* TEXT_REPUT_SHORT = "声望不足";
    static constexpr const char* TEXT_MAX_LVL = "已满级";

    explicit VTown(int32_t tid) : tid(tid) {}
    std::string className() const override { return "VTown"; }

    // Gives the entry at position i the id startId + i and keeps the lists
    // ordered by manor level (shop goods then by id), as the screens show them.
    void initPetShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopPet>> entries);
    void initItemShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopBase>> entries);

    int32_t reput() const { return _reput.v(); }
    // Reputation still missing for the next level (negative when overpaid).
    int32_t lvl_exp() const;
    int32_t lvl() const { return _lvl.v(); }
    int32_t task_lvl() const { return _task_lvl_tag.v(); }
    bool loaded() const { return _loaded; }

    // Loads the progress once. A record without a manor id is refused with
    // a message (false) and loads nothing.
    bool initFromDb();
    // Credits the automatic tasks' reputation of the local days passed (at
    // most three); the first call ever only stamps today.
    void checkBonusAutoExp();
    int32_t getAutoTaskExp() const;
    void upgradeAutoLevel(int32_t n);
    int32_t getAutoTaskLvl(int32_t n) const;
    // What the running task pays if ended now (0 before its minimum time).
    int32_t getTaskPrise() const;
    void addExp();
    void addExpFromItem();
    void levelupTown();
    // Tests (and with pay, pays) a reputation price; toasts when short.
    bool checkCostExp(int32_t cost, bool pay);

    // Membership values written by the services (saved at once).
    void setTask(int32_t id, int32_t time);
    void setTraining(int32_t id, int32_t petId, int32_t timeSec);

    ValueHelpConst tid;
    std::string nickname;
    const ItemObject* ticket = nullptr;
    ValueHelpConst req_age{0};
    const CMstObj* taskpet_midO = nullptr;
    std::vector<std::shared_ptr<VTownShopBase>> item_shop;
    std::vector<std::shared_ptr<VTownShopPet>> pet_shop;
    int32_t type = 0;

    ValueHelp taskid{0};
    ValueHelp tasktime{0};
    ValueHelp training_pet_id{0};
    ValueHelp training_pet_time_sec{0};
    ValueHelp training_id{0};

    // How the load reads a manor row and the running task. A level the game
    // never gives (it gives 1 to 9) reads as 1, the level of a manor never
    // levelled; an automatic level above the top reads as 0 for its task,
    // and bits past the nine tasks as nothing; a task id of no task reads as
    // no task. What cannot be decoded at all decodes to 0 first. None of
    // this is written back until the player changes the value.
    static int32_t levelOf(const rt::Value& code);
    static int32_t taskLevelsOf(const rt::Value& code);
    static int32_t taskOf(int32_t id);

    // The save's single values of the membership, read and written with
    // their own id as salt; 0 when missing or without a save.
    static int32_t readExt(int32_t key);
    static void saveExt(int32_t key, int32_t value);
    // Today's local day start in minutes (the bonus stamp's unit).
    static int32_t todayMinutes();

private:
    void saveRow() const;
    void addReput(int32_t n, bool capped);

    ValueHelp _reput{0};
    ValueHelp _lvl_exp{0};
    ValueHelp _lvl{0};
    ValueHelp _task_lvl_tag{0};
    bool _loaded = false;
};

}  // namespace tw
