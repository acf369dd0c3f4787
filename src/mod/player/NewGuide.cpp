/*
 * Pays a new player from a coin pool during an opening dialogue, then rewards five screens opened
 * in a fixed order. create shows the dialogue, whose callbacks pay out, while view change events
 * drive onSwitchView. The pool (_gold) and the step index (_tag_) live in memory, and the listener
 * is removed after the last step.
 */
#include "mod/player/NewGuide.h"

#include <algorithm>
#include <cmath>

#include "mod/conf/CCV.h"
#include "mod/core/GlobalGold.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

std::shared_ptr<NewGuide> NewGuide::create() {
    auto guide = std::make_shared<NewGuide>();
    // The callbacks are built here because the constructor has no shared owner yet to take a weak
    // pointer from.
    std::weak_ptr<NewGuide> weak = guide;
    if (dialogue) {
        dialogue(
            DIALOGUE_OPEN,
            [weak] {
                if (auto g = weak.lock()) g->onOpeningClosed();
            },
            [weak] {
                if (auto g = weak.lock()) g->onStageTap();
            });
    }
    return guide;
}

NewGuide::NewGuide() { init(); }

void NewGuide::init() {
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_VIEW_CHANGE, rt::Handler(this, &NewGuide::onSwitchView));
    _listening = true;
}

void NewGuide::addGold(double amount) {
    if (amount <= 0) return;
    GlobalGold::gold(GlobalGold::gold() + std::trunc(amount));
}

void NewGuide::onOpeningClosed() {
    if (auto piece = EquipLogic::creatEqp(3, 4, 0, 0)) {
        piece->skill(5002);
        piece->skill_lvl(3);
        Bag::aquireEquip(piece, true, true);
    }
    // Between 1 and 1.25 times the pool; the pool never runs below 0, so
    // this never takes coins away.
    addGold(rt::toInt32(std::max(_gold.v(), 0) * (5 * rt::random() + 20) / 20));
}

void NewGuide::onStageTap() {
    if (_gold.v() > CCV::INT_10) {
        // With 100000 in the pool and both draws at 0.5, q is 10200, the payout 10700, and the
        // pool falls to 89800.
        const int32_t q = rt::toInt32(rt::random() * _gold.v() / 5 + 200);
        addGold(rt::toInt32(q + rt::random() * 1000));
        // A tap takes at least 200 while the pool only has to hold more than
        // 10: the pool stops at 0 instead of going below.
        _gold.v(std::max(_gold.v() - q, 0));
    } else {
        Pop2NoBack::pop(TEXT_GREEDY);
    }
}

void NewGuide::onSwitchView(rt::Event& e) {
    auto* ge = dynamic_cast<VGameEvent*>(&e);
    if (!ge) return;
    const int32_t step = _tag_.v();
    // After the last step the index is 5, which this check turns away.
    if (step < 0 || static_cast<size_t>(step) >= STEPS.size()) return;
    // A screen opened out of turn is ignored and has to be opened again when its step comes.
    if (ge->etype != STEPS[static_cast<size_t>(step)].view) return;
    // Advances before paying, so a view change raised during the reward cannot pay this step
    // twice.
    _tag_.v(step + 1);
    switch (step) {
        case 0:
        case 1:
        case 3: addGold(STEP_GOLD); break;
        case 2:
            if (auto piece = EquipLogic::creatEqp(3, 3, 5, 0)) Bag::aquireEquip(piece, true, true);
            break;
        case 4: ShellBank::getInst()->addGold(1); break;
        default: break;
    }
    if (dialogue) dialogue(STEPS[static_cast<size_t>(step)].dialogue, nullptr, nullptr);
    if (step == 4 && _listening) {
        GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_VIEW_CHANGE,
                                                    rt::Handler(this, &NewGuide::onSwitchView));
        _listening = false;
    }
}

}  // namespace tw
