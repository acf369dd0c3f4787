/*
 * Fuses two pets that share an age-effect skill: the consumed pet is removed, and the main pet's
 * skill may rise one level. The player first picks a blessing from a randomly drawn list;
 * selectForgeSkill keeps it, and getForgeRate and forge then work on that blessing's skill. Each
 * fusion carried through can also earn proficiency in the skill, which widens later blessing draws
 * and lets more of a blessing count towards the rate. Proficiency is stored as experience per
 * skill, while levels and their sum are derived from it in memory.
 */
#include "mod/mapTotem/MapTotem03Forge.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPet.h"
#include "iterface/IPlayerAgeEft.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

constexpr int32_t kForgeKey = CDbExt::MAPNPC_AGESKILLFORGE;

std::string forgeNum(double v) { return rt::numberToString(v); }

// The skill's stored form, comparable with the second value of a pet's skills pair. A skill that
// is not an SPlayerAgeEftSkill gives its bare level, and null gives 0.
int32_t forgePacked(const std::shared_ptr<VSkillData>& s) {
    if (auto* a = dynamic_cast<SPlayerAgeEftSkill*>(s.get())) return a->getDbV();
    return s ? s->lvl() : 0;
}

}  // namespace

const std::vector<int32_t>& MapTotem03Forge::skills() {
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> v;
        for (int32_t n : {6157, 6156, 6158, 6159, 6147, 6138, 6139, 6140, 6145, 6149, 6146, 6144, 6142, 6143, 6136,
                          6151, 6150, 6137, 6148})
            v.push_back(CSkill::XSKILL_TAG + n);
        return v;
    }();
    return ids;
}

// Built on first use for each save. The constructor is the one place that reads the stored
// proficiency, so GameDb::ext_obj has to be set before the first call.
std::shared_ptr<MapTotem03Forge> MapTotem03Forge::inst() {
    auto& i = _inst.ref();
    if (!i) i = std::make_shared<MapTotem03Forge>();
    return i;
}

// The default name is the first skill's name plus "晶石"; anything else counts as renamed. An empty
// nickname never does, while a pet of another type or without skills counts as renamed as soon as
// it has one.
bool MapTotem03Forge::renamed(const Pet& pet) {
    if (pet.nnickname.empty()) return false;
    if (pet.type != 11 || pet.skills.empty()) return true;
    return pet.nnickname != CSkill::getName(pet.skills.front().first) + "晶石";
}

// Square-root growth, truncated: taking INT_10 as 10, 40 experience gives level 2, 89 still 2, and
// 90 gives 3.
int32_t MapTotem03Forge::profLevel(int32_t exp) {
    return rt::toInt32(std::sqrt(static_cast<double>(exp) / CCV::INT_10));
}

// The key must be a whole number within int32 range, so that the later toInt32 neither wraps nor
// truncates it into a different skill id.
bool MapTotem03Forge::entryReadable(const std::string& key, const rt::Value& code) {
    const double id = rt::stringToNumber(key);
    return !key.empty() && std::isfinite(id) && id == std::trunc(id) && id >= -2147483648.0 && id <= 2147483647.0 &&
           DBValueHelp::isCode(code);
}

MapTotem03Forge::MapTotem03Forge() {
    if (!GameDb::ext_obj) return;
    rt::Value saved = GameDb::ext_obj->getTempExtVal(kForgeKey);
    if (!saved.isObject()) return;
    for (const auto& key : saved.asObject()->keys()) {
        // An entry that names no skill or holds no code is left out.
        if (!entryReadable(key, saved[key])) continue;
        const int32_t id = rt::toInt32(rt::stringToNumber(key));
        // The skill id shifted left by 3 is the decoding key and must match the one saveAll
        // encodes with.
        const int32_t exp = DBValueHelp::decodeInt(saved[key], rt::shl32(id, 3));
        _npcs_exp[id] = ValueHelp(exp);
        _npc_lvs[id] = ValueHelp(profLevel(exp));
    }
    recount();
}

void MapTotem03Forge::recount() {
    int32_t sum = 0;
    for (const auto& [id, lv] : _npc_lvs) sum += lv.v();
    _lvl.v(sum);
}

void MapTotem03Forge::start(const rt::Value&) {
    if (!GameUi::hasView(ViewIds::VIEW_POI_TOTEM03_NPCSHOP)) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    auto open = [] { PetScreens::show(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, rt::Value(nullptr), true, false); };
    if (MapNpcUi::dialogue)
        MapNpcUi::showByID(DIALOGUE, open);
    else
        open();
}

// ---- blessings ----------------------------------------------------------------------------

const std::vector<MapTotem03Forge::BlessPtr>& MapTotem03Forge::getNpcList() {
    // An empty list triggers a free draw that ignores proficiency. A draw can itself come out
    // empty, in which case the next call draws again.
    if (_bless_list.empty()) initBlessList(true);
    return _bless_list;
}

void MapTotem03Forge::initBlessList(bool plain) {
    _bless_list.clear();
    for (int32_t id : skills()) {
        const double r = rt::random();
        int32_t top = CCV::INT_3;
        int32_t v = 0;
        if (!plain && _npc_lvs.count(id)) {
            top = rt::toInt32(_npc_lvs[id].v() + CCV::INT_3);
            v = rt::toInt32(top * r);
        } else {
            // Gives 0, 1 or 2. A skill that draws 0 is left out below, so about a third of the
            // skills are missing from a plain draw. With proficiency 4 the other branch has top 7
            // and draws 0 to 6.
            v = rt::toInt32(r * 3);
        }
        if (v > 0) _bless_list.push_back(std::make_shared<Bless>(id, v, top - 1));
    }
}

void MapTotem03Forge::refreshBlessList(std::function<void()> cb) {
    // The first call only shows the price; confirming calls this method again with the flag set,
    // and that call pays. The flag is not reset here, so later refreshes charge without asking.
    if (!_tip_money) {
        _tip_money = true;
        std::weak_ptr<MapTotem03Forge> self = std::dynamic_pointer_cast<MapTotem03Forge>(shared_from_this());
        GameUi::showAlert(TEXT_REFRESH_PRICE, [self, cb] {
            if (auto s = self.lock()) s->refreshBlessList(cb);
        });
        return;
    }
    if (Global::consumableGold(CCV::INT_100000)) initBlessList(false);
    // Runs whether or not the payment succeeded, so the callback cannot take it as a sign of a new
    // list.
    if (cb) cb();
}

void MapTotem03Forge::selectForgeSkill(const BlessPtr& bless, const std::shared_ptr<Pet>& pet) {
    _selected_bless = bless;
    PetScreens::show(ViewIds::VIEW_POI_TOTEM03FORGE,
                     rt::Value::object({{"npc", bless ? rt::Value(bless) : rt::Value(nullptr)},
                                        {"pet", pet ? rt::Value(pet) : rt::Value(nullptr)}}),
                     true, false);
}

// ---- pets' age skills -------------------------------------------------------------------------

std::vector<std::shared_ptr<VSkillData>> MapTotem03Forge::getAgeSkill(Pet& pet) {
    std::vector<std::shared_ptr<VSkillData>> out;
    for (const auto& s : pet.dynamic_skill_list())
        if (dynamic_cast<IPlayerAgeEft*>(s.get())) out.push_back(s);
    return out;
}

std::vector<int32_t> MapTotem03Forge::getAgeSkillIds(Pet& pet) {
    std::vector<int32_t> out;
    for (const auto& s : getAgeSkill(pet)) out.push_back(s->type);
    return out;
}

int32_t MapTotem03Forge::getMaxAgeSkillLv(Pet& pet, int32_t sid) {
    int32_t best = 0;
    for (const auto& s : getAgeSkill(pet))
        if (s->type == sid) best = std::max(best, s->lvl());
    return best;
}

// Returns the first match in list order, not the highest; the level must be strictly greater than
// above.
std::shared_ptr<VSkillData> MapTotem03Forge::getTarSkill(Pet& pet, int32_t sid, int32_t above) {
    for (const auto& s : getAgeSkill(pet))
        if (s->type == sid && s->lvl() > above) return s;
    return nullptr;
}

// ---- fusion ------------------------------------------------------------------------------------

int32_t MapTotem03Forge::getForgeRate(Pet* main, Pet* consumed, bool show) {
    if (!main || !consumed) return 0;
    if (!_selected_bless) {
        if (show) Pop::pop(TEXT_NO_DATA);
        return 0;
    }
    const int32_t sid = _selected_bless->sid;
    auto m = getTarSkill(*main, sid, 0);
    if (!m) {
        if (show) Pop::pop(rt::escapeMarkup(main->nickname) + "缺少技能: " + CSkill::getName(sid));
        return 0;
    }
    auto c = getTarSkill(*consumed, sid, m->lvl());
    if (!c) {
        if (show) Pop::pop(rt::escapeMarkup(consumed->nickname) + "不满足: " + CSkill::getName(sid) + "等级大于" + forgeNum(m->lvl()));
        return 0;
    }
    // A blessing counts only up to the player's proficiency level in that skill. With main level
    // 1, consumed level 2 and b 2, the rate is 10 + 20*2/4 + 18*1 = 38.
    const int32_t b = std::min(_selected_bless->v, getNpcLvl(sid));
    int32_t rate = rt::toInt32(CCV::INT_10 + CCV::INT_20 * static_cast<double>(b) / (m->lvl() + CCV::INT_3) +
                               CCV::INT_18 * (c->lvl() - m->lvl()));
    // Each failed fusion adds one point for this skill and a success resets them, so enough
    // failures in a row guarantee the next attempt.
    if (main->skill_exp && main->skill_exp->getSkillExp(sid) >= CCV::INT_5) rate = CCV::INT_100;
    return rate;
}

void MapTotem03Forge::forge(const std::shared_ptr<Pet>& main, const std::shared_ptr<Pet>& consumed) {
    if (!_selected_bless || !main || !consumed || consumed->type != 11) return;
    const int32_t sid = _selected_bless->sid;
    auto m = getTarSkill(*main, sid, 0);
    const int32_t rate = getForgeRate(main.get(), consumed.get(), true);
    if (rate <= 0 || !m) return;
    auto bank = ShellBank::getInst();
    if (!bank || !bank->checkConsume(CCV::INT_1)) return;
    int32_t extra = 0;
    // The bonus skill is rolled apart from the fusion's success, so a failed fusion can still pass
    // one on. It needs a free place among the main pet's three age skills and a second age skill
    // on the consumed pet.
    if (rt::random() * 100 < CCV::INT_25 && getAgeSkill(*main).size() < 3 && getAgeSkill(*consumed).size() > 1) {
        auto ids = getAgeSkillIds(*consumed);
        ids.erase(std::remove(ids.begin(), ids.end(), sid), ids.end());
        // Searches from the end: if the consumed pet has A, B and C besides the forged skill and
        // the main pet has C, B is taken.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            const int32_t id = *it;
            const bool has = std::any_of(main->skills.begin(), main->skills.end(),
                                         [id](const auto& p) { return p.first == id; });
            if (!has) {
                extra = id;
                break;
            }
        }
    }
    if (!PetsBag::removePet(consumed, true)) return;
    if (!main->skill_exp) main->skill_exp = std::make_shared<VPetSkillExp>();
    if (rate > 100 * rt::random()) {
        main->skill_exp->resetSkillExp(sid);
        // Taken before the level changes, because the stored pair is found by its old value.
        // Matching id and value picks the right entry when a skill appears twice, and the break
        // raises just one. The low 11 bits hold the level: 0x1803 at level 3 becomes 0x1804.
        const int32_t before = forgePacked(m);
        for (auto& pair : main->skills) {
            if (pair.first != sid || pair.second != before) continue;
            // The level rises; the requirement (rate and attribute) stays.
            const int32_t raised = (before & ~0x7FF) | ((m->lvl() + 1) & 0x7FF);
            if (auto* a = dynamic_cast<SPlayerAgeEftSkill*>(m.get()))
                a->changeLvl(raised);
            else
                m->lvl(m->lvl() + 1);
            pair.second = forgePacked(m);
            Pop::pop(TEXT_UP);
            break;
        }
    } else {
        main->skill_exp->addExp(sid, CCV::INT_1);
        Pop::pop(TEXT_FAIL);
    }
    if (extra > 0)
        PetsSkill::inst().addNewSkill(main, extra, CCV::INT_1);
    else
        main->save();
    if (GameDb::petDb) GameDb::petDb->updatePetExt(rt::Value(main));
    // After a success m already holds the raised level, so proficiency is earned at the new level.
    saveNpcExp(sid, m->lvl());
}

// ---- proficiency ---------------------------------------------------------------------------------

int32_t MapTotem03Forge::getNpcExp(int32_t sid) const {
    // Uses find rather than indexing, so asking about an unknown skill adds no entry for saveAll
    // to write.
    auto it = _npcs_exp.find(sid);
    return it == _npcs_exp.end() ? CCV::INT_0 : it->second.v();
}

int32_t MapTotem03Forge::getNpcLvl(int32_t sid) const {
    auto it = _npc_lvs.find(sid);
    return it == _npc_lvs.end() ? CCV::INT_0 : it->second.v();
}

void MapTotem03Forge::setNpcExp(int32_t sid, int32_t exp) {
    _npcs_exp[sid] = ValueHelp(exp);
    _npc_lvs[sid] = ValueHelp(profLevel(exp));
    recount();
    saveAll();
}

// Level is that of the forged skill; proficiency stops growing here once it reaches INT_5.
void MapTotem03Forge::saveNpcExp(int32_t sid, int32_t level) {
    if (!_npcs_exp.count(sid)) {
        _npcs_exp[sid] = ValueHelp(0);
        _npc_lvs[sid] = ValueHelp(0);
    }
    const int32_t p = _npc_lvs[sid].v();
    if (p >= CCV::INT_5) return;
    // Skills well below the proficiency often teach nothing: proficiency 4 with a level 1 skill
    // gains nothing about three times in four.
    if (p > level + 1 && rt::random() > static_cast<double>(level) / p) {
        Pop2NoBack::pop(TEXT_LOW);
        return;
    }
    // The added 1 ensures at least one whole point after truncation. With skill level 3 and
    // proficiency 1 the factor is 1.5 + 1 + 2 = 4.5, giving 1 to 5 points.
    const double gain = rt::random() * (0.5 * level + CCV::INT_1 + static_cast<double>(CCV::INT_4) / (p + 1)) + 1;
    const int32_t exp = rt::toInt32(_npcs_exp[sid].v() + gain);
    _npcs_exp[sid].v(exp);
    _npc_lvs[sid].v(profLevel(exp));
    recount();
    saveAll();
}

// Writes experience alone, since the constructor recomputes the levels.
void MapTotem03Forge::saveAll() {
    if (!GameDb::ext_obj) return;
    rt::Value obj = rt::Value::object();
    for (const auto& [id, exp] : _npcs_exp)
        obj.set(std::to_string(id), DBValueHelp::encodeInt(exp.v(), rt::shl32(id, 3)));
    GameDb::ext_obj->updateObj(kForgeKey, obj);
}

}  // namespace tw
