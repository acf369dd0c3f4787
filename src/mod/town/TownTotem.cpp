/*
 * Loads the totem words of the open save, then takes a totem through feeding, the boss fight and
 * the level-up. Feeding adds experience once the item prompt is accepted. A challenge goes from
 * the dialogue to the pet picker to the fight, and its result comes back through onFightEnd, which
 * calls levelupTotem. The manor under challenge is held in _town across these callbacks. Callbacks
 * hold the object weakly, so one that outlives it does nothing. The player must exist before
 * construction, or the stored effects are not applied.
 */
#include "mod/town/TownTotem.h"

#include <algorithm>

#include "db/GameDb.h"
#include "db/XGameDbPetTotem.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/boss/BossMst.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CBoss.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetOp.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/town/VTown.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "utl/StageClickUtl.h"

namespace tw {

TownTotem::TownTotem() {
    const auto& db = GameDb::petTotemDb.ref();
    if (!db) return;
    rt::Value rows = db->selectTownTotemArr();
    if (!rows.isArray()) return;
    for (size_t i = 0; i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        const int32_t id = row["id"].toInt32();
        _list.insert_or_assign(id, ValueHelpLock(XGameDbPetTotem::decodeLvl(row)));
        // Uses the level just put into _list, so the entry must be inserted first; a level of 0
        // applies nothing.
        activeTotem(id, getTotemLvl(id), true);
    }
}

int32_t TownTotem::packed(int32_t id) const {
    auto it = _list.find(id);
    return it == _list.end() ? 0 : it->second.getV();
}

// Adds to the whole packed word, which leaves the level alone only while the experience stays
// within EXP_MASK. Level 1 with 40 experience is 67108864 + 40; adding 10 changes just the low
// part. A manor without an entry starts from 0.
void TownTotem::setTotemExpAdd(int32_t id, int32_t n) {
    auto it = _list.try_emplace(id, ValueHelpLock(0)).first;
    it->second.v(rt::add32(it->second.getV(), n));
}

int32_t TownTotem::getTotemExp(int32_t id) const { return packed(id) & EXP_MASK; }

// The shift drops the 26 experience bits: 134217728 + 5 gives level 2. Levels up to 31 leave the
// sign bit clear.
int32_t TownTotem::getTotemLvl(int32_t id) const { return packed(id) >> LVL_SHIFT; }

// Adds one to the level bits and clears the experience, so any surplus is lost: level 1 with 120
// experience becomes exactly 134217728, level 2 with 0. Changes memory only; the caller stores the
// word.
void TownTotem::setTotemLvAdd(int32_t id) {
    auto it = _list.find(id);
    if (it == _list.end()) return;
    const uint32_t word = static_cast<uint32_t>(it->second.getV()) + (1u << LVL_SHIFT);
    it->second.v(static_cast<int32_t>(word & ~static_cast<uint32_t>(EXP_MASK)));
}

// The price of a step sits in the row of the level it leads to, hence lvl + 1: from level 0 the
// first row is read.
int32_t TownTotem::getTotemExpMax(int32_t id, int32_t lvl) const {
    const CTown::TotemLevel* row = getLvCfg(id, lvl + 1);
    return row ? row->upitemcnt.v() : -1;
}

const CTown::TotemLevel* TownTotem::getLvCfg(int32_t id, int32_t lvl) {
    const CTown::TotemLevels* rows = CTown::totem_fight(id);
    if (!rows || lvl < 1 || lvl > static_cast<int32_t>(rows->size())) return nullptr;
    return &(*rows)[static_cast<size_t>(lvl - 1)];
}

// Effects add up, so a removal must name the same level that was applied before, or part of them
// stays on the player or is taken twice. Levels beyond the manor's rows are ignored.
void TownTotem::activeTotem(int32_t id, int32_t lvl, bool add) {
    const CTown::TotemLevels* rows = CTown::totem_fight(id);
    const auto& player = Global::player.ref();
    if (!rows || !player) return;
    const int32_t n = std::min(lvl, static_cast<int32_t>(rows->size()));
    for (int32_t i = 0; i < n; ++i) {
        const auto& e = (*rows)[static_cast<size_t>(i)].e;
        AttrCenter::getInst()->addAttr(player.get(), e.kind, e.attr, e.value.v(), add);
    }
}

void TownTotem::store(int32_t id) {
    if (const auto& db = GameDb::petTotemDb.ref()) db->updateTownObj(id, packed(id));
}

bool TownTotem::addExp(int32_t id, std::function<void()> uiCb) {
    // Gives a manor that was never fed an entry of level 0; try_emplace leaves an existing word
    // untouched.
    _list.try_emplace(id, ValueHelpLock(0));
    const int32_t lv = getTotemLvl(id);
    const int32_t exp = getTotemExp(id);
    if (lv > MAX_LVL - 1) return false;
    const CTown::TotemLevel* row = getLvCfg(id, lv + 1);
    if (!row) return false;
    // A bar of 100 with 30 fed asks for 70 items. At 0 or less the bar is full and only a won
    // challenge goes further, since feeding never raises the level.
    const int32_t need = getTotemExpMax(id, lv) - exp;
    if (need <= 0) {
        Pop::pop(TEXT_FULL_BAR);
        return false;
    }
    // The whole missing amount at once; the prompt takes the items (or
    // refuses with its own toast) before the experience is added.
    std::weak_ptr<TownTotem> self = weak_from_this();
    Material::alertItem(row->upitem(), need, [self, id, need, uiCb = std::move(uiCb)] {
        auto t = self.lock();
        if (!t) return;
        // The amount is the one fixed when the prompt opened, matching the items asked for. Memory
        // changes before store, which writes the current packed word.
        t->setTotemExpAdd(id, need);
        Pop::pop(TEXT_FED + std::to_string(need));
        t->store(id);
        if (uiCb) uiCb();
    });
    return true;
}

void TownTotem::fightTotemBoss() {
    std::shared_ptr<VTown> vt = currentTown ? currentTown() : nullptr;
    if (!vt) return;
    const int32_t id = vt->tid.v();
    if (getTotemLvl(id) >= MAX_LVL) {
        Pop::pop(TEXT_TOP);
        return;
    }
    // The object lives with the open save; a later save's totem is another.
    std::weak_ptr<TownTotem> self = weak_from_this();
    MapNpcUi::showByID(DIALOGUE_FIGHT, [self, vt, id] {
        auto t = self.lock();
        if (!t) return;
        const int32_t exp = t->getTotemExp(id);
        // Read when the dialogue is answered, so feeding done since it opened counts. Without a
        // next level max is -1, the test below passes, and _redayFightTotemBoss reports the top
        // level instead.
        const int32_t max = t->getTotemExpMax(id, t->getTotemLvl(id));
        if (exp < max) {
            Pop::pop(TEXT_NEED + std::to_string(max - exp) + TEXT_NEED_END);
            return;
        }
        // Set only once the bar is known to be full; the fight and its result take the manor from
        // here, not from currentTown, which may have changed by then.
        t->_town = vt;
        PetOp::getIdlePetsListX(rt::Handler::fn([self](const rt::Value& chosen) {
                                    auto t2 = self.lock();
                                    if (!t2) return;
                                    std::vector<std::shared_ptr<Pet>> pets;
                                    if (chosen.isArray()) {
                                        for (size_t i = 0; i < chosen.length(); ++i)
                                            if (auto p = chosen[i].native<Pet>()) pets.push_back(p);
                                    } else if (auto p = chosen.native<Pet>()) {
                                        pets.push_back(p);
                                    }
                                    t2->_redayFightTotemBoss(pets);
                                }),
                                std::nullopt, std::nullopt, MAX_PETS);
    });
}

void TownTotem::_redayFightTotemBoss(const std::vector<std::shared_ptr<Pet>>& pets) {
    // Repeats the limit given to the picker, because the method is public; an empty choice ends
    // quietly before any fee is taken.
    if (pets.empty() || static_cast<int32_t>(pets.size()) > MAX_PETS || !_town) return;
    const int32_t id = _town->tid.v();
    const int32_t tmplv = getTotemLvl(id);
    const CTown::TotemLevel* cfg = getLvCfg(id, tmplv + 1);
    if (!cfg) {
        Pop::pop(TEXT_TOP);
        return;
    }
    // Comes after every check that can refuse the fight, so a refused challenge costs nothing.
    // From here on the fee is spent, whatever the outcome.
    if (!GlobalGold::consumableGold(FIGHT_FEE)) return;
    StageClickUtl::removeAll();
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    std::weak_ptr<TownTotem> self = weak_from_this();
    // tmplv is the level at the start of the fight, kept by value so that onFightEnd can tell
    // whether the totem has risen since.
    des->win_cb = [self, tmplv](bool win) {
        if (auto t = self.lock()) t->onFightEnd(win, tmplv);
    };
    des->enemy = BossEntry::fromTeam(CBoss::getBoss(cfg->boss.id));
    const int32_t lvl = cfg->boss.lvl.v();
    des->lvl = [lvl] { return lvl; };
    for (const auto& p : pets) des->my_team.push_back(p);
    des->fix = cfg->boss.str;
    des->fail = FIGHT_TRIES;
    BossAdvanture::startFight(des);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void TownTotem::onFightEnd(bool win, int32_t tmplv) {
    if (!win || !_town) return;
    const int32_t id = _town->tid.v();
    const int32_t L = getTotemLvl(id);
    // A level reached meanwhile (another fight) is not raised twice.
    if (tmplv < L || getTotemExp(id) < getTotemExpMax(id, L)) return;
    if (L < MAX_LVL && getLvCfg(id, L + 1))
        levelupTotem();
    else if (L >= MAX_LVL)
        Pop::pop(TEXT_TOP);
}

void TownTotem::levelupTotem() {
    GameUi::popView();
    if (!_town) return;
    const int32_t id = _town->tid.v();
    const int32_t L = getTotemLvl(id);
    if (L < MAX_LVL) {
        // The order matters: the effects of levels 1 to L come off, the word is raised and stored,
        // then levels 1 to L + 1 go on. Without the removal, going from 1 to 2 would count level 1
        // twice.
        activeTotem(id, L, false);
        setTotemLvAdd(id);
        store(id);
        activeTotem(id, L + 1, true);
        Pop::pop(TEXT_LEVELLED);
    } else {
        Pop::pop(TEXT_TOP);
    }
}

}  // namespace tw
