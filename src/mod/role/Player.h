// The player's own character: built from the save's player row, with base
// attributes and their reductions, charm and luck, the level cap, experience
// and level-up with its rewards, rebirth, and its pet places (three fighting
// pets and one ridden pet) with the fight queue and the ride factors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/XGameDbPlayer.h"
#include "mod/base/BaseUserRole.h"

namespace tw {

class Pet;
class PlayerBaseAttrPlug;
class PlayerExpDropItemsPlug;
class RiderEffect;

class Player : public BaseUserRole, public PlayerSaveSource {
public:
    // From the saved row (numbers as save-value codes).
    explicit Player(const rt::Value& row);
    ~Player() override;

    // ---- data ----------------------------------------------------------
    int32_t _handsome = 0;
    // The sum of all reductions of the base attributes.
    std::shared_ptr<BaseAttr> _base_min;
    std::shared_ptr<Pet> ride_pet;
    std::shared_ptr<Pet> _fighting_pet;
    std::shared_ptr<Pet> _fighting_pet2;
    std::shared_ptr<Pet> _fighting_pet3;
    // The player first, then the pets of places 1, 3 and 7.
    RoleList _fight_queue;
    std::shared_ptr<RiderEffect> rider_effect;
    std::shared_ptr<PlayerBaseAttrPlug> base_attr_plug;
    std::shared_ptr<PlayerExpDropItemsPlug> exp_drop_item;
    // The newcomer factor of the level-up requirement while the rebirth
    // count is at most 250.
    double (*_exp_create_cb)(int32_t, int32_t, int32_t) = nullptr;
    // The saved rebirth attribute set as loaded: the load sequence hands it
    // to the rebirth logic, which saves its own bank from then on.
    std::vector<int32_t> _age_add;

    // ---- charm, base and reductions ------------------------------------
    virtual int32_t handsome() const { return _handsome; }
    virtual void handsome(int32_t v);
    virtual BaseAttr* getBaseReduce() const { return _base_min.get(); }
    virtual BaseAttr* base_final() const { return _base_final.get(); }
    virtual void reduceBase(const std::string& name, int32_t value);
    void base(const rt::Value& source) override;
    void base(const BaseAttr* source) override;
    using BaseUserRole::base;

    // ---- pet places ----------------------------------------------------
    virtual Pet* fighting_pet() const;
    virtual Pet* fighting_pet2() const;
    virtual Pet* fighting_pet3() const { return _fighting_pet3.get(); }
    // Puts the pet into the place of code (1, 2, 3, 7; other codes only set
    // its place code).
    virtual void changePetState(std::shared_ptr<Pet> pet, int32_t code);
    // Takes the pet out of its place; it becomes idle.
    virtual void unshiftPet(std::shared_ptr<Pet> pet);
    struct RiderAttr {
        int32_t hp, atk, def, dex, mp, crit_size, crit_rate, crit_def;
    };
    // The attributes with the ridden pet's share (PvP).
    virtual RiderAttr attrWithRider() const;
    virtual RoleList& getFightQueue() { return _fight_queue; }
    virtual void runaway(int32_t n);
    virtual void _riderCombatChange(const rt::Value& value);

    // ---- experience ----------------------------------------------------
    // The experience of a won fight and the average level of the defeated
    // monsters; returns what the player gained.
    virtual int32_t aquireExp(int32_t exp, int32_t enemyLvl);
    // Growth of attack, defence and dexterity of a new character.
    virtual void start(int32_t atk, int32_t def, int32_t dex);

    // ---- overrides -----------------------------------------------------
    int32_t lucky() const override;
    using BaseAttr::lucky;
    void calculateCombat() override;
    void add(const BaseAttr* other, double factor) override;
    int32_t max_lvl() const override;
    void fightFail() override;
    void age(int32_t v) override;
    using BaseUserRole::age;
    void rebirth() override;
    void levelUp() override;
    void save() override;

    PlayerSaveRow playerSaveRow() const override;
    std::string className() const override { return "Player"; }

private:
    void removeFromQueue(BaseRole* role);
    void setBase(const std::function<void(BaseAttr&)>& fill);
};

}  // namespace tw
