/*
 * Runs the goblin totem: blueprint requests, its level and experience, the pets it rewards and the
 * contract signed with one. A request paid by submitReq gives experience and gold, and createPiece
 * turns it into a pet carrying an age-effect skill. Such a pet goes through selectPetCb and
 * signContract, which hand copies of its skills to MapTot03Effect. Dialogs and pickers answer
 * later, so their callbacks hold the totem weakly and the called methods check their conditions
 * again. The level lives in SPlayerAgeEftSkill::age_npc_lv, outside the object; experience,
 * requests and the refresh stamp are members, and save writes all four together.
 */
#include "mod/mapTotem/MapTotem03.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPet.h"
#include "iterface/IPlayerAgeEft.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/mapTotem/MapTot03Effect.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetScreens.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/CAttrHelp.h"
#include "utl/DBValueHelp.h"
#include "utl/DropRand.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// Serves twice: as the slot in ext_obj and as the key each number in that slot is encoded with, so
// load and save must both use it.
constexpr int32_t kKey = CDbExt::NPC_BUILD_WBALL;

int32_t tot3Decode(const rt::Value& v) { return DBValueHelp::decodeInt(v, kKey); }
rt::Value tot3Encode(int32_t v) { return DBValueHelp::encodeInt(v, kKey); }

std::string tot3Num(double v) { return rt::numberToString(v); }

// Gives null for a null pointer as well as for a skill that is no age effect, so one test of the
// result covers both.
IPlayerAgeEft* tot3Age(const std::shared_ptr<VSkillData>& s) { return dynamic_cast<IPlayerAgeEft*>(s.get()); }

}  // namespace

const int32_t MapTotem03::ranegg[12] = {10001, 10002, 10004, 10011, 10012, 10021,
                                        10022, 10031, 10032, 10041, 10042, 11001};
// Indexed by the current level in addLevel and addLevelPicked (level 0 asks for 30111, level 1 for
// 30112, level 2 for 30113), but drawn at random for the special request in randReq.
const int32_t MapTotem03::_big_rate_egg[3] = {30111, 30112, 30113};

// The totem must be owned by a shared_ptr, as it is here, because start, addLevel and the picker
// methods call shared_from_this.
std::shared_ptr<MapTotem03> MapTotem03::create() {
    auto t = std::make_shared<MapTotem03>();
    _inst = t;
    t->load();
    return t;
}

// ---- saved state ------------------------------------------------------------------

int32_t MapTotem03::levelOf(const rt::Value& code) {
    // A level outside 0 to LV_MAX counts as 0, since the level feeds the experience curve, the egg
    // table index and the caps on skill levels.
    const int32_t lv = tot3Decode(code);
    return lv >= 0 && lv <= LV_MAX ? lv : 0;
}

// Accepts or rejects the list as a whole: one unreadable code, a length that is no multiple of
// three or more than REQ_COUNT triples refuses it. An empty array passes, which load takes as no
// open requests.
bool MapTotem03::requestsReadable(const rt::Value& req) {
    if (!req.isArray() || req.length() % 3 != 0 || req.length() > static_cast<size_t>(3 * REQ_COUNT)) return false;
    for (size_t i = 0; i < req.length(); ++i)
        if (!DBValueHelp::isCode(req[i])) return false;
    return true;
}

// With no saved object, nothing is changed. An unreadable request list leaves _reqs as it was
// while the level, experience and stamp are still taken.
void MapTotem03::load() {
    if (!GameDb::ext_obj) return;
    rt::Value obj = GameDb::ext_obj->getTempExtVal(kKey);
    if (!obj.isObject()) return;
    SPlayerAgeEftSkill::age_npc_lv.ref().v(levelOf(obj["lvla"]));
    _exp.v(tot3Decode(obj["xp"]));
    const rt::Value& req = obj["req"];
    if (requestsReadable(req)) {
        _reqs.clear();
        for (size_t i = 0; i + 2 < req.length(); i += 3)
            _reqs.push_back(
                std::make_shared<Req>(tot3Decode(req[i]), tot3Decode(req[i + 1]), tot3Decode(req[i + 2])));
    }
    // The stamp is kept in minutes and used in seconds. The division in save drops the odd
    // seconds: 125 s is stored as 2 and comes back as 120 s, so a reload can only move the stamp
    // back, by under a minute.
    _last_time.v(rt::mul32(tot3Decode(obj["ti"]), CCV::INT_60));
}

void MapTotem03::save() {
    if (!GameDb::ext_obj) return;
    rt::ValueArray req;
    // Three codes a request, in the order load reads them: egg id, experience, skill type. Null
    // entries are skipped so that the triples stay aligned.
    for (const auto& r : _reqs) {
        if (!r) continue;
        req.push_back(tot3Encode(r->mid));
        req.push_back(tot3Encode(r->exp));
        req.push_back(tot3Encode(r->stype));
    }
    GameDb::ext_obj->updateObj(kKey, rt::Value::object({{"lvla", tot3Encode(getLv())},
                                                        {"xp", tot3Encode(_exp.v())},
                                                        {"req", rt::Value::array(std::move(req))},
                                                        {"ti", tot3Encode(_last_time.v() / CCV::INT_60)}}));
}

// ---- opening -------------------------------------------------------------------------

void MapTotem03::start(const rt::Value&) {
    if (!GameUi::hasView(ViewIds::VIEW_POI_TOTEM03)) {
        Pop::pop(MapNpcCenter::TEXT_NOT_OPEN);
        return;
    }
    // Opening the view spends a refresh only when one is ready and fewer than four requests are
    // open. randReq clears the list first, so requests still open are replaced, not topped up.
    if (flushCount() > 0 && static_cast<int32_t>(_reqs.size()) < CCV::INT_4) {
        randReq();
        save();
    }
    auto self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    PetScreens::show(ViewIds::VIEW_POI_TOTEM03, rt::Value(self), true, false);
}

// ---- level and experience ------------------------------------------------------------

int32_t MapTotem03::getLv() const { return SPlayerAgeEftSkill::age_npc_lv.ref().v(); }

int32_t MapTotem03::getExpMax(int32_t level) {
    // Each level needs 2.5 times the one before, cut to a whole number: 30 at level 0, 75 at level
    // 1, 187 (from 187.5) at level 2.
    return rt::toInt32(CCV::INT_30 * std::pow(static_cast<double>(CCV::INT_5) / CCV::INT_2, level));
}

void MapTotem03::addExp(int32_t n) {
    // The limit is tested before adding, so one gain may pass it. At level 0 the limit is 60: with
    // 59 held, a gain of 11 gives 70, and the next gain is refused.
    if (_exp.v() >= 2 * getExpMax(getLv())) {
        Pop::pop(TEXT_EXP_FULL);
        return;
    }
    _exp.v(rt::add32(_exp.v(), n));
    Pop::pop("乌鲁鲁地精获得: " + tot3Num(n) + "经验");
}

void MapTotem03::addLevel(std::function<void()> cb) {
    const int32_t l = getLv();
    if (l >= LV_MAX) {
        Pop::pop(TEXT_TOP);
        return;
    }
    if (_exp.v() < getExpMax(l)) {
        Pop::pop(" exp " + tot3Num(getExpMax(l)) + "才能升级");
        return;
    }
    const int32_t kind = _big_rate_egg[l % 3];
    // The blueprint must hold more than 800 experience at level 0, 1800 at level 1 and 2800 at
    // level 2. addLevelPicked computes the same figure again, so the two must change together.
    const int32_t need = CCV::INT_1000 * l + CCV::INT_800;
    const auto& rows = CPetEgg::pet_egg();
    auto row = rows.find(kind);
    if (row == rows.end()) return;
    std::weak_ptr<MapTotem03> self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    GameUi::showAlert("需要提交一个 exp 大于" + tot3Num(need) + "的 " + row->second.n.value_or("") + " 幻化石图纸",
                      [self, kind, cb] {
                          auto pick = rt::Handler::fn([self, cb](const rt::Value& v) {
                              if (auto s = self.lock()) s->addLevelPicked(PetOp::eggOf(v), cb);
                          });
                          PetOp::getIdleNormalPetEggList(pick, std::vector<int32_t>{kind}, std::nullopt, CCV::INT_0,
                                                         1, false);
                      });
}

// Checks level, experience, egg id and egg experience anew, because the alert and the picker were
// answered after addLevel looked. The totem's experience is compared but not spent, so it carries
// over to the next level.
void MapTotem03::addLevelPicked(const std::shared_ptr<VPetEgg>& egg, std::function<void()> cb) {
    const int32_t l = getLv();
    if (!egg || l > 2 || _exp.v() < getExpMax(l)) return;
    const int32_t need = CCV::INT_1000 * l + CCV::INT_800;
    if (egg->eggid() != _big_rate_egg[l % 3]) return;
    if (egg->exp() <= need) {
        Pop::pop("需要图纸经验>" + tot3Num(need));
        return;
    }
    PetsBag::removeEgg(egg, true);
    SPlayerAgeEftSkill::age_npc_lv.ref().v(l + CCV::INT_1);
    Pop::pop("图腾等级提升至: Lv." + tot3Num(getLv()));
    save();
    if (cb) cb();
}

// ---- requests -------------------------------------------------------------------------

void MapTotem03::flushReq() {
    if (flushCount() <= 0) return;
    randReq();
    save();
}

void MapTotem03::randReq() {
    // Ordinary requests draw from the first three ids of ranegg: 10001, 10002 and 10004. The
    // minimum keeps the draw inside the table.
    const int32_t n = std::min<int32_t>(CCV::INT_3, static_cast<int32_t>(std::size(ranegg)));
    _reqs.clear();
    const int32_t L = getLv();
    for (int32_t i = 0; i < REQ_COUNT; ++i) {
        const int32_t stype = DropRand::getRand2Pairs<int32_t>(rt::toInt32(rt::random() * CCV::INT_10000),
                                                               std::span(CDrop::MapTot3Shop), CDrop::MapTot3Shop[0].second);
        // Only the first request can ask for one of the large blueprints, and only from level 1.
        // The tests run left to right, so the chance is not drawn at all for the others.
        const bool special = i == 0 && L >= 1 && rt::random() < 0.6;
        const int32_t mid = special ? _big_rate_egg[rt::toInt32(rt::random() * 3)] : ranegg[rt::toInt32(n * rt::random())];
        // The demand grows with the level: 4 to 11 at level 0, 10 to 23 at level 1, 16 to 35 at
        // level 2.
        const int32_t exp = rt::toInt32(CCV::INT_6 * L + rt::random() * (CCV::INT_8 + CCV::INT_6 * L) + CCV::INT_4);
        _reqs.push_back(std::make_shared<Req>(mid, exp, stype));
    }
    // Pays for the new list with one refresh. Callers test flushCount first and save afterwards.
    addCdTick();
}

void MapTotem03::trySubmitReq(int32_t index, std::function<void()> cb) {
    if (index < 0 || index >= static_cast<int32_t>(_reqs.size()) || !_reqs[index]) return;
    std::weak_ptr<MapTotem03> self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    // The index is captured, not the request, so submitReq checks range and egg id again when the
    // pick arrives. The caller's cb runs even when submitReq refuses the egg.
    auto pick = rt::Handler::fn([self, index, cb](const rt::Value& v) {
        auto s = self.lock();
        if (!s) return;
        s->submitReq(index, PetOp::eggOf(v));
        if (cb) cb();
    });
    PetOp::getIdleNormalPetEggList(pick, std::vector<int32_t>{_reqs[index]->mid}, std::nullopt, CCV::INT_0, 1, false);
}

void MapTotem03::submitReq(int32_t index, const std::shared_ptr<VPetEgg>& blueprint) {
    if (!blueprint || index < 0 || index >= static_cast<int32_t>(_reqs.size())) return;
    // A pointer of its own, because createPiece erases the entry from _reqs and the gold below
    // still needs the request's experience.
    ReqPtr req = _reqs[index];
    if (!req || req->mid != blueprint->eggid()) return;
    if (blueprint->exp() < req->exp) {
        Pop::pop(" 需要提交经验大于 " + tot3Num(req->exp - 1));
        return;
    }
    // An egg with exactly the demanded experience is used up. One with more only pays the amount
    // through costExp and stays, and if that fails the method ends before any reward.
    if (blueprint->exp() == req->exp) {
        PetsBag::removeEgg(blueprint, true);
    } else if (!PetEggCtl::getInst().costExp(blueprint, req->exp)) {
        return;
    }
    addExp(req->exp);
    createPiece(index, blueprint);
    const double r = rt::random();
    // For a request of 10 experience this gives 150000 gold plus a random part below 500000; a
    // draw of 0.5 gives 400000 in all.
    Global::gold(static_cast<double>(Global::gold()) +
                 rt::toInt32(CCV::INT_5000 * (r * CCV::INT_100 + CCV::INT_3 * req->exp)));
    reduceCd(CCV::INT_1);
}

void MapTotem03::createPiece(int32_t index, const std::shared_ptr<VPetEgg>&) {
    if (index < 0 || index >= static_cast<int32_t>(_reqs.size()) || !_reqs[index]) return;
    ReqPtr req = _reqs[index];
    const int32_t l = std::min(req->exp / CCV::INT_5, CCV::INT_10);
    // The skill level starts at twice the totem's level plus one, and a larger request widens the
    // random part. At level 1 with 23 experience, l is 4, so lv runs from 3 to just under 10.
    const double lv = 2.0 * getLv() + 1 + rt::random() * (3 + l);
    std::vector<StoneEntry> entries{{req->stype, lv}};
    std::shared_ptr<Pet> pet = createStonePet(entries, true, 0);
    _reqs.erase(_reqs.begin() + index);
    // Emptied before the call, so that a callback which sets _ui_cb again is not wiped afterwards.
    // It runs after the erase, so it finds the request gone.
    std::function<void()> cb = std::move(_ui_cb);
    _ui_cb = nullptr;
    if (cb) cb();
    std::weak_ptr<MapTotem03> self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    // The new pet can be signed at once. The callback is put back first because signContract takes
    // it from _ui_cb when the contract is done.
    GameUi::showAlert(TEXT_PIECE, [self, cb, pet] {
        auto s = self.lock();
        if (!s) return;
        s->_ui_cb = cb;
        s->selectPetCb(pet);
    });
    save();
}

// Builds the pet from its entries, the first of which sets colour, species and name. The entries'
// levels are capped in place, so the caller's vector changes.
std::shared_ptr<Pet> MapTotem03::createStonePet(std::vector<StoneEntry>& entries, bool force, int32_t color) {
    if (entries.empty()) return nullptr;
    const int32_t L = getLv();
    // Without a given colour, it follows from the level before the caps below: level 9 on a level
    // 1 totem gives 4. The clamp keeps it between 1 and 5, so a result of 0 becomes 1.
    if (color <= 0) color = rt::toInt32((entries[0].lv - L) / 2);
    color = std::clamp(color, CCV::INT_1, CCV::INT_5);
    const int32_t first = entries[0].stype;
    const int32_t n = first - CSkill::XSKILL_TAG;
    auto in = [n](std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), n) != ids.end(); };
    // The species for a skill in none of the groups below. The species used here, 211 to 219, fall
    // in the 201 to 299 range contractCandidates accepts, and a new one must do so too.
    int32_t species = 213;
    if (in({6151, 6156, 6157, 6158, 6159}))
        species = 219;
    else if (in({6131, 6132, 6133, 6134}))
        species = 216;
    else if (in({6138, 6139, 6140, 6147}))
        species = 211;
    else if (in({6141, 6144, 6145, 6146, 6149}))
        species = 212;
    else if (in({6135, 6136, 6143, 6150}))
        species = 214;
    auto pet = std::make_shared<Pet>(species, color);
    pet->type = STONE_TYPE;
    pet->nnickname = CSkill::getName(first) + "晶石";
    pet->init();
    pet->initGrowth();
    for (auto& e : entries) {
        // Two caps hold, one by the totem's level (5 at level 0, 10 at level 1) and one by the
        // skill's own maximum.
        e.lv = std::min(e.lv, static_cast<double>(5 * L + 5));
        e.lv = std::min(e.lv, static_cast<double>(CAgeSkill::getMaxLv(e.stype)));
        static constexpr int32_t kReqTypes[] = {3, 4, 5};
        const int32_t rt_ = kReqTypes[rt::toInt32(rt::random() * 3)];
        const int32_t rv = rt::toInt32(rt::random() * 300);
        // Level in the low 11 bits, the drawn value from bit 11, the attribute from bit 23. The
        // value stays below 300 and so never reaches bit 23. Level 7, value 120 and attribute 4
        // give 7 + 245760 + 33554432 = 33800199.
        const int32_t packed = rt::toInt32(e.lv) | (rv << 11) | (rt_ << 23);
        PetSkillCenter::appendSkillToPet(pet.get(), e.stype, packed);
    }
    PetsBag::addPet(pet, true, force);
    return pet;
}

// ---- contracts --------------------------------------------------------------------------

std::vector<std::shared_ptr<VSkillData>> MapTotem03::ageSkills(Pet& pet, size_t max) {
    // Collects the pet's own skill objects in list order, not copies; signContract copies them
    // before the pet is moved.
    std::vector<std::shared_ptr<VSkillData>> out;
    for (const auto& s : pet.dynamic_skill_list()) {
        if (out.size() >= max) break;
        if (tot3Age(s)) out.push_back(s);
    }
    return out;
}

std::vector<std::shared_ptr<Pet>> MapTotem03::contractCandidates() {
    // Grouped by the id of the first age-effect skill, groups in the order
    // their first pet stands in the bag.
    std::vector<int32_t> order;
    std::map<int32_t, std::vector<std::shared_ptr<Pet>>> groups;
    for (const auto& p : PetsBag::pets.ref()) {
        if (!p || p->type != STONE_TYPE || p->mid() < 201 || p->mid() > 299) continue;
        auto skills = ageSkills(*p, 1);
        if (skills.empty()) continue;
        const int32_t id = skills[0]->type;
        // Must come before groups[id], which creates the entry. For pets whose first effects are
        // 7, 3, 7 the order is 7, 3, and the result is the first, third and second pet.
        if (!groups.count(id)) order.push_back(id);
        groups[id].push_back(p);
    }
    std::vector<std::shared_ptr<Pet>> out;
    for (int32_t id : order)
        for (const auto& p : groups[id]) out.push_back(p);
    return out;
}

void MapTotem03::changeEft(std::function<void()> cb) {
    auto list = contractCandidates();
    if (list.empty()) {
        Pop::pop(TEXT_EMPTY);
        return;
    }
    // Kept until a contract is signed, through the picker and the alert, and left untouched when
    // there is no candidate.
    _ui_cb = std::move(cb);
    rt::ValueArray arr;
    for (const auto& p : list) arr.push_back(rt::Value(p));
    std::weak_ptr<MapTotem03> self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    auto pick = rt::Handler::fn([self](const rt::Value& v) {
        if (auto s = self.lock()) s->selectPetCb(PetOp::petOf(v));
    });
    PetScreens::call(PopIds::PET_SELECT,
                     rt::Value::object({{"cb", pick}, {"arr", rt::Value::array(std::move(arr))}, {"cnt", 1}}));
}

std::vector<std::string> MapTotem03::getEftDes(const std::vector<std::shared_ptr<VSkillData>>& effects) {
    std::vector<std::string> out;
    for (const auto& s : effects) {
        IPlayerAgeEft* a = tot3Age(s);
        if (!a) continue;
        out.push_back(a->getEftDes());
        out.push_back("要求: 占用" + a->getReqVStr() + "永久" + a->getReqTypeStr());
    }
    return out;
}

void MapTotem03::selectPetCb(const std::shared_ptr<Pet>& pet) {
    if (!pet) {
        Pop::pop(TEXT_WRONG_COUNT);
        return;
    }
    // Three at most, which fills the six codes MapTot03Effect reads back from the save.
    auto effects = ageSkills(*pet, 3);
    if (effects.empty()) {
        Pop::pop(TEXT_TOO_FEW);
        return;
    }
    std::string text = "是否消费5贝壳币更换新的契约: \n\n";
    auto des = getEftDes(effects);
    for (size_t i = 0; i < des.size(); ++i) {
        if (i) text += "\n";
        text += des[i];
    }
    std::weak_ptr<MapTotem03> self = std::dynamic_pointer_cast<MapTotem03>(shared_from_this());
    std::weak_ptr<Pet> weakPet = pet;
    GameUi::showAlert(text, [self, weakPet] {
        auto s = self.lock();
        auto p = weakPet.lock();
        // Asked again when answered: the pet may have left the bag meanwhile.
        if (!s || !p || !PetsBag::getPetById(p->id())) return;
        s->signContract(p, ageSkills(*p, 3));
    });
}

// Refusals come first, the costs after: the level each skill needs, then the attributes, then the
// bank. Nothing is moved or replaced until all three have passed.
void MapTotem03::signContract(const std::shared_ptr<Pet>& pet,
                              const std::vector<std::shared_ptr<VSkillData>>& effects) {
    if (!pet || effects.empty()) return;
    for (const auto& s : effects) {
        const int32_t min = CAgeSkill::getMinLv(s->type);
        if (min > getLv()) {
            GameUi::showAlert("要求地精灵等级Lv." + tot3Num(min) + ", 当前等级Lv." + tot3Num(getLv()), nullptr);
            return;
        }
    }
    if (auto missing = MapTot03Effect::getPreChangeEftsAttrs(effects)) {
        std::string text = "无法替换契约:\n";
        const auto& plug = Global::player_age_attr_plug.ref();
        for (const auto& [k, v] : *missing) {
            auto key = CAttrHelp::trans_attr_from_int(k);
            const std::string name = key ? CEquip::ATT_NAME(*key).value_or("") : "";
            text += "角色永久" + name + tot3Num(plug ? plug->getBaseVal(k) : 0) + "点, 不满足激活要求" + tot3Num(v) +
                    "点\n";
        }
        GameUi::showAlert(text, nullptr);
        return;
    }
    auto bank = ShellBank::getInst();
    if (!bank || !bank->checkConsume(CCV::INT_5)) return;
    // The contract's own copies, taken while the pet still holds its skills.
    auto own = MapTot03Effect::copies(effects);
    if (GameDb::petDb) {
        // The pet held so far is put back before the new one is placed; the other way round, the
        // new pet would be in this list and be put back as well.
        rt::Value held = GameDb::petDb->selectPetsList(PLACE_HELD);
        if (held.isArray())
            for (size_t i = 0; i < held.length(); ++i) PetsBag::changePetPos(held[i]["id"].toInt32(), 0);
    }
    PetsBag::changePetPos(pet->id(), PLACE_HELD);
    MapTot03Effect::changeToOwn(std::move(own));
    Pop::pop(TEXT_SIGNED);
    std::function<void()> cb = std::move(_ui_cb);
    _ui_cb = nullptr;
    if (cb) cb();
    save();
}

// ---- refresh clock ----------------------------------------------------------------------

int32_t MapTotem03::_CD_() { return rt::toInt32(static_cast<double>(CCV::INT_8) * CCV::HOUR / CCV::INT_1000); }

// Seconds, the unit of _last_time and _CD_, while TimeHelp::now and CCV::HOUR count in
// milliseconds.
double MapTotem03::nowSec() { return TimeHelp::now() / 1000; }

// Counts the full intervals since the stamp, at most three, so longer absences gain nothing more.
int32_t MapTotem03::flushCount() const {
    return TimeHelp::getTimeHeapCountByStampSec(_last_time.v(), _CD_(), CCV::INT_3);
}

void MapTotem03::addCdTick() {
    const double now = nowSec();
    const int32_t elapsed = rt::toInt32(now - _last_time.v());
    if (elapsed < _CD_()) return;
    // Spends one refresh by moving the stamp. After 20 hours it moves on by 8, leaving one refresh
    // and 4 hours towards the next. From 24 hours on it is set 16 hours back, so exactly two of
    // the three remain.
    if (elapsed >= 3 * _CD_())
        _last_time.v(rt::toInt32(now - 2 * _CD_()));
    else
        _last_time.v(_last_time.v() + _CD_());
}

void MapTotem03::reduceCd(int32_t hours) {
    const double now = nowSec();
    int32_t elapsed = rt::toInt32(now - _last_time.v());
    // A stamp ahead of the clock is left alone.
    if (elapsed < 0) return;
    elapsed = rt::toInt32(elapsed + static_cast<double>(hours) * CCV::HOUR / 1000);
    // Stops at three intervals, the most flushCount counts. Below that the wait simply shortens:
    // 7.5 hours elapsed become 8.5 with one hour taken off, and a refresh is ready.
    elapsed = std::min(elapsed, 3 * _CD_());
    _last_time.v(rt::toInt32(now - elapsed));
}

std::string MapTotem03::getCdString() const {
    if (flushCount() > 0) return "";
    // Reached only while no refresh is ready; the sign is turned so that the time still to wait is
    // formatted as a positive number.
    return TimeString::secToTimeHM(rt::toInt32(-TimeHelp::getTimeStampSecOver(_last_time.v(), _CD_()))) +
           TEXT_CD_SUFFIX;
}

}  // namespace tw
