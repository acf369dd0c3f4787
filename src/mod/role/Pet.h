// One pet of the player: a persistent character that fights beside the
// player or is ridden, gains experience and levels, is reborn, named, forged
// and sold. Pets are made new (caught or granted: init, initGrowth) or
// rebuilt from a row of the save's pet table (sql_obj); the pet bag owns
// them and the player places them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "db/XGameDbPet.h"
#include "iterface/ISellAble.h"
#include "mod/base/BaseUserRole.h"

namespace tw {

class VPetEgg;
class VPetSkillExp;
class VPetTalent;

class Pet : public BaseUserRole, public PetSaveSource, public ISellAble {
public:
    // The place code as a property: reading gives the code (0 bag, 1, 3, 7
    // the fighting places, 2 ridden, others training and expeditions);
    // assigning a different code stores it and saves the pet.
    class Place {
    public:
        explicit Place(Pet& pet) : pet_(pet) {}
        Place(const Place&) = delete;
        operator int32_t() const;
        Place& operator=(int32_t code);
        Place& operator=(const Place& other) { return *this = static_cast<int32_t>(other); }

    private:
        Pet& pet_;
    };

    explicit Pet(int32_t mid = -1, int32_t color = 0);
    ~Pet() override;

    // ---- data ----------------------------------------------------------
    int32_t type = 0;  // 0 normal, 1 NPC pet, 2 from a stone, 11 poison stone
    // The name coloured by quality: markup, the name itself escaped.
    std::string nickname_html;
    rt::Value equiped_skills;  // the armed skill ids, as stored
    std::string nnickname;     // the name the player gave; empty for none
    std::shared_ptr<VPetTalent> talent;
    std::shared_ptr<VPetEgg> equiped_egg;
    std::shared_ptr<VPetSkillExp> skill_exp;
    ValueHelp _color{0};
    ValueHelp _totem_mid{0};
    int32_t max_growth = 0;
    // Learned skills: id and level.
    std::vector<std::pair<int32_t, int32_t>> skills;
    ValueHelp _pos{0};
    ValueHelp _loyal{0};
    bool is_full_growth = false;
    ValueHelp skillBagLockTag{0};
    ValueHelp extLvFailBonus{0};
    BaseRole* _ower = nullptr;
    Place out{*this};

    // ---- making -----------------------------------------------------------
    // A new pet: start base, level 1, full loyalty, its name.
    virtual void init();
    virtual void createGrowth();
    virtual void initGrowth();
    // Growth reset: start base, species growth and one of three packages.
    virtual void clear5Growth();
    // Rebuilds the pet from a saved row (codes as the save keeps them).
    virtual void sql_obj(const rt::Value& row);
    void save() override;
    // Writes level, experience and loyalty (delayed).
    virtual void saveFrq();

    // ---- accessors ---------------------------------------------------------
    virtual int32_t color() const { return _color.v(); }
    virtual void color(int32_t v) { _color.v(v); }
    virtual int32_t totem_mid() const { return _totem_mid.v(); }
    virtual void totem_mid(int32_t v) { _totem_mid.v(v); }
    virtual void changeTotemMid(int32_t mid, int32_t unused = 0);
    int32_t loyal() const override { return _loyal.v(); }
    // Negative values are ignored; above 1000 is 1000; announces "loyal2".
    virtual void loyal(int32_t v);
    virtual int32_t loyal2() const { return _loyal.v() / 10; }
    int32_t max_lvl() const override;
    // Sale price in stone coins.
    virtual int32_t gold() const;
    void sell() override;
    virtual void realSell();
    virtual bool enable_forge() const;
    int32_t show_mid() const override;

    // ---- experience and growth ------------------------------------------
    // The share of a won fight's experience; rate 1 for a fighting or
    // ridden pet, 0 for the second fighting pet.
    virtual void aquireExp(int32_t exp, double rate);
    virtual void forge(int32_t n);
    void rebirth() override;
    void fightFail() override;
    virtual bool getEnableFightExp(int32_t mstLvl) const;

    // ---- names ---------------------------------------------------------------
    // 1 to 20 characters without forbidden ones; anything else clears it.
    virtual void changeNickname(const std::optional<std::string>& name);
    virtual void flushName();
    virtual std::string full_name() const;
    virtual std::string list_name() const;
    virtual std::string ghp() const;
    virtual std::string gatk() const;
    virtual std::string gdef() const;
    virtual std::string gdex() const;

    // ---- derived values -------------------------------------------------------
    void recalculateAll() override;
    virtual void resetAttRate();
    virtual void resetSoul();
    virtual void _checkFullGrowthBonus();
    // In one of the places that fight (1, 2, 3, 7).
    bool inBattle() const;

    void initRole() override;
    void shutDown() override;

    PetSaveRow petSaveRow() const override;
    void setSavedId(int32_t v) override { id(v); }
    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "Pet"; }

protected:
    std::shared_ptr<Pet> self();
    rt::Value selfValue();
};

}  // namespace tw
