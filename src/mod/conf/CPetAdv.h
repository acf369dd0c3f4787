// The two pet expedition sites and the expedition's constants. The prize
// lists are (threshold, item or null) pairs drawn in bulk by
// DropRand::getRandMass50 with a bound of 10000 plus 1000 per level of the
// site's expedition skill; their order is part of the data.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Reset.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class IValue;
class ItemObject;

class CPetAdv {
public:
    CPetAdv() = delete;
    // Builds the sites once (start-up order).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();
    // Builds both sites again, replacing the earlier ones.
    static void init();

    class ConfigObj {
    public:
        ConfigObj(std::string pName, std::string pMsg, const ItemObject* pTicket, const IValue* pTicketCnt,
                  int32_t pSkillId, const IValue* pSkillMaxLv, const IValue* pLearnPrice, int32_t pSkillExtId,
                  int32_t pSkillExt2Id, int32_t pBoss, std::vector<std::pair<int32_t, const ItemObject*>> pDrops,
                  std::vector<int32_t> pDropSoulSkill)
            : name(std::move(pName)), msg(std::move(pMsg)), skill_id(pSkillId), skillext_id(pSkillExtId),
              skillext2_id(pSkillExt2Id), dropSoulSkill(std::move(pDropSoulSkill)), ticket(pTicket), boss(pBoss),
              ticket_cnt(pTicketCnt), leanr_price(pLearnPrice), max_skill_lvl(pSkillMaxLv), randDrop(std::move(pDrops)) {}
        ConfigObj(const ConfigObj&) = delete;
        ConfigObj& operator=(const ConfigObj&) = delete;

        std::string name;
        std::string msg;
        int32_t skill_id;
        ValueHelpConst skillext_id;
        ValueHelpConst skillext2_id;
        std::vector<int32_t> dropSoulSkill;
        const ItemObject* ticket;
        ValueHelpConst boss;
        const IValue* ticket_cnt;
        const IValue* leanr_price;
        const IValue* max_skill_lvl;
        std::vector<std::pair<int32_t, const ItemObject*>> randDrop;
    };

    // The site with that id, or null.
    static const ConfigObj* getConfig(int32_t pCid);
    // Looks the site up and gives nothing.
    static const ConfigObj* rand(int32_t pCid, int32_t rand);
    // Skill experience needed at that level: lvl x lvl x (lvl + 1) x 5.
    static int32_t getSkillExpMax(int32_t pLvl);

    // One prize unit of an expedition: two minutes.
    static constexpr int32_t adv_prise_minisec = 1000 * 60 * 2;
    // Loyalty a pet spends per unit.
    static constexpr int32_t adv_loyal_cost = 3;
};

}  // namespace tw
