/*
 * Turns a stored row into a live pet and back, and keeps its attributes, experience, place and
 * name consistent. sql_obj fills a loaded pet and ends in initGrowth, while createGrowth rolls
 * base and growth for a pet without growth. recalculateAll rebuilds the derived values from base,
 * growth, talent, soul, totem and, in battle, the shared bonuses, so it follows changes to those
 * inputs. Experience is stored as what is still missing to the next level and counts down. Lasting
 * changes are written through save or saveFrq, which need a shared owner of the pet.
 */
#include "mod/role/Pet.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPet.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetAttrRankHelp.h"
#include "mod/pet/PetSkillCenter.h"
#include "mod/pet/PetTotem.h"
#include "mod/pet/PetUtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/pet/VPetSkillExp.h"
#include "mod/pet/VPetTalent.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/soul/SoulPlug.h"
#include "lang/LangFormat.h"
#include "lang/LangPop.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "utl/DBValueHelp.h"
#include "utl/StringUtlMine.h"

namespace tw {

namespace {

constexpr int32_t kPetSalt = CDbExt::DMASK_PET;

int32_t petDecoded(const rt::Value& row, const char* key) { return DBValueHelp::decodeInt(row[key], kPetSalt); }

// Null when the column holds no array; sql_obj then keeps the set the pet already has.
std::shared_ptr<BaseAttr> petDecodedSet(const rt::Value& row, const char* key) {
    rt::Value arr = DBValueHelp::decodeArray(row[key], kPetSalt);
    if (!arr.isArray()) return nullptr;
    std::vector<int32_t> values;
    for (size_t i = 0; i < arr.length(); ++i) values.push_back(arr[i].toInt32());
    return BaseAttr::createByArray(&values);
}

// BaseAttr overloads getter and setter under one name; the two parameter types pick the right one,
// which is why callers pass the same name twice.
void petAddStat(BaseAttr& a, int32_t (BaseAttr::*get)() const, void (BaseAttr::*set)(int32_t), int32_t d) {
    (a.*set)(rt::add32((a.*get)(), d));
}

std::vector<int32_t> petCacheArray(const BaseAttr* a) {
    auto arr = BaseAttr::getCacheArray(a);
    return arr ? *arr : std::vector<int32_t>();
}

}  // namespace

// ---- place -------------------------------------------------------------------

Pet::Place::operator int32_t() const { return pet_._pos.v(); }

Pet::Place& Pet::Place::operator=(int32_t code) {
    // Writing the place the pet already has is skipped, so it costs no database update.
    if (code != pet_._pos.v()) {
        pet_._pos.v(code);
        pet_.save();
    }
    return *this;
}

// ---- construction ----------------------------------------------------------------

Pet::Pet(int32_t mid_, int32_t color_) {
    rtype = 2;
    mid(mid_);
    color(color_);
    Pet::initRole();
}

Pet::~Pet() = default;

// Null for a pet without a shared owner, which includes the time inside the constructor.
std::shared_ptr<Pet> Pet::self() { return std::dynamic_pointer_cast<Pet>(weak_from_this().lock()); }

rt::Value Pet::selfValue() {
    auto p = self();
    return p ? rt::Value(std::static_pointer_cast<rt::NativeObject>(p)) : rt::Value();
}

void Pet::initRole() {
    // A pet shares the player's common-skill record (its pet experience
    // bonus among others); one made before any player keeps its own.
    if (Global::player && Global::player->skill_common) skill_common = Global::player->skill_common;
    BaseRole::initRole();
}

void Pet::shutDown() {
    // The talent is shut down before it is released; for the shared record just this pet's hold is
    // dropped.
    if (talent) talent->shutDown();
    talent.reset();
    skill_common.reset();
    BaseUserRole::shutDown();
}

void Pet::init() {
    // A mid of -1 marks a pet without a species; init and the growth methods leave it untouched.
    if (mid() == -1) return;
    base(CPet::INIT_BASE());
    lvl(1);
    loyal(CPet::MAX_LOYAL);
    flushName();
}

void Pet::createGrowth() {
    // An existing growth is kept, so a loaded pet is not rolled again and its base does not
    // receive the growth a second time.
    if (mid() == -1 || _growth) return;
    BaseUserRole::growth(CMst::getPetCfg(mid()));
    _base->add(_growth.get(), 1);
    // Set after the add, so the base takes the species' own value and not this 1.
    _growth->crit_size(1);
    BaseAttr& b = *_base;
    BaseAttr& g = *_growth;
    // Each colour step picks one of four attributes with equal chance. Two hp rolls, for instance,
    // give the base 40 and the growth 30 more.
    for (int32_t i = 0; i < color(); ++i) {
        switch (rt::toInt32(rt::random() * 4)) {
            case 0:
                petAddStat(b, &BaseAttr::hp, &BaseAttr::hp, 20);
                petAddStat(g, &BaseAttr::hp, &BaseAttr::hp, 15);
                break;
            case 1:
                petAddStat(b, &BaseAttr::atk, &BaseAttr::atk, 3);
                petAddStat(g, &BaseAttr::atk, &BaseAttr::atk, 3);
                break;
            case 2:
                petAddStat(b, &BaseAttr::def, &BaseAttr::def, 3);
                petAddStat(g, &BaseAttr::def, &BaseAttr::def, 3);
                break;
            default:
                petAddStat(b, &BaseAttr::dex, &BaseAttr::dex, 3);
                petAddStat(g, &BaseAttr::dex, &BaseAttr::dex, 3);
                break;
        }
    }
}

void Pet::initGrowth() {
    if (mid() == -1) return;
    createGrowth();
    // Colour 5 gives 7.5 + 2, cut to 9.
    if (_growth) _growth->crit_def(rt::toInt32(color() * 3.0 / 2 + 2));
    max_growth = PetUtl::growthGrade(this);
    recalculateAll();
}

void Pet::clear5Growth() {
    if (mid() == -1) return;
    // Base and growth start over from the initial set and the species, so earlier colour rolls do
    // not survive.
    base(CPet::INIT_BASE());
    BaseUserRole::growth(CMst::getPetCfg(mid()));
    _base->add(_growth.get(), 1);
    BaseAttr& b = *_base;
    BaseAttr& g = *_growth;
    auto both = [&](int32_t (BaseAttr::*get)() const, void (BaseAttr::*set)(int32_t), int32_t db, int32_t dg) {
        petAddStat(b, get, set, db);
        petAddStat(g, get, set, dg);
    };
    switch (rt::toInt32(rt::random() * 4)) {
        case 1:
            both(&BaseAttr::atk, &BaseAttr::atk, 6, 6);
            both(&BaseAttr::def, &BaseAttr::def, 3, 3);
            both(&BaseAttr::hp, &BaseAttr::hp, 40, 30);
            break;
        case 2:
            both(&BaseAttr::hp, &BaseAttr::hp, 6, 6);
            both(&BaseAttr::def, &BaseAttr::def, 3, 3);
            both(&BaseAttr::dex, &BaseAttr::dex, 6, 6);
            break;
        // Two of four outcomes land here, so this spread has a chance of one half against a
        // quarter for each of the others.
        default:  // 0 and 3
            both(&BaseAttr::atk, &BaseAttr::atk, 3, 3);
            both(&BaseAttr::def, &BaseAttr::def, 6, 6);
            both(&BaseAttr::hp, &BaseAttr::hp, 40, 30);
            break;
    }
    max_growth = 2;
    // Passing no name clears the nickname, which also lifts the lock that sell and enable_forge
    // see in it.
    changeNickname(std::nullopt);
    recalculateAll();
    save();
}

void Pet::sql_obj(const rt::Value& row) {
    id(row["id"].toInt32());
    color(row["color"].toInt32());
    mid(row["mid"].toInt32());
    type = row["type"].toInt32();
    age(petDecoded(row, "age"));
    int32_t packed = petDecoded(row, "extLvl");
    // The high half is the fail bonus, the low half the extra level: 0x00030005 yields 3 and 5.
    // The shift left and back extends the sign of the low half.
    extLvFailBonus.v(rt::sar32(packed, 16));
    ext_lvl.v(rt::sar32(rt::shl32(packed, 16), 16));
    loyal(petDecoded(row, "loyal"));
    lvl(petDecoded(row, "lvl"));
    // A species without a configuration row gets its name and nothing further: base, growth,
    // skills and place are not read.
    if (!CMst::getPetCfg(mid())) {
        flushName();
        return;
    }
    if (auto b = petDecodedSet(row, "base")) base(b.get());
    if (auto g = petDecodedSet(row, "growth")) BaseUserRole::growth(g.get());
    const rt::Value& name = row["nnickname"];
    nnickname = name.isString() ? name.toString() : std::string();
    // A stored pet is named at once (its list rows, cards and log lines).
    flushName();
    exp(petDecoded(row, "exp"));
    // Experience counts down to the next level, so 0 or less reads as the full need of the current
    // level.
    if (exp() <= 0) exp(CExp::getLevelExp(lvl()));
    equiped_skills = row["eskill"];
    const rt::Value& sk = row["skills"];
    if (sk.isArray() && sk.length() >= 2) {
        skills.clear();
        // A flat list of id and value. Each value has its own mask, the pet mask plus the skill
        // id, so the id must be read first. A last id without a value is skipped.
        for (size_t i = 0; i + 1 < sk.length(); i += 2) {
            int32_t sid = sk[i].toInt32();
            skills.emplace_back(sid, DBValueHelp::decodeInt(sk[i + 1], rt::add32(kPetSalt, sid)));
        }
    }
    PetSkillCenter::createSkillByCache(&skills, this, equiped_skills);
    const rt::Value& ext = row["ext"];
    if (ext.isObject()) {
        if (!ext["talent"].isNullish()) {
            talent = std::make_shared<VPetTalent>(mid(), color());
            talent->initCache(ext["talent"], age());
        }
        if (!ext["skillexp"].isNullish()) skill_exp = std::make_shared<VPetSkillExp>(ext["skillexp"]);
        if (!ext["sbe"].isNullish()) skillBagLockTag.v(DBValueHelp::decodeInt(ext["sbe"], kPetSalt));
    }
    // Runs after the stored growth is in place; otherwise createGrowth would roll a new one.
    initGrowth();
    int32_t pos = row["pos"].toInt32();
    // The place is restored last, through the player, so that a fully loaded pet is handed over.
    if (pos != 0 && Global::player) Global::player->changePetState(self(), pos);
}

// A pet that no shared owner holds (a scratch pet) has nothing to save.
void Pet::save() {
    rt::Value v = selfValue();
    if (GameDb::petDb && v.isNative()) GameDb::petDb->updatePet(v);
}

void Pet::saveFrq() {
    rt::Value v = selfValue();
    if (GameDb::petDb && v.isNative()) GameDb::petDb->updatePetFrq(v);
}

// Hands out plain values; the extra level and the fail bonus leave separately although sql_obj
// reads them packed in one column.
PetSaveRow Pet::petSaveRow() const {
    PetSaveRow r;
    r.id = id();
    r.mid = mid();
    r.color = color();
    r.type = type;
    r.nnickname = nnickname;
    r.lvl = lvl();
    r.exp = exp();
    r.age = age();
    r.loyal = loyal();
    r.ext_lvl = ext_lvl.v();
    r.extLvFailBonus = extLvFailBonus.v();
    r.out = _pos.v();
    r.base = petCacheArray(_base.get());
    r.growth = petCacheArray(_growth.get());
    r.eskill = equiped_skills;
    r.skills = skills;
    r.talent = talent ? talent->cache_obj() : rt::Value();
    r.skillexp = skill_exp ? skill_exp->cache_obj() : rt::Value();
    r.skillBagLockTag = skillBagLockTag.v();
    return r;
}

// ---- accessors ------------------------------------------------------------------

void Pet::changeTotemMid(int32_t m, int32_t) {
    totem_mid(m);
    save();
    recalculateAll();
}

void Pet::loyal(int32_t v) {
    // A negative value is dropped, not raised to 0: a loss of 3 at loyalty 2 leaves 2.
    if (v < 0) return;
    if (v > CPet::MAX_LOYAL) v = CPet::MAX_LOYAL;
    if (v == _loyal.v()) return;
    _loyal.v(v);
    notify("loyal2");
}

int32_t Pet::max_lvl() const {
    // Age 2 with an extra level of 3 lifts the cap by 13.
    return rt::toInt32(static_cast<double>(CCV::INT_140) + ext_lvl.v() + 5.0 * age());
}

int32_t Pet::gold() const {
    // Level 35 gives t = 3, so 27 * 300 + 1750 = 9850.
    double t = rt::toInt32(lvl() / 10.0);
    return rt::toInt32(t * t * t * 300 + lvl() * 50.0);
}

void Pet::sell() {
    if (_pos.v() != 0) {
        Pop::pop(LangPop::pet_sell_idle);
        return;
    }
    // A nickname acts as a lock against selling.
    if (!nnickname.empty()) {
        Pop::pop(LangPop::pet_sell_lock);
        return;
    }
    if ((PlayerSet::SELL_PET_2 && color() >= PlayerSet::AUTO_SELL_PET) || lvl() > 30) {
        auto keep = self();
        GameUi::showAlertYesNo(langFormat(LangPop::sell_sure, {nickname_html}), [keep](bool yes) {
            if (yes && keep) keep->realSell();
        });
        return;
    }
    realSell();
}

void Pet::realSell() {
    // Keeps the pet alive after removePet has dropped it from the bag.
    auto keep = self();
    Global::gold(static_cast<double>(Global::gold()) + gold());
    PetsBag::removePet(keep, true);
}

bool Pet::enable_forge() const { return _pos.v() == 0 && nnickname.empty(); }

int32_t Pet::show_mid() const { return equiped_egg ? equiped_egg->egg_mid() : mid(); }

bool Pet::inBattle() const {
    int32_t p = _pos.v();
    return p == 1 || p == 2 || p == 3 || p == 7;
}

// ---- experience ------------------------------------------------------------------

void Pet::aquireExp(int32_t exp_, double rate) {
    if (f_die || lvl() >= max_lvl()) return;
    // Older pets learn less: 100 points at age 2 become 100 * 48 / 70 = 68.
    int32_t e = rt::toInt32(static_cast<double>(exp_) * (70 - 11 * age()) / 70);
    int32_t b = 0;
    double r = rate;
    int32_t bonus = skill_common ? skill_common->ex_pet_exp.v() : 0;
    if (bonus > 0) {
        b = rt::toInt32(static_cast<double>(e) * bonus / 100);
        // With the bonus, a rate of 0 still earns half: e = 10 and a bonus of 20 give b = 2, then
        // e = 11 and g = 5, 7 in total.
        if (rate == 0) {
            e = rt::add32(e, 1);
            r = 0.5;
        }
    }
    int32_t g = rt::toInt32(e * r);
    double total = static_cast<double>(b) + g;
    if (total <= 0) return;
    exp(rt::toInt32(exp() - total));
    // Reaching exactly 0 is a level too: a saved 0 would read back as the
    // full need of the level and lose its progress.
    if (exp() <= 0) {
        loyal(rt::add32(loyal(), 60));
        levelUp();
        // One level per call; what went beyond the need is dropped.
        exp(CExp::getLevelExp(lvl()));
    }
    saveFrq();
    Log::addPetExpLog(Log::Markup(nickname_html), g, exp(), b);
}

void Pet::forge(int32_t n) {
    while (n > 0 && lvl() < max_lvl()) {
        // Unlike aquireExp, the surplus carries over: with 100 missing and 250 given, 150 go on to
        // the next level.
        if (n >= exp()) {
            // The need is noted before it is overwritten by that of the new level.
            int32_t old = exp();
            levelUp();
            exp(CExp::getLevelExp(lvl()));
            n = rt::sub32(n, old);
        } else {
            exp(rt::sub32(exp(), n));
            break;
        }
    }
    flushName();
    Log::addPetExpLog(Log::Markup(nickname_html), n, exp(), 0);
    save();
    recalculateAll();
}

void Pet::rebirth() {
    // resetAttRate reads the age, so it has to rise first.
    age(rt::add32(age(), 1));
    ext_lvl.v(5);
    resetAttRate();
    BaseUserRole::rebirth();
}

void Pet::fightFail() {
    loyal(rt::sub32(loyal(), 3));
    // Too little loyalty sends the pet back to place 0.
    if (loyal() < CPet::LOW_LOYAL && Global::player) {
        Global::player->changePetState(self(), 0);
        Log::addLog(nickname_html + LangPop::pet_loyal_low);
    }
    saveFrq();
}

bool Pet::getEnableFightExp(int32_t mstLvl) const {
    if (age() >= 1) return false;
    // Against a monster of level 50 with an extra level of 3, the answer turns true from level 58.
    return lvl() > static_cast<double>(mstLvl) + ext_lvl.v() + 4;
}

// ---- names --------------------------------------------------------------------------

void Pet::changeNickname(const std::optional<std::string>& name) {
    // Length is counted in UTF-16 units. An empty, too long or refused name clears the nickname
    // instead of keeping the old one.
    size_t len = name ? rt::utf16Length(*name) : 0;
    if (name && len >= 1 && len <= 20 && StringUtlMine::checkBadString(*name))
        nnickname = StringUtlMine::clearEmojiTold(*name);
    else
        nnickname.clear();
    flushName();
    // A pet without a positive id is not written.
    if (id() > 0) save();
}

void Pet::flushName() {
    // Checked again here because a stored name reaches this method without passing changeNickname.
    if (!nnickname.empty() && !StringUtlMine::checkBadString(nnickname)) nnickname.clear();
    nickname = !nnickname.empty() ? nnickname : CMst::getName(mid());
    // The name may be the player's own text: escaped before it is coloured,
    // so it never becomes markup in the log or on a screen.
    nickname_html = CColor::getColorText(rt::escapeMarkup(nickname), color());
    notify("nickname_html");
}

std::string Pet::full_name() const {
    return ext_lvl.v() > 0 ? nickname_html + rt::numberToString(ext_lvl.v()) : nickname_html;
}

std::string Pet::list_name() const {
    return nickname_html + " <font color=\"#ff0000\"> " + CPet::getStateName(_pos.v()) + "</font>";
}

std::string Pet::ghp() const { return PetAttrRankHelp::getAttrRank("hp", _growth ? _growth->hp() : 0); }
std::string Pet::gatk() const { return PetAttrRankHelp::getAttrRank("atk", _growth ? _growth->atk() : 0); }
std::string Pet::gdef() const { return PetAttrRankHelp::getAttrRank("def", _growth ? _growth->def() : 0); }
std::string Pet::gdex() const { return PetAttrRankHelp::getAttrRank("dex", _growth ? _growth->dex() : 0); }

// ---- derived values ------------------------------------------------------------------

void Pet::recalculateAll() {
    // The talent's old share is taken off before the rebuild and applied again after it, so
    // repeated calls do not stack it.
    if (talent) talent->clearAttr(this, 0);
    clearExtSkillLvl();
    resetSoul();
    resetAttRate();
    BaseUserRole::recalculateAll();
    AttrCenter* centre = AttrCenter::getInst();
    bool fighting = inBattle();
    if (fighting) {
        add(&centre->fpet_all_attr(), 1);
        add(&centre->pet_equip_all_attr(), 1);
    }
    if (talent) talent->activeAttr(this, 0);
    if (fighting)
        for (const auto& [skillId, extra] : centre->all_skill_ext_lvl()) addSkillExtLvl(skillId, extra.v());
    calculateCombat();
}

void Pet::resetSoul() {
    _soul.v(0);
    soul_plug = nullptr;
    const CMstObj* row = CMst::getMstCfg(show_mid());
    // The look from show_mid may come from an egg; when its row has no soul, the pet's own species
    // decides.
    if (!row || !row->soul) row = CMst::getMstCfg(mid());
    if (!row || !row->soul) return;
    std::vector<double> values(row->soul->begin(), row->soul->end());
    SoulPlug::inst()->initSoul(this, &values);
}

void Pet::resetAttRate() {
    BaseAttr& r = *_attr_rate;
    // Starts from zero, so repeated calls do not pile up the totem and age shares.
    r.reset();
    if (PetTotem* t = PetTotem::getInst()) t->getTotemAttr(this);
    auto four = [&r](int32_t hp, int32_t def, int32_t atk, int32_t dex) {
        petAddStat(r, &BaseAttr::hp, &BaseAttr::hp, hp);
        petAddStat(r, &BaseAttr::def, &BaseAttr::def, def);
        petAddStat(r, &BaseAttr::atk, &BaseAttr::atk, atk);
        petAddStat(r, &BaseAttr::dex, &BaseAttr::dex, dex);
    };
    switch (age()) {
        case 1: four(10, 10, 10, 10); break;
        case 2: four(25, 25, 25, 25); break;
        case 3: four(43, 43, 43, 43); break;
        case 4: {
            // One main stat, chosen by the pet's id, gets one point more.
            int32_t main = rt::mod32(rt::add32(id(), 10), 3);
            four(43, main == 0 ? 61 : 60, main == 1 ? 61 : 60, main == 2 ? 61 : 60);
            break;
        }
        default: break;
    }
    if (inBattle()) changeAttrRate(&AttrCenter::getInst()->all_attr_percent());
}

void Pet::_checkFullGrowthBonus() { is_full_growth = PetUtl::checkFullGrowth(this); }

const DgProperty* Pet::findProperty(std::string_view name) const {
    static const DgPropertyTable<Pet> table = [] {
        DgPropertyTable<Pet> t;
        t.add("nickname_html", [](const Pet& p) { return rt::Value(p.nickname_html); });
        t.add("full_name", [](const Pet& p) { return rt::Value(p.full_name()); });
        t.add("list_name", [](const Pet& p) { return rt::Value(p.list_name()); });
        t.add("loyal", [](const Pet& p) { return rt::Value(p.loyal()); },
              [](Pet& p, const rt::Value& v) { p.loyal(v.toInt32()); });
        t.add("loyal2", [](const Pet& p) { return rt::Value(p.loyal2()); });
        t.add("color", [](const Pet& p) { return rt::Value(p.color()); },
              [](Pet& p, const rt::Value& v) { p.color(v.toInt32()); });
        // Writing "out" goes through Place, so a changed place is also saved.
        t.add("out", [](const Pet& p) { return rt::Value(static_cast<int32_t>(p.out)); },
              [](Pet& p, const rt::Value& v) { p.out = v.toInt32(); });
        t.add("gold", [](const Pet& p) { return rt::Value(p.gold()); });
        // The growth grades the pet screens show.
        t.add("ghp", [](const Pet& p) { return rt::Value(p.ghp()); });
        t.add("gatk", [](const Pet& p) { return rt::Value(p.gatk()); });
        t.add("gdef", [](const Pet& p) { return rt::Value(p.gdef()); });
        t.add("gdex", [](const Pet& p) { return rt::Value(p.gdex()); });
        return t;
    }();
    // A name found here wins over one of the base class.
    if (const DgProperty* p = table.find(name)) return p;
    return BaseUserRole::findProperty(name);
}

}  // namespace tw
