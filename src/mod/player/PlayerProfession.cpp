/*
 * Changes, labels and offers the player's profession, which is held in the role's own `profession`
 * field. start() asks refusedByTask() first, so a running task stops the change before anything is
 * touched. After that the old profession is shut down, the field is replaced, and the player is
 * saved before the action is committed.
 */
#include "mod/player/PlayerProfession.h"

#include "db/GameDb.h"
#include "kit/core/components/Button.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProfession.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTask.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

void PlayerProfession::init(BaseUserRole* role, int32_t type, int32_t exp) {
    if (role) role->profession = CProfession::getInst(type, exp, true);
}

bool PlayerProfession::refusedByTask() {
    TaskLogic* logic = TaskLogic::inst();
    auto task = logic ? logic->checkTaskByTtype(TASK_FAMILY, TASK_KIND) : nullptr;
    if (!task) return false;
    Pop::pop_long(std::string(TEXT_TASK_RUNNING) + task->task_name);
    return true;
}

bool PlayerProfession::start(int32_t type) {
    if (refusedByTask()) return false;
    Player* p = Global::player.ref().get();
    if (!p) return false;
    ProTalentCtl* talents = ProTalentCtl::inst.ref().get();
    if (p->profession) {
        if (talents) talents->pauseTalent(p->id(), true);
        // The old profession is shut down while the field still holds it, because the assignment
        // below drops this function's only handle on it.
        p->profession->shutdown(p);
    }
    p->profession = CProfession::getInst(type, 0, true);
    p->save();
    // Resumed whether or not they were paused above.
    if (talents) talents->pauseTalent(p->id(), false);
    GameDb::commitAfterAction();
    return true;
}

void PlayerProfession::showSkill() {
    Player* p = Global::player.ref().get();
    if (p && p->profession) {
        GameUi::showView(ViewIds::VIEW_PRO_SKILL, rt::Value(1));
    } else {
        Pop::pop(TEXT_NO_PROFESSION);
    }
}

void PlayerProfession::flushBtn(Button& btn, int32_t type) {
    btn.setTag(rt::Value(type));
    btn.setLabel(type == 0 ? std::string(TEXT_NONE) : CProfession::getName(type));
}

int32_t PlayerProfession::getRandProfessionType() {
    // The item is looked up only after a roll under 0.2. Everyone else falls through to the even
    // draw, which cannot give 6: a roll of 0.99 makes 4 at 79 rebirths (4.95 cut) and 5 at 80
    // (5.94 cut).
    if (rt::random() < 0.2 && Material::getItemNum(CItem::ITEM_JOB6) >= 1) return CProfession::TYPE_POI_FIGHT;
    const int32_t age = Global::playerAge();
    return rt::toInt32(rt::random() * (age < 80 ? 5 : 6));
}

}  // namespace tw
