/*
 * Turns the number of worn pieces of each suit into buffs on the player. Pieces are counted by
 * suit, the count becomes a number of steps, and disarm followed by arm brings the active buffs to
 * that number. Two separate lists record the active buffs, one for worn equipment and one for the
 * totem suits, so a check of one never removes the buffs of the other. The lists must match what
 * ExtBuffsLogic holds, because a buff is removed through the pointer kept here.
 */
#include "mod/player/BasicSuit.h"

#include <algorithm>
#include <set>

#include "App.h"
#include "iterface/IValue.h"
#include "kit/core/managers/LangManager.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/conf/CEquipForge.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

constexpr int32_t kSuitForever = 2147483647;

std::string basicSuitText(const char* pattern, int32_t sub, int32_t steps) {
    std::string name = CEquipForge::getSuitName(sub).value_or("") + "(" + rt::numberToString(steps) + ")";
    return langFormat(pattern, name);
}

}  // namespace

BasicSuit* BasicSuit::getInst() {
    if (!_inst) _inst = std::make_unique<BasicSuit>();
    return _inst.get();
}

// 3 or 4 pieces give one step, 5 to 7 give two, and 8 or more give three.
int32_t BasicSuit::stepsFor(int32_t n) {
    if (n >= 8) return 3;
    if (n >= 5) return 2;
    if (n >= 3) return 1;
    return 0;
}

void BasicSuit::arm(int32_t sub, int32_t steps, bool show, BuffList& list) {
    const CEquipForge::Suit* suit = CEquipForge::SUIT_ADD(sub);
    if (!suit) return;
    auto& active = list[sub];
    size_t end = std::min(static_cast<size_t>(std::max(steps, 0)), suit->eft.size());
    // Starts after the buffs already active, so calling again with the same steps adds none twice.
    // With one active and two steps, only the second effect is added.
    for (size_t i = active.size(); i < end; ++i) {
        const AttrEft& e = suit->eft[i];
        if (!e.value || !ExtBuffsLogic::inst) continue;
        auto buff = ExtBuffsLogic::inst->addBuffBytype(e.type, e.type2, e.value->v(), kSuitForever);
        if (!buff) continue;
        active.push_back(buff);
        buff->suit_id = sub;
        if (show) Pop::pop(basicSuitText("激活{0}效果", sub, steps));
    }
}

// Does nothing when no more than the requested steps are active. Emptied suits keep their entry in
// the list, which lets callers loop over the list while calling this.
void BasicSuit::disarm(int32_t sub, int32_t steps, bool show, BuffList& list) {
    auto it = list.find(sub);
    if (it == list.end() || static_cast<int32_t>(it->second.size()) <= steps) return;
    auto& active = it->second;
    // One below the requested count: the next arm with the same steps puts
    // the last one back.
    int32_t pops = static_cast<int32_t>(active.size()) - steps + 1;
    // With 3 active and 2 steps, two are popped and arm puts the second back. With 0 steps the
    // count is one more than there are buffs, so the empty check ends the loop.
    for (int32_t k = 0; k < pops && !active.empty(); ++k) {
        auto buff = active.back();
        active.pop_back();
        if (ExtBuffsLogic::inst) ExtBuffsLogic::inst->removeBuff(buff);
        if (show) Pop::pop(basicSuitText("{0}效果消失", sub, steps));
    }
}

void BasicSuit::checkPlayerSuit(const Pieces& pieces, bool show) {
    std::map<int32_t, int32_t> counts;
    std::set<int32_t> parts;
    for (const auto& p : pieces) {
        if (!p || p->sub_type() == 0) continue;
        // Only the first piece of each part counts towards a suit.
        if (!parts.insert(p->part()).second) continue;
        ++counts[p->sub_type()];
    }
    for (auto it = counts.begin(); it != counts.end();) {
        auto [sub, n] = *it;
        if (CEquipForge::SUIT_ADD(sub) && n >= 3) {
            disarm(sub, stepsFor(n), show, _equiped_buff_list);
            arm(sub, stepsFor(n), show, _equiped_buff_list);
            ++it;
        } else {
            // A suit below three pieces is dropped from the counts, so the loop at the end finds
            // it missing and removes its buffs.
            it = counts.erase(it);
        }
    }
    for (auto& [sub, active] : _equiped_buff_list)
        if (!counts.count(sub)) disarm(sub, 0, show, _equiped_buff_list);
}

// Unlike the worn check, pieces are not told apart by part. At most six are accepted, so a suit
// reaches two steps at the most.
void BasicSuit::checkEquipTotemSuit(const Pieces& pieces, bool show) {
    std::map<int32_t, int32_t> counts;
    int32_t seen = 0;
    for (const auto& p : pieces) {
        if (!p || p->sub_type() < 1000 || !CEquipForge::SUIT_ADD(p->sub_type())) continue;
        if (++seen > 6) return;  // a seventh piece: nothing changes
        ++counts[p->sub_type()];
    }
    for (auto it = counts.begin(); it != counts.end();) {
        auto [sub, n] = *it;
        // Suits of another type get no buffs here but stay in the counts, so the last loop leaves
        // their entries alone.
        if (CEquipForge::SUIT_ADD(sub)->type == CEquipForge::EQP_TOT_TYPE) {
            if (n < 3) {
                it = counts.erase(it);
                continue;
            }
            disarm(sub, stepsFor(n), show, _equiped_buff_list2);
            arm(sub, stepsFor(n), show, _equiped_buff_list2);
        }
        ++it;
    }
    for (auto& [sub, active] : _equiped_buff_list2)
        if (!counts.count(sub)) disarm(sub, 0, show, _equiped_buff_list2);
}

void BasicSuit::disArmsSuit() {
    // The buffs must be taken off the player before the list is cleared, as clearing alone would
    // lose the pointers needed to remove them.
    for (auto& [sub, active] : _equiped_buff_list2) disarm(sub, 0, false, _equiped_buff_list2);
    _equiped_buff_list2.clear();
}

}  // namespace tw
