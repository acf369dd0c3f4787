/*
 * Runs a cave climbed ten levels at a time. The adventure asks the shared progress object for the
 * current level, builds one pooled monster scaled to it, and reports each result back: a loss
 * returns to level 1 of the grade, a win moves up one level. Winning level 10 sets win_reset,
 * which the map pop-up needs before it sells a step up. Grade and level live in the progress
 * object, so the pop-up and the fights see the same state, and changes are announced through its
 * static side for bound views.
 */
#include "mod/advanture/pettower/PetTowerAdvanture.h"

#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/core/DgObjectPool.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/ModeGuard.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CLog.h"
#include "mod/conf/CPetTalent.h"
#include "mod/core/GameUi.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr const char* kPetTowerMode = "pet tower";

}  // namespace

// ---- progress ----------------------------------------------------------------------

PetTowerHelp::PetTowerHelp() {
    _side.define("cur_step", [this] { return rt::Value(cur_step()); });
    _side.define("cur_lvl", [this] { return rt::Value(cur_lvl()); });
    // Starts from grade 0 when no save is open or the stored value is outside 0 to MAX_STEP.
    int32_t saved = 0;
    if (GameDb::ext_obj)
        saved = DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_PETTOWER_LVL),
                                       CDbExt::ADV_PETTOWER_LVL);
    // A damaged value gives a grade the cave has not.
    if (saved < 0 || saved > MAX_STEP) saved = 0;
    // Passes false because the value was just read and needs no writing back.
    set_cur_step(saved, false);
}

// Grade 2 at inner level 3 gives 23; grade 0 at level 10 gives 10, so each grade covers its own
// ten numbers without overlap.
int32_t PetTowerHelp::cur_lvl() const { return rt::add32(10 * _cur_step.v(), _cur_lvl.v()); }

// Announces only "cur_step". The shown level depends on the grade too, so the callers that move
// the grade announce "cur_lvl" themselves.
void PetTowerHelp::set_cur_step(int32_t step, bool save) {
    _cur_step.v(step);
    if (save && GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::ADV_PETTOWER_LVL, DBValueHelp::encodeInt(step, CDbExt::ADV_PETTOWER_LVL));
    DgBindingUtils::propertyChanged(&_side, "cur_step");
}

std::string PetTowerHelp::title() const {
    const int32_t s = cur_step();
    return langFormat(TEXT_TITLE, cur_lvl(), 10 * s + 1, 10 * s + 10);
}

void PetTowerHelp::openTipView() {
    if (!showTip) return;
    // The pop-up can outlive this object, so its callback holds a weak pointer and does nothing
    // once the cave is gone.
    std::weak_ptr<PetTowerHelp> self = inst.ref();
    showTip(
        [self](int32_t choice) {
            if (auto h = self.lock()) ModeGuard::run(kPetTowerMode, [&] { h->_openTipViewCb(choice); });
        },
        title(), std::string());
}

void PetTowerHelp::_openTipViewCb(int32_t choice) {
    std::weak_ptr<PetTowerHelp> self = inst.ref();
    switch (choice) {
        case 1:
            // Grade 0 has nothing below it, so no payment is asked for.
            if (cur_step() == 0) return;
            Material::alertItem(CItem::ITEM_SOUL1, 30, [self] {
                if (auto h = self.lock()) h->downStep();
            });
            return;
        case 2:
            Advanture::switchAdvantureByType(Advanture::ADV_TYPE_PETTOWER);
            GameUi::showView(GameUi::VIEW_FIGHT);
            return;
        case 3:
            // Both refusals come before the item prompt, so a player who cannot step up is not
            // asked to pay. For grade 2 the text names level 30.
            if (!win_reset) {
                Pop::pop(langFormat(TEXT_NEED_WIN, 10 * (cur_step() + 1)));
                return;
            }
            if (cur_step() >= MAX_STEP) {
                Pop::pop(TEXT_TOP);
                return;
            }
            Material::alertItem(CItem::ITEM_SOUL3, 30, [self] {
                if (auto h = self.lock()) h->upgradeStep();
            });
            return;
        default: return;
    }
}

void PetTowerHelp::upgradeStep() {
    // Checked again because this runs from the item prompt's callback, later than the check in the
    // pop-up.
    if (!win_reset) {
        Pop::pop(langFormat(TEXT_NEED_WIN, 10 * (cur_step() + 1)));
        return;
    }
    // One win of level 10 pays for one step; the next grade must be won afresh.
    win_reset = false;
    if (cur_step() <= MAX_STEP - 1) set_cur_step(cur_step() + 1, true);
    _cur_lvl.v(1);
    Pop::pop(TEXT_UP);
    DgBindingUtils::propertyChanged(&_side, "cur_step");
    DgBindingUtils::propertyChanged(&_side, "cur_lvl");
}

// Keeps the level inside the grade: at grade 3, level 4, the shown level goes from 34 to 24.
void PetTowerHelp::downStep() {
    if (cur_step() <= 0) return;
    set_cur_step(cur_step() - 1, true);
    Pop::pop(TEXT_DOWN);
    DgBindingUtils::propertyChanged(&_side, "cur_lvl");
}

// The constant true lets endFight return this call directly as its answer to a loss.
bool PetTowerHelp::failStart() {
    _cur_lvl.v(1);
    DgBindingUtils::propertyChanged(&_side, "cur_lvl");
    return true;
}

void PetTowerHelp::win() {
    _cur_lvl.v(_cur_lvl.v() + 1);
    // The inner level stays within 1 to 10: winning level 10 makes 11, which wraps to 1 in the
    // same grade and unlocks the step up.
    if (_cur_lvl.v() > 10) {
        _cur_lvl.v(1);
        win_reset = true;
    }
    DgBindingUtils::propertyChanged(&_side, "cur_lvl");
}

// ---- monsters ----------------------------------------------------------------------

PetTowerMst::PetTowerMst() { rtype = 4; }

std::shared_ptr<PetTowerMst> PetTowerMst::getNewInst(int32_t L, int32_t) {
    std::shared_ptr<PetTowerMst> m = DgObjectPool::getObject<PetTowerMst>();
    m->initRole();
    m->init(L, {140, 13, 17, 12});
    // Levels 5 and 10 of a grade are the stronger ones. At L = 25 the last two skills get 3 and 7
    // (3.5 and 7.5 cut to integers) and mp is 6000.
    if (L % 5 == 0) {
        const int32_t skills[4][2] = {
            {21, 10}, {66, 10}, {102, rt::toInt32(1 + L / 10.0)}, {41, rt::toInt32(5 + L / 10.0)}};
        for (const auto& s : skills)
            if (auto k = VSkillData::getMstSkill(s[0], s[1])) m->addSkill(k);
        m->mp(rt::toInt32(1000 + 200.0 * L));
    }
    const SoulPlug* souls = SoulPlug::inst();
    m->soul0(souls->setSoulValue(souls->setSoulValue(m->soul0(), 1, 6), 2, 4));
    return m;
}

void PetTowerMst::init(int32_t L, const Growth& g) {
    _lvl.v(L);
    lvl(L);
    // U is the common base that each growth factor multiplies. At L = 10 it is 100 + 90 + 24 =
    // 214, so hp is 214 * 140 + 20 = 29980. The double constants keep the quadratic term from
    // integer division.
    const double U = 100 + 9.0 * L + 24.0 * L * L / 100;
    convert(rt::Value::object({{"hp", U * g.hp + 20},
                               {"atk", 10 + g.atk * U},
                               {"def", 12 + g.def * U},
                               {"dex", 2 + g.dex * U},
                               {"crit_size", 150 + 10.0 * L},
                               {"crit_rate", 100},
                               {"crit_def", 100 + 5.0 * L}}));
    nickname = creatNickName(7) + rt::numberToString(L) + "层";
    win_exp = CExp::getMstExp(115);
    calculateCombat();
    mid(102);
    addExtGlobal();
}

void PetTowerMst::shutDown() {
    BaseMst::shutDown();
    // Goes back to the pool last, after the base clean-up, since a freed object may be handed out
    // again.
    if (obj_cls) DgObjectPool::freeObject(*obj_cls, *this);
}

// ---- the mode ----------------------------------------------------------------------

PetTowerAdvanture::PetTowerAdvanture() : _logic(PetTowerHelp::inst.ref()) {}

std::shared_ptr<BaseRole> PetTowerAdvanture::getEnermy(int32_t i) {
    return ModeGuard::run(kPetTowerMode,
        [&]() -> std::shared_ptr<BaseRole> {
            if (!_logic) return nullptr;
            return PetTowerMst::getNewInst(_logic->cur_lvl(), i);
        },
        std::shared_ptr<BaseRole>());
}

bool PetTowerAdvanture::waiting() {
    // The false leaves fallen members down, and nothing is healed while the full heal is still
    // owed.
    ModeGuard::run(kPetTowerMode, [&] { _heal_plug.checkHeal(&getMyTeam(), false); });
    return false;
}

bool PetTowerAdvanture::enable_auto_cure() {
    // Level 1 answers before the owed heal is looked at, so a heal owed since start is used up at
    // the first call on a later level.
    if (_logic && _logic->lvl_in_step() % 10 == 1) return true;
    if (_heal_plug.force_heal()) {
        _heal_plug.force_heal(false);
        return true;
    }
    return false;
}

void PetTowerAdvanture::start(const rt::Value& obj) {
    ModeGuard::run(kPetTowerMode, [&] {
        BaseAdvanture::start(obj);
        if (_logic) _logic->failStart();
        _heal_plug.reset();
    });
}

std::string PetTowerAdvanture::map_name() const {
    return "试炼洞窟" + rt::numberToString(_logic ? _logic->cur_lvl() : 1) + "层";
}

bool PetTowerAdvanture::endFight(bool win, const AdvFightInfo&) {
    return ModeGuard::run(kPetTowerMode,
        [&] {
            if (!_logic) return false;
            if (!win) return _logic->failStart();
            bool dropped = false;
            const int32_t s = _logic->cur_step();
            // The chance falls with the grade: 105 at grade 0 is certain, grade 1 has 98 percent
            // and grade 5 has 70.
            if (_logic->lvl_in_step() % 10 == 0 && rt::random() * 100 < 105 - 7 * s) {
                const auto& materials = CPetTalent::talent_material_lvl();
                if (s >= 0 && static_cast<size_t>(s) < materials.size()) {
                    DropItemsPlug::getInst()->_dropItems(materials[static_cast<size_t>(s)], &_map_obj_for_drop, 1);
                    dropped = true;
                }
            }
            Log::addLog("挑战成功,通过: 试炼洞窟" + rt::numberToString(_logic->cur_lvl()) + " 层",
                        CLog::LOG_PETTOWER_WIN);
            // Must follow the drop and the log, which both need the level just beaten; win()
            // changes it.
            _logic->win();
            return dropped;
        },
        false);
}

}  // namespace tw
