/*
 * Loads an equipment piece from its saved row, names it, sums its attributes, sells it and writes
 * it back. cache_obj decodes the fields first, then flushName and calculateAtt derive the shown
 * name and the sums from them. Code that later changes part, suit, colour or the player's name has
 * to call flushName again. calculateAtt adds onto whatever the record holds, so a second run needs
 * reset() first.
 */
#include "mod/items/Equip.h"

#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "mod/core/GameUi.h"
#include "utl/DBValueHelp.h"
#include "utl/StringUtlMine.h"
#include "utl/XDBValueHelp.h"

namespace tw {

namespace {

constexpr size_t kEquipNameMax = 7;

int32_t equipDecoded(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_EQP);
}

// Bad pairs are dropped before decodeAttrs sees the list, so one unreadable pair costs only
// itself. A last key without a value is left out too: with 5 stored elements the loop visits 0 and
// 2.
Equip::AttrPairs equipPairsOf(const rt::Value& stored) {
    Equip::AttrPairs out;
    if (!stored.isArray()) return out;
    rt::ValueArray readable;
    for (size_t i = 0; i + 1 < stored.length(); i += 2) {
        if (!Equip::attrPairReadable(stored[i], stored[i + 1])) continue;
        readable.push_back(stored[i]);
        readable.push_back(stored[i + 1]);
    }
    for (auto& [key, v] : XGameDbEquip::decodeAttrs(rt::Value::array(std::move(readable))))
        out.emplace_back(key, ValueHelp(v));
    return out;
}

EquipAttrList equipListOf(const Equip::AttrPairs& pairs) {
    EquipAttrList out;
    for (const auto& [key, holder] : pairs) out.emplace_back(key, holder.v());
    return out;
}

}  // namespace

bool Equip::attrPairReadable(const rt::Value& key, const rt::Value& code) {
    return key.isString() && CEquip::ATT_NAME(key.asString()).has_value() && DBValueHelp::isCode(code);
}

int32_t Equip::price() const { return CShop::EquipPrice.v(); }

double Equip::strength_rate() const {
    int32_t l = lvl();
    if (l <= 2) return 70;
    if (l <= 4) return 60;
    if (l <= 6) return 40;
    if (l <= 8) return 25;
    if (l <= 10) return 16;
    if (l <= 15) return 12;
    if (l <= 20) return 8;
    return 0;
}

// A power of 7/5 plus a linear part: at level 0, with the constants worth what they are called,
// 200 * 1 + 200 * 0 + 100 = 300. The cast keeps the ratio fractional.
int32_t Equip::strength_gold() const {
    double l = lvl();
    return rt::toInt32(CCV::INT_200 * std::pow(static_cast<double>(CCV::INT_7) / CCV::INT_5, l) + CCV::INT_200 * l +
                       CCV::INT_100);
}

void Equip::cache_obj(const rt::Value& row) {
    id(row["id"].toInt32());
    const rt::Value& name = row["nnickname"];
    nnickname = name.isString() ? name.toString() : std::string();
    part(row["part"].toInt32());
    pos(XDBValueHelp::decodeInt(row["pos"]));
    color(equipDecoded(row, "color"));
    glvl(equipDecoded(row, "glvl"));
    lvl(equipDecoded(row, "lvl"));
    skill(equipDecoded(row, "skill"));
    skill_lvl(equipDecoded(row, "skill_lvl"));
    sub_type(equipDecoded(row, "sub_type"));
    egrowth.v(equipDecoded(row, "growth"));
    baseAttr = equipPairsOf(row["base_attr"]);
    extAttr = equipPairsOf(row["ext_attr"]);
    eqplock(equipDecoded(row, "eqplock"));
    // Both need the fields above: the name uses part, suit and colour, and the limits on the sums
    // use grade, level, suit and growth.
    flushName();
    calculateAtt();
}

std::string Equip::full_name() const {
    std::string s = nickname_html + " " + rt::numberToString(glvl());
    if (lvl() > 0) s += " (+" + rt::numberToString(lvl()) + ")";
    return s;
}

int32_t Equip::findOriginGlvl() const { return CEquip::findEquipOriginGlvl(glvl(), sub_type(), egrowth.v()); }

rt::Value Equip::selfValue() {
    auto p = weak_from_this().lock();
    return p ? rt::Value(p) : rt::Value();
}

// Writes nothing when the table is not open or when no shared_ptr owns the piece, as with one
// built on the stack.
void Equip::save() {
    rt::Value v = selfValue();
    if (GameDb::eqpDb && v.isNative()) GameDb::eqpDb->updateObj(v);
}

void Equip::calculateAtt() {
    // Two base pairs (four elements) and six extra pairs at most count.
    if (baseAttr.size() > static_cast<size_t>(CCV::INT_4 / 2)) baseAttr.resize(CCV::INT_4 / 2);
    // A name the record has no property for is skipped. What gets added is the result of
    // checkBaseMax, while the stored pair keeps its own amount.
    for (const auto& [name, holder] : baseAttr) {
        rt::Value cur = getProperty(name);
        if (cur.isUndefined()) continue;
        setProperty(name, rt::Value(cur.toNumber() + checkBaseMax(name, holder.v())));
    }
    if (extAttr.size() > static_cast<size_t>(CCV::INT_2 * 6 / 2)) extAttr.resize(CCV::INT_2 * 6 / 2);
    for (const auto& [name, holder] : extAttr) {
        rt::Value cur = getProperty(name);
        if (cur.isUndefined()) continue;
        int32_t max = checkExtMax(name);
        // An out-of-range value counts as 1, not as the maximum.
        setProperty(name, rt::Value(cur.toNumber() + (holder.v() <= max ? holder.v() : 1)));
    }
    setDirty();
}

int32_t Equip::checkBaseMax(const std::string& name, int32_t value) const {
    return CEquip::getBaseAttrMax(value, name, glvl(), egrowth.v(), lvl());
}

// A plain piece is limited by level glvl * 5 + 10, so 30 at grade 4, just above the highest level
// creatEqpType rolls for an extra attribute there (29). A suit piece starts from level 120 and
// multiplies by 1.2 per grade.
int32_t Equip::checkExtMax(const std::string& name) const {
    if (sub_type() != 0) return rt::toInt32(CEquip::getExtArrtMax(120, name) * std::pow(1.2, glvl()));
    return CEquip::getExtArrtMax(rt::add32(rt::mul32(glvl(), 5), 10), name);
}

void Equip::flushName() {
    nickname = !nnickname.empty() ? nnickname : CEquip::getName(part(), sub_type()).value_or("");
    // The player's own name is plain text: escaped before it is coloured.
    nickname_html = CColor::getColorText(rt::escapeMarkup(nickname), color());
}

void Equip::changeNickname(const std::optional<std::string>& text) {
    // The cut comes after the emoji are cleared, so they use up none of the 7 places. If nothing
    // is left, flushName shows the catalogue name.
    if (text && !text->empty())
        nnickname = rt::substr(StringUtlMine::clearEmojiTold(*text), 0, kEquipNameMax);
    else
        nnickname.clear();
    flushName();
    save();
}

void Equip::setLock(int32_t v) {
    eqplock(v);
    save();
}

void Equip::sell() {
    if (eqplock() == 1) {
        Pop::pop("需要解锁后才能出售");
        return;
    }
    // From level 6 on the player is asked. Below that, a plain piece or one of forge type 1000 and
    // up goes at once when SELL_EQP_2 is off, or when its grade and its colour are both under the
    // auto-sell limits.
    bool cheap = lvl() < 6 && (sub_type() == 0 || CEquipForge::getForgeType(sub_type()) >= 1000);
    if (cheap && (!PlayerSet::SELL_EQP_2 ||
                  (glvl() < PlayerSet::AUTO_SELL_EQP2 && color() < PlayerSet::AUTO_SELL_EQP1))) {
        realSell();
        return;
    }
    std::string text = langFormat("确定出售【{0}】?", nickname_html);
    // A weak reference: an open dialog does not keep the piece alive, and confirming after it is
    // gone sells nothing.
    auto keep = weak_from_this();
    GameUi::showAlert(text, [keep] {
        if (auto p = std::dynamic_pointer_cast<Equip>(keep.lock())) p->realSell();
    });
}

void Equip::realSell() {
    Global::gold(static_cast<double>(Global::gold()) + price());
    // This shared reference keeps the piece alive while the bag lets go of it.
    auto p = std::dynamic_pointer_cast<Equip>(weak_from_this().lock());
    if (p) Bag::removeEquip(p, true, true);
}

EquipSaveRow Equip::equipSaveRow() const {
    EquipSaveRow r;
    r.id = id();
    r.pos = pos();
    r.part = part();
    r.color = color();
    r.glvl = glvl();
    r.lvl = lvl();
    r.skill = skill();
    r.skill_lvl = skill_lvl();
    r.sub_type = sub_type();
    r.growth = egrowth.v();
    r.eqplock = eqplock();
    r.base_attr = equipListOf(baseAttr);
    r.ext_attr = equipListOf(extAttr);
    r.nnickname = nnickname;
    return r;
}

}  // namespace tw
