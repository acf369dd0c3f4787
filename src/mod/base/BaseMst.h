// The base of every monster that fights the player's team: a fighter built
// from a species row, a level and special flags. The kinds of the adventure
// modes (map, tower, egg tower, pet trial, boss) derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/base/BaseRole.h"
#include "mod/conf/CMstObj.h"

namespace tw {

class BaseMst : public BaseRole {
public:
    // Special flag bits and their name words.
    static constexpr int32_t SPECIAL_HP = 1, SPECIAL_ATK = 2, SPECIAL_DEF = 4, SPECIAL_DEX = 8, SPECIAL_CRIT = 16;

    BaseMst();
    std::string className() const override { return "BaseMst"; }

    // Monsters have no level cap.
    int32_t max_lvl() const override;
    // Takes the one record that all monsters share.
    void initRole() override;
    // Clears what a pooled monster got from its row and flags, keeping the
    // shared record alive.
    void shutDown() override;

    // Sets an attribute by name (through its setter).
    virtual void initAttr(const std::string& key, int32_t value);
    // Strengthens the flagged attributes and returns the name prefix
    // ("【肉.猛】", "【精英】" for three or more words, "" for none).
    virtual std::string creatNickName(int32_t special);
    // The global monster percentages of attack, life and experience.
    virtual void addExtGlobal();
    // Multiplies hp, atk, def, dex by scale for flag bits 1, 2, 4, 8.
    virtual void strengthMst(int32_t flags, double scale);
    // Adds each entry's value x scale to the attribute of that name; keys
    // the monster has no attribute for are skipped.
    virtual void addAttrByObj(const CMstObj::Ext* obj, double scale);

    // The record shared by every monster (made on first need).
    static std::shared_ptr<CSkillCommon> mst_skill_common;
};

}  // namespace tw
