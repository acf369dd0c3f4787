// The rune slots (勇者图腾): six slots, 30001 to 30006, each holding one rune
// ring (a piece with the skill 图腾符纹). A ring's extra attributes, raised by
// its slot's strengthening level, go to every fighting pet; each slot also
// turns one attribute of its ring into a reduction of that attribute for all
// enemies (the player's common skills 613, 614, 615, 618). A slot is
// strengthened up to level 50 with shell coins and, at levels ending in 5,
// with a slot-specific material. One per save (`Global::equip_totem`).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr;
class Equip;
class ItemObject;

class EquipTotem : public std::enable_shared_from_this<EquipTotem> {
public:
    static constexpr int32_t SLOT_FIRST = 30001;
    static constexpr int32_t SLOT_LAST = 30006;
    static constexpr int32_t POS = 201;
    static constexpr int32_t MAX_LV = 50;
    static constexpr int32_t REMOVE_PRICE = 15;
    static constexpr const char* TEXT_MAX = "已达到最高等级";
    static constexpr const char* TEXT_BAG_FULL = "背包容量不足";
    static constexpr const char* TEXT_LEVEL_UP = "符纹槽位强化+1";
    static constexpr const char* TEXT_EMBEDDED = "获得符纹加成";
    // The slot no longer holds the ring the question named, or the chosen
    // ring left the bag while the question was open.
    static constexpr const char* TEXT_STALE = "槽位已变化, 请重新选择";

    EquipTotem();
    virtual ~EquipTotem();

    // Loads the rings and levels of the open save and applies the effects.
    void init();
    std::shared_ptr<Equip> getEquipByPos(int32_t slot) const;
    int32_t getStrengthLv(int32_t slot) const;
    // The ring pick list for a slot; onDone gets the slot after a change.
    void popSelectEquip(int32_t slot, std::function<void(int32_t)> onDone);
    // What the pick list's answer does once the player confirms: `old` is
    // the ring the question named (null: the slot was empty).
    bool confirmEmbed(const std::shared_ptr<Equip>& eqp, int32_t slot, const std::shared_ptr<Equip>& old);
    bool addEquip(const std::shared_ptr<Equip>& eqp, int32_t slot);
    void calEquip(const Equip& eqp, int32_t slot, bool add);
    // The effect centre's switch around a change of the two percent
    // bonuses: off withdraws applied effects, on applies again what off
    // withdrew (with the new percent).
    virtual void ActiveFromOut(bool on);
    void active(bool on);
    bool removeEquip(int32_t slot);
    void strength(int32_t slot);
    const ItemObject* getStrengthItem(int32_t slot) const;
    int32_t getStrengthPrice(int32_t slot) const;
    static int32_t getEnemyType(int32_t slot);
    int32_t getStrengthAdd(int32_t slot) const;
    int32_t getStrengthMin(int32_t slot) const;
    int32_t getSumLv() const;
    bool actived() const { return _actived; }

    // The rings that qualify for a slot, in bag order.
    static std::vector<std::shared_ptr<Equip>> candidates();
    // The ring skill's name (图腾符纹).
    static std::string ringSkillName();

    // The attributes that reach the pets, and the enemy reductions with
    // their common-skill ids (in this order).
    static const std::vector<std::string>& add_type_arr();
    static const std::vector<std::pair<std::string, int32_t>>& minus_type_dic();
    // The material for levels 5, 15, 25, 35 and 45 of a slot (empty for a
    // key outside the six).
    static std::vector<const ItemObject*> strength5Items(int32_t slot);

    std::map<int32_t, std::shared_ptr<Equip>> _data;
    std::map<int32_t, ValueHelp> _lvs;
    std::shared_ptr<BaseAttr> pet_add;
    std::shared_ptr<BaseAttr> enemy_min;

private:
    std::vector<std::shared_ptr<Equip>> pieces() const;
    bool _actived = false;
    // Withdrawn by ActiveFromOut(false), to be applied again.
    bool _out_off = false;
};

}  // namespace tw
