// The item use menu of the material bag: which actions an item offers
// (checkPop) and every action behind them: selling, the consumables,
// equipment splitting into spirit stones, stone identification and the
// stone and fur tiers. One object for the run, holding no state; the
// material views bind to "getInst" of statics() and re-read their counts
// when flush() announces it.
//
// The menu's callbacks take the menu's data (an object whose "v" is the
// item id) and the entry's count, as the button menu passes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mod/core/GameUi.h"
#include "mod/core/ViewIds.h"
#include "rt/core/Value.h"

namespace tw {

class DgStaticSide;
class Equip;
class ItemObject;
class Pet;

class MaterialLogic {
public:
    static MaterialLogic& getInst();
    // Binding source of the material views: "getInst" is announced by flush.
    static DgStaticSide& statics();

    // ---- what the menu asks of the screens (installed by the shell) --------
    // Opens a pop-up by id with its parameter.
    static inline std::function<void(int id, const rt::Value& param)> openPop;
    // Shows the shared button menu; a press calls the entry's cb with data
    // and the entry's "dy".
    static inline std::function<void(const rt::Value& entries, const rt::Value& data)> openButtons;

    // ---- seams to the pet and manor subsystems ------------------------------
    // Each is installed where its subsystem lands; while one is missing, the
    // entry that needs it says "该功能暂未开放" and spends nothing.
    // PetOp.petUpdateLvlMax: raises a pet's level cap; true when it did.
    static inline std::function<bool(Pet& pet)> petUpdateLvlMax;
    // PetOp.getIdlePetList with PetOp.unlockPetSkillBagX1: the idle-pet pick
    // list whose chosen pet gets its extra skill-bag place (it pays itself).
    static inline std::function<void()> petSkillBagPick;
    // PetTalentClt.resetTalentLv: resets a pet's talent levels.
    static inline std::function<void(Pet& pet)> resetTalentLv;
    // Town.getTownId and Town.addExpByItem; no manor joined reads 0.
    static inline std::function<int32_t()> townId;
    static inline std::function<void(int32_t town)> addTownExpByItem;
    static constexpr const char* TEXT_NOT_OPEN = GameUi::TEXT_NOT_OPEN;

    // The catalogue's own item for o's "v" (null when none).
    const ItemObject* getItemObj(const rt::Value& o) const;
    // The menu of an item: objects {lb, cb, dy} in order.
    rt::Value checkPop(const ItemObject* item);
    // Tells the material views to re-read, at the next render.
    void flush();

    void sell(const rt::Value& o, int32_t n);
    void expCb(const rt::Value& o, int32_t n);
    void addAds(const rt::Value& o, int32_t n);
    void changeSoul(const rt::Value& o);
    void annoyCb(const rt::Value& o);
    void addPetLvlMax(const rt::Value& o);
    void addPetSkillBag(const rt::Value& o);
    void clearPetTalentLv(const rt::Value& o);
    void addTownExp(const rt::Value& o, int32_t n);
    void changePlayerBase(const rt::Value& o, int32_t n);

    // ---- equipment splitting -------------------------------------------------
    // Split stones taken, and spirit stones given, for a skill level.
    static int32_t splitCount(int32_t skillLvl);
    // The spirit stone a piece splits into (null: it does not split).
    static const ItemObject* splitProduct(const Equip& eqp);
    // Unlocked bag pieces with a spirit skill of level 1 to 11, in bag order.
    static std::vector<std::shared_ptr<Equip>> splittable();
    bool dealSplitEquip(const ItemObject* item, const std::shared_ptr<Equip>& eqp);
    void splitEquip(const rt::Value& o);
    void splitEquipAuto(const rt::Value& o);
    void splitEquipAuto__(const rt::Value& o, int32_t kind);

    // ---- stone identification and tiers --------------------------------------
    void stoneIndenty(const rt::Value& o, int32_t n);
    void stoneIndenty2(const rt::Value& o, int32_t n);
    void stoneIndenty_(const ItemObject* item, int32_t n, int32_t mode);
    // n draws from a table, one piece added for each draw that yields one;
    // answers the item of each draw, null where it yields none.
    std::vector<const ItemObject*> identyCb_(const std::vector<std::pair<double, const ItemObject*>>& table,
                                             int32_t n);
    void stoneUp(const rt::Value& o, int32_t n);
    void stoneDown(const rt::Value& o, int32_t n);

private:
    MaterialLogic() = default;
    void flushNow();
};

}  // namespace tw
