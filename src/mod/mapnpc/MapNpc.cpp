/*
 * Runs a pet request from talk to prize. start charges the fee, keeps or redraws the request and
 * shows it; confirming the alert leads to costPet, which takes a matching pet, calls prise and
 * clears _mid. A _mid of 0 means no request is open, so the next talk draws one.
 */
#include "mod/mapnpc/MapNpc.h"

#include <vector>

#include "db/CDbExt.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/TimeHelp.h"

namespace tw {

void MapNpc::start(const rt::Value&) {
    // Every talk costs its fee, the one that only says "come back later"
    // included.
    if (!GlobalGold::consumableGold(CShop::MAP_NPC_TALK.v())) return;
    int32_t n = _talk_cnt.v() - 1;
    // A new request shows 5 talks, later talks show 4 down to 1, and the one after that is due
    // again. The cool-down holds back only a due talk and leaves the counter alone, so the next
    // talk is due too.
    const bool due = _mid.v() == 0 || n <= 0;
    if (due && TimeHelp::getTick() < _cd_wait) {
        Pop::pop(TEXT_COOL_DOWN);
        return;
    }
    if (due) {
        init();
        n = TALKS_PER_REQUEST;
    }
    _talk_cnt.v(n);
    // The alert shares ownership, so the NPC outlives it; shared_from_this needs the object to be
    // held by a shared_ptr already.
    auto self = shared_from_this();
    GameUi::showAlert(requestText(n), [self] { self->costPet(); });
}

std::string MapNpc::requestText(int32_t talks) const {
    return "我在找一个叫做Baby的 <font color='dd81ff'>" + rt::escapeMarkup(CMst::getName(_mid.v())) +
           "</font> ,\n你能帮我找到它吗?" + "\n\n(对话" + std::to_string(talks) + "次可刷新兑换任务)";
}

void MapNpc::init() {
    const int32_t m = rt::toInt32(FIRST_MAP + rt::random() * MAP_COUNT);
    const int32_t k = rt::toInt32(rt::random() * 100);
    // Species 1 stands when the map is not found or no threshold exceeds k.
    _mid.v(1);
    if (const CMap::MapObj* map = CMap::getMapObj(m)) {
        const std::vector<int32_t>& mst = map->mst;
        // mst is a flat list of rising thresholds, each followed by a species. With 30, 7, 100, 9
        // a k of 29 picks 7 and a k of 30 picks 9.
        for (size_t i = 0; i + 1 < mst.size(); i += 2) {
            if (mst[i] > k) {
                _mid.v(mst[i + 1]);
                break;
            }
        }
    }
    _cd_wait = rt::add32(TimeHelp::getTick(), 1);
}

void MapNpc::costPet() {
    // A copy: the removal changes the bag.
    const std::vector<std::shared_ptr<Pet>> bag = PetsBag::pets.ref();
    for (const auto& pet : bag) {
        if (!pet || pet->type != 0 || pet->mid() != _mid.v() || static_cast<int32_t>(pet->out) != 0) continue;
        if (pet->nickname != BABY && pet->nickname != BABY_LOWER) continue;
        // A pet that can't be removed earns nothing, and the search goes on with the next match.
        if (PetsBag::removePet(pet, true)) {
            Pop::pop(TEXT_THANKS);
            prise();
            _mid.v(0);
            return;
        }
    }
    Pop::pop(TEXT_NO_PET);
}

void MapNpc::prise() {
    // Read before today's count is updated, so the prize is scaled by the requests fulfilled
    // earlier.
    const int32_t t = DailyLogic::checkTodayTimes(CDbExt::MAPNPC_TODAY);
    DailyLogic::setTodayTimes(CDbExt::MAPNPC_TODAY, 1);
    if (Material::getItemNum(CItem::ITEM_EXP_BEAN1A) > RICH_BEANS && rt::random() < 0.25) {
        const double r = rt::random();
        // With t = 0 this adds 80,000 to 180,000 coins; at t = 50 it is half that.
        GlobalGold::gold(rt::toInt32(GlobalGold::gold() + 10000.0 * (8 + r * 10) / (t + 50) * 50));
        return;
    }
    if (PlayerSet::IOS_VER && t >= 4 && DailyLogic::checkTodayTimes(CDbExt::TIME_QUICK_FIGHT_TASK_TODAY) <= 1 &&
        rt::random() < 0.3) {
        GameUi::showAlert(TEXT_ADS, [] {
            if (const auto& gold = Global::core_gold.ref()) gold->addDoubleFightTimesByTask();
            Pop2NoBack::pop(TEXT_QUICK_FIGHT);
        });
        return;
    }
    // The range widens with t while the item bands stay fixed, so the coin branch grows from 15 in
    // 100 at t = 0 to 115 in 200 at t = 50.
    const int32_t p = rt::toInt32(rt::random() * (100 + 2 * t));
    if (p < 30) {
        Material::addMaterial(CItem::ITEM_EXP_BEAN1A, 1, true);
    } else if (p < 40) {
        Material::addMaterial(CItem::ITEM_EXP_BEAN1B, 1, true);
    } else if (p < 45) {
        // The quick fight is granted inside the condition; if it is refused, p is below 85 and the
        // energy branch pays instead.
        Material::addMaterial(CItem::ITEM_EXP_BEAN1C, 1, true);
    } else if (p < 70 && Global::core_gold.ref() && Global::core_gold.ref()->addDoubleFightTimesByTask()) {
        Pop::pop(TEXT_QUICK_FIGHT);
    } else if (p < 85) {
        Material::addMaterial(CItem::ITEM_ADS_ENERGY, 1, true);
    } else {
        const double r = rt::random();
        GlobalGold::gold(rt::toInt32(GlobalGold::gold() + 10000.0 * (8 + r * 13) / (t + 100) * 100));
    }
}

}  // namespace tw
