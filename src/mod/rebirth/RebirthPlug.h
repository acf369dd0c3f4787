// Rebirth (转生): the player goes back to level 1 and its rebirth count rises
// by one, for soul pearls. Every rebirth banks a bonus of attack, defence and
// dexterity points that stays on the character; every fifth rebirth is
// sealed: it needs the seal first, turns 30% of the bank into permanent base
// attributes and starts a new bank.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mod/conf/CRebirthGift.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr;

class RebirthPlug {
public:
    static constexpr const char* TEXT_LOW_LEVEL = " 80级以后才能转生\n转生能获得属性红利, 提高离线收益 ";

    // saved: the decoded "age_add" of the player row (null or empty: none).
    // Adds the banked bonus onto the player's attributes.
    RebirthPlug(const std::vector<int32_t>* saved, int32_t age, int32_t extLvl);

    // The open save's (made by the load sequence).
    static inline rt::PerSave<std::shared_ptr<RebirthPlug>> inst;
    // Shows a dialogue of the dialogue table by id; installed by the
    // screens (nothing is shown without them).
    static inline std::function<void(int32_t)> dialogue;
    static void showDialogue(int32_t id) {
        if (dialogue) dialogue(id);
    }

    BaseAttr* old_att() const { return _old.get(); }
    BaseAttr* now_att() const { return _now.get(); }
    bool checkRest() const;
    void clearOverPoint(int32_t age, int32_t extLvl);
    // Paid re-roll of the pending bonus.
    void rand(const std::string& from);
    void rebirth();
    void rebirthView(bool skipSeal);
    int32_t soul_cost_count() const;
    void flush();
    int32_t getPlayerSumAttr() const;
    double getAverageLvl() const;
    void getRand(const std::string& to, const std::string& from);

    // The ball totem's level (map NPCs); without it nothing is refunded.
    static inline std::function<int32_t()> ballTotemLevel;
    // Soul pearls of each kind the ball totem refunds at a rebirth.
    static int32_t ballTotemRefund();
    static int32_t ballTotemRefundFor(int32_t level);

    // Pays a rebirth gift pack. The one place where rebirth hands reward
    // rows to the reward dispatcher.
    static void payGift(const CRebirthGift::Pack& pack);

private:
    ValueHelp _const2{80};
    std::shared_ptr<BaseAttr> _old;
    std::shared_ptr<BaseAttr> _now;
};

}  // namespace tw
