/*
 * Turns a buff kind code into a ready buff object. The switch picks the class, takes an instance
 * through takeFresh and, for most kinds, sets the starting round count; the shared tail then
 * stamps kind, level and display name. Several codes can share one class, and the stamped kind is
 * what still tells them apart.
 */
#include "mod/base/VBuffData.h"

#include "mod/base/PoolFresh.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/BChaos.h"
#include "mod/skill/BCureFromAttacked.h"
#include "mod/skill/BEnableFight.h"
#include "mod/skill/BHPShield.h"
#include "mod/skill/BPoison.h"
#include "mod/skill/BSilence.h"
#include "mod/skill/BSleep.h"
#include "mod/skill/BStone.h"
#include "mod/skill/BStun.h"
#include "mod/skill/BuffState.h"

namespace tw {

namespace {
template <class T>
std::shared_ptr<VBuffDataBase> take() {
    return takeFresh<T>();
}
}  // namespace

std::shared_ptr<VBuffDataBase> VBuffData::getInst(int32_t btype, int32_t lvl, const rt::Value&) {
    // Clamped before the switch because silence uses the level as its round count: level 0 gives
    // one round, level 3 gives three.
    if (lvl < CCV::INT_1) lvl = CCV::INT_1;
    std::shared_ptr<VBuffDataBase> b;
    switch (btype) {
        case CSkill::TYPE_POISON:
        case CSkill::TYPE_POISON_N1:
        case CSkill::MST_Poison_LANDX1:
            b = take<BPoison>();
            b->left_round(1);
            break;
        case CSkill::TYPE_CHAOS:
            b = take<BChaos>();
            b->left_round(1);
            break;
        case CSkill::TYPE_SLEEP:
            b = take<BSleep>();
            b->left_round(1);
            break;
        // No round count is set here or for stun, so both keep the one their class starts with,
        // even when the object is reused.
        case CSkill::TYPE_STONE: b = take<BStone>(); break;
        case CSkill::BTYPE_ATTR:
        case CSkill::BTYPE_DEXFIGHT_TRAP:
            b = take<BAttr>();
            b->left_round(1);
            break;
        case CSkill::BTYPE_STUN: b = take<BStun>(); break;
        case CSkill::BTYPE_SILENCE:
            b = take<BSilence>();
            b->left_round(lvl);
            break;
        case CSkill::BTYPE_HP_SHIELD:
            b = take<BHPShield>();
            b->left_round(3);
            break;
        case CSkill::BTYPE_CURE_FROM_ATTACKED:
            b = take<BCureFromAttacked>();
            b->left_round(0);
            break;
        case CSkill::BTYPE_ENABL_EFIGHT:
            b = take<BEnableFight>();
            b->left_round(CCV::INT_2);
            break;
        case CSkill::BTYPE_POISON_DEF:
            b = take<BuffState>();
            b->left_round(100);
            break;
        case CSkill::BTYPE_POISON_FAIL:
            b = take<BuffState>();
            b->left_round(CCV::INT_8);
            break;
        default: return nullptr;
    }
    // Runs after the switch so that a class shared by several codes receives the exact code
    // requested.
    b->init(btype, lvl);
    b->name(CSkill::getBuffName(btype));
    return b;
}

}  // namespace tw
