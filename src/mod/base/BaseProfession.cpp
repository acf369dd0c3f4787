/*
 * Keeps a profession's level, free points, skills and the experience still needed, from load to
 * shutdown. Below the item threshold acquireExp grants levels and points; from there on a level is
 * bought with an item, through the alert of checkUpSkill and then buyPoint. addPoints spends a
 * point on a skill and saves. initPlayerPro restores these values, and shutdown turns skill levels
 * back into points. The trial skill in _job_adv stands outside _skills and has its own stored
 * pause.
 */
#include "mod/base/BaseProfession.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProfession.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/skill/SNorAttrEftSkills.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

int32_t baseprofession_clamp(int32_t v, int32_t hi) { return std::clamp(v, 0, hi); }

}  // namespace

BaseProfession::BaseProfession() = default;
BaseProfession::~BaseProfession() = default;

// The trial skill goes first, in a copy of the list only. Since it is never put into _skills here,
// saving, loading and refunding pass it by.
BaseProfession::SkillList BaseProfession::show_data() const {
    if (!_job_adv) return _skills;
    SkillList out;
    out.reserve(_skills.size() + 1);
    out.push_back(_job_adv);
    out.insert(out.end(), _skills.begin(), _skills.end());
    return out;
}

bool BaseProfession::need_item() const { return lvl() >= CProfession::MAX_EXP_LVL; }

int32_t BaseProfession::lvl_exp() const {
    // The cast keeps the fraction of 1/20, so each level costs 1.95 times the one before: 200000
    // at level 0 and about 390000 at level 1.
    const double rate = CCV::INT_2 - static_cast<double>(CCV::INT_1) / CCV::INT_20;
    return rt::toInt32(static_cast<double>(CCV::INT_10000) * CCV::INT_20 * std::pow(rate, lvl()));
}

std::string BaseProfession::exp_str() const { return need_item() ? "-" : rt::numberToString(exp()); }

// ---- points --------------------------------------------------------------------

bool BaseProfession::checkUpSkill(const std::shared_ptr<VSkillData>& skill) {
    // True means that a free point can be spent now. False may also mean that an alert was opened;
    // the purchase then goes on in buyPoint once the player confirms.
    if (!skill) return false;
    if (skill->lvl() > CProfession::MAX_SKILL_LVL - 1 || skill->lvl() >= skill->lvl_max) {
        Pop::pop("达到技能等级上限");
        return false;
    }
    if (ap() > CCV::INT_0) return true;
    if (lvl() >= CProfession::MAX_LVL) {
        Pop::pop("已达到当前职业技能上限");
        return false;
    }
    // Below the item threshold points come from experience alone, so nothing is offered for sale.
    if (!need_item()) {
        Pop::pop("点数不足");
        return false;
    }
    const ItemObject* item = CItem::ITEM_PROFESSION_UPGRADE;
    const int32_t n = CProfession::getUpdateSkillCost(lvl());
    if (!Material::preCheckComsumable(item, n)) return false;
    std::string text = "升级消耗" + CItem::getName(item) + " x" + rt::numberToString(n) + "\n" + "(" +
                       "100级地图有概率获得" + ")";
    // The alert may outlive the profession (a change of profession while it
    // is open): the confirm holds it weakly.
    std::weak_ptr<BaseProfession> self = std::static_pointer_cast<BaseProfession>(weak_from_this().lock());
    // Both levels are copied now, so that buyPoint can tell whether anything moved while the alert
    // was open. The lambda also shares ownership of the skill, which keeps its pointer valid even
    // if the profession drops it.
    const int32_t offeredLvl = lvl();
    const int32_t offeredSkillLvl = skill->lvl();
    GameUi::showAlert(text, [self, skill, offeredLvl, offeredSkillLvl] {
        if (auto p = self.lock())
            p->buyPoint(skill, offeredLvl, offeredSkillLvl);
        else
            Pop::pop(TEXT_STALE_OFFER);
    });
    return false;
}

void BaseProfession::buyPoint(const std::shared_ptr<VSkillData>& skill, int32_t offeredLvl, int32_t offeredSkillLvl) {
    // Everything is checked again before anything is taken: the offer was
    // made for this level, with no point left and the skill at this level,
    // on a profession that still holds the skill (a shutdown empties it).
    const bool held = std::find(_skills.begin(), _skills.end(), skill) != _skills.end();
    if (!held || lvl() != offeredLvl || ap() > CCV::INT_0 || skill->lvl() != offeredSkillLvl ||
        lvl() >= CProfession::MAX_LVL || !need_item() || skill->lvl() > CProfession::MAX_SKILL_LVL - 1 ||
        skill->lvl() >= skill->lvl_max) {
        Pop::pop(TEXT_STALE_OFFER);
        return;
    }
    const int32_t n = CProfession::getUpdateSkillCost(lvl());
    if (!Material::checkComsumable(CItem::ITEM_PROFESSION_UPGRADE, n)) return;
    // The bought level brings one point, which addPoints spends at once: level 50 with no point
    // and a skill at 3 ends as level 51, no point and the skill at 4. The level goes up first
    // because addPoints saves the row. The force flag skips checkUpSkill, whose conditions were
    // tested above.
    _lvl.v(lvl() + 1);
    _ap.v(ap() + 1);
    addPoints(skill, true);
    DgBindingUtils::propertyChanged(this, "lvl");
}

void BaseProfession::addPoints(const std::shared_ptr<VSkillData>& skill, bool force) {
    if (!skill) return;
    if (!force && !checkUpSkill(skill)) return;
    _ap.v(ap() - 1);
    skill->lvl(skill->lvl() + 1);
    // The player receives the skill only on the step from 0 to 1; on later levels it was handed
    // over before.
    if (skill->lvl() == 1 && Global::player) Global::player->addSkill(skill);
    DgBindingUtils::propertyChanged(this, "ap");
    save();
}

void BaseProfession::changePause(const std::shared_ptr<VSkillData>& skill, bool pause) {
    if (!skill) return;
    skill->pause(pause);
    // The pause of the trial skill goes to the extra store, where addProfessionChallenge reads it
    // back, so the profession's row need not be saved.
    if (_job_adv && skill == _job_adv) {
        if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::ADV_JOB_EXT, pause ? 1 : 0);
        return;
    }
    if (Global::player) Global::player->flushSkillTrigerRate();
    save();
}

const BaseProfession::SkillList& BaseProfession::getSkillByObj(const std::vector<double>& levels) {
    // Sets the levels on the profession's own skills, with 0 for a skill that has no entry: {3} on
    // two skills gives 3 and 0. Points are not touched and nothing is saved.
    for (size_t i = 0; i < _skills.size(); ++i)
        _skills[i]->lvl(checkLvl(i < levels.size() ? rt::toInt32(levels[i]) : 0));
    return _skills;
}

// A level over the cap falls back to 1, unlike in initPlayerPro, where it is cut to the cap.
int32_t BaseProfession::checkLvl(int32_t v) { return v > CProfession::MAX_SKILL_LVL ? 1 : v; }

// ---- experience ------------------------------------------------------------------

void BaseProfession::acquireExp(int32_t e) {
    if (need_item()) return;
    if (e != 0) {
        // exp counts down what the level still needs. With 300 left a gain of 500 gives -200,
        // stored as 0, and that 0 triggers the level below. The wider type keeps the subtraction
        // from overflowing.
        const int64_t left = static_cast<int64_t>(exp()) - e;
        _exp.v(left < 0 ? 0 : rt::toInt32(static_cast<double>(left)));
    }
    const bool up = exp() == 0;
    if (up) {
        // One level at most: what the level did not need is lost.
        _lvl.v(lvl() + 1);
        // The level is already raised when lvl_exp runs next, so the new countdown starts at the
        // cost of the new level.
        _ap.v(ap() + 1);
        _exp.v(lvl_exp());
    }
    Log::addProfessionExp(e);
    DgBindingUtils::propertyChanged(this, "exp");
    DgBindingUtils::propertyChanged(this, "ap");
    // Gains that do not complete a level are not written here; they reach the row with the next
    // save.
    if (up) save();
}

// ---- the saved row ---------------------------------------------------------------

ProfessionSaveRow BaseProfession::saveRow() const {
    ProfessionSaveRow r;
    r.type = type;
    r.lvl = lvl();
    r.ap = ap();
    r.glvl = glvl();
    r.exp = exp();
    // Levels and pauses are listed by position and initPlayerPro reads them by index, so the order
    // of _skills must stay the same between saving and loading.
    for (const auto& s : _skills) r.skills.emplace_back(s->lvl(), s->pause());
    return r;
}

void BaseProfession::save() {
    if (GameDb::pro) GameDb::pro->updateObj(saveRow());
}

// Needs type and _skills to be filled first, as only skills already in the list are marked.
void BaseProfession::setSkillType() {
    for (auto& s : _skills) s->profession_type = type;
}

void BaseProfession::initPlayerPro(int32_t expArg) {
    rt::Value row = GameDb::pro ? GameDb::pro->selectItemsArr(type) : rt::Value::object();
    auto decoded = [&row](const std::string& key) { return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_PRO); };
    // A damaged or foreign row is bounded: a value past its range becomes
    // the top of the range (not 0, which would lose the levels), below it 0.
    int32_t total = 0;
    for (size_t i = 0; i < _skills.size(); ++i) {
        const std::string n = std::to_string(i);
        const int32_t level = baseprofession_clamp(decoded("s" + n), CProfession::MAX_SKILL_LVL);
        const bool paused = row["ps" + n].toInt32() != 0;
        // An unlearned skill is left as it is and is not handed to the player.
        if (level == CCV::INT_0) continue;
        total += level;
        // The sum of skill levels may not pass the level cap. If the cap were 100, levels 60, 30
        // and 20 would reach 110 at the third, so that skill and all after it are left out.
        if (total > CProfession::MAX_LVL) break;
        auto& skill = _skills[i];
        skill->lvl(level);
        skill->pause(paused);
        if (Global::player) Global::player->addSkill(skill);
    }
    // The level has to be in place before the experience below, since lvl_exp and need_item are
    // both worked out from it.
    _lvl.v(baseprofession_clamp(decoded("lvl"), CProfession::MAX_LVL));
    _glvl.v(baseprofession_clamp(decoded("glv"), 1));
    _ap.v(baseprofession_clamp(decoded("ap"), CProfession::MAX_LVL));
    if (glvl() > 0) initProfessionChallenge();
    const int32_t stored = decoded("exp");
    // An amount of at least 1 from the caller wins over the saved one; with neither, the countdown
    // starts at the full cost of the level.
    _exp.v(expArg >= 1 ? expArg : stored > 0 ? stored : lvl_exp());
    // What is still needed never passes what the whole level costs.
    if (!need_item() && lvl_exp() > 0 && exp() > lvl_exp()) _exp.v(lvl_exp());
    DgBindingUtils::propertyChanged(this, "ap");
}

void BaseProfession::shutdown(BaseRole* role) {
    int32_t v = 0;
    for (auto& s : _skills) {
        // Each level becomes a free point again: skills at 3 and 4 with one point left make 8
        // points. The skill leaves the role before its level drops to 0.
        v += s->lvl();
        if (role) role->removeSkill(s);
        s->lvl(0);
    }
    _ap.v(ap() + v);
    // Saving comes before the list is cleared, so the row gets every skill at level 0 together
    // with the refunded points. It also comes before glvl is zeroed, so the row keeps the trial
    // mark for the next load.
    save();
    _skills.clear();
    removeProfessionChallenge();
    _glvl.v(0);
}

// ---- the trial -------------------------------------------------------------------

void BaseProfession::makeChallenge(const std::string& trialName, int32_t incident) {
    // If the skill is missing or of another class the cast gives null, and _job_adv stays what it
    // was.
    auto skill = std::dynamic_pointer_cast<SNorPlayerAttrCenter>(VSkillData::getRoleSkill(91, 1, 1));
    if (skill) {
        skill->setAttrs(trialName, 5, 101, incident);
        _job_adv = skill;
    }
    BaseProfession::addProfessionChallenge();
}

void BaseProfession::addProfessionChallenge() {
    if (!_job_adv) return;
    _job_adv->lvl_max = 1;
    // Restores the pause that changePause stored as 1; without the store the skill runs unpaused.
    _job_adv->pause(GameDb::ext_int && GameDb::ext_int->getTempExtVal(CDbExt::ADV_JOB_EXT) == 1);
}

void BaseProfession::initProfessionChallenge() {
    // An existing trial skill ends the call here, so apply2 is not run for it again.
    if (_job_adv) return;
    addProfessionChallenge();
    if (_job_adv) _job_adv->apply2(Global::player.get(), nullptr, nullptr, nullptr, nullptr);
}

void BaseProfession::removeProfessionChallenge() {
    // Pauses the skill directly and not through changePause, so the player's stored choice
    // survives.
    if (_job_adv) _job_adv->pause(true);
}

// ---- bindings --------------------------------------------------------------------

const DgProperty* BaseProfession::findProperty(std::string_view n) const {
    // The names must match those passed to propertyChanged above. Only glvl can be written by
    // name; the other entries have no setter.
    static const DgPropertyTable<BaseProfession> table = [] {
        DgPropertyTable<BaseProfession> t;
        t.add("exp", [](const BaseProfession& p) { return rt::Value(p.exp()); });
        t.add("ap", [](const BaseProfession& p) { return rt::Value(p.ap()); });
        t.add("lvl", [](const BaseProfession& p) { return rt::Value(p.lvl()); });
        t.add("glvl", [](const BaseProfession& p) { return rt::Value(p.glvl()); },
              [](BaseProfession& p, const rt::Value& v) { p.glvl(v.toInt32()); });
        t.add("exp_str", [](const BaseProfession& p) { return rt::Value(p.exp_str()); });
        t.add("need_item", [](const BaseProfession& p) { return rt::Value(p.need_item()); });
        t.add("type", [](const BaseProfession& p) { return rt::Value(p.type); });
        t.add("name", [](const BaseProfession& p) { return rt::Value(p.name); });
        return t;
    }();
    if (const DgProperty* p = table.find(n)) return p;
    return DgVo::findProperty(n);
}

}  // namespace tw
