/*
 * Runs suit forging from the menu to the saved piece. tryShowForge lists the groups open to a
 * piece, the chosen entry comes back through onForgeMenu and leads to the preview, and forgeSuit
 * does the forging. A group code carries series and grade; the piece's present group is worked out
 * from its suit and its glvl, which forging sets to the suit grade. forgeSuit finishes its checks
 * before it spends materials, then changes the piece in place and saves it.
 */
#include "mod/items/EquipForge.h"

#include <algorithm>
#include <span>
#include <string>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/DropRand.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

// Takes the two digits above the last two of a group code: 1203 gives series 12 here and grade 3
// below.
int32_t equipForgeType(int32_t code) { return rt::toInt32(code / 100.0) % 100; }
int32_t equipForgeGrade(int32_t code) { return code % 100; }

int32_t equipForgeCurrentGroup(const Equip& piece) {
    return CEquipForge::getRandGroup(CEquipForge::getForgeType(piece.sub_type()), piece.glvl());
}

bool equipForgePartValid(int32_t part) { return part >= 0 && part < 8; }

void equipForgeEvent(bool ok) {
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_EQPFORGE, rt::Value(ok));
}

}  // namespace

EquipForge& EquipForge::getInst() {
    static EquipForge inst;
    return inst;
}

void EquipForge::tryShowForge(const std::shared_ptr<Equip>& piece) {
    if (!piece) return;
    const int32_t cur = equipForgeCurrentGroup(*piece);
    const std::vector<int32_t>* paths = CEquipForge::FORGE_SUBGROUP_TABLE(cur);
    // A piece with neither onward paths nor a group of its own gets no menu and no toast.
    if (!paths && !CEquipForge::SUBGROUP_DROP(cur)) return;
    rt::Handler cb(this, &EquipForge::onForgeMenu);
    rt::Value entries = rt::Value::array();
    for (int32_t code : paths ? *paths : std::vector<int32_t>()) {
        const int32_t g = equipForgeType(code), u = equipForgeGrade(code);
        const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(g);
        if (!row) continue;
        // Only plain pieces are held to the grade, because the glvl of a suit piece counts its
        // grade within the suit and goes back to 1 on a first-grade forge.
        if (piece->sub_type() == 0 && row->glvlReq > piece->glvl()) continue;
        std::string lb = std::string(CEquipForge::FORGE_TYPE_CLASS(g)) + rt::numberToString(u) + "系";
        entries.push(rt::Value::object({{"lb", lb}, {"cb", cb}, {"dy", code}}));
    }
    if (piece->sub_type() != 0) entries.push(rt::Value::object({{"lb", TEXT_REFORGE}, {"cb", cb}, {"dy", cur}}));
    if (entries.length() == 0) {
        Pop::pop(TEXT_NOTHING);
        return;
    }
    if (openButtons) openButtons(entries, rt::Value(piece));
}

void EquipForge::onForgeMenu(const rt::Value& piece, int32_t code) { popForgeView(piece.native<Equip>(), code); }

rt::Value EquipForge::forgeViewParam(const std::shared_ptr<Equip>& piece, int32_t code) const {
    if (!piece) return rt::Value(nullptr);
    const int32_t g = equipForgeType(code), u = equipForgeGrade(code);
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(g);
    if (!row || !equipForgePartValid(piece->part())) return rt::Value(nullptr);
    const auto part = static_cast<size_t>(piece->part());
    const CEquipForge::BasePart& p = row->parts[part];
    const ItemObject* m1 = getForgeMaterial(g, u, 1);
    const ItemObject* m2 = getForgeMaterial(g, u, 2);
    const CEquipForge::Group* group = CEquipForge::SUBGROUP_DROP(code);
    auto idOrNull = [](int32_t v) { return v != 0 ? rt::Value(v) : rt::Value(nullptr); };
    auto itemOrNull = [](const ItemObject* item) { return item ? rt::Value(item->v()) : rt::Value(nullptr); };
    std::string title = std::string(CEquipForge::FORGE_TYPE_CLASS(g)) + rt::numberToString(u) + "系" +
                        CEquip::PART_NAME[part];
    return rt::Value::array({rt::Value(piece), rt::Value(title), idOrNull(p.attr1), idOrNull(p.attr2),
                             itemOrNull(m1), itemOrNull(m2), rt::Value(g), rt::Value(u),
                             group && group->e ? rt::Value::object({{"v", group->e->v()}}) : rt::Value(nullptr),
                             rt::Value(code)});
}

void EquipForge::popForgeView(const std::shared_ptr<Equip>& piece, int32_t code) {
    rt::Value param = forgeViewParam(piece, code);
    if (param.isNullish()) return;
    if (openForgeView) openForgeView(param);
}

const ItemObject* EquipForge::getForgeMaterial(int32_t g, int32_t u, int32_t k) const {
    const CEquipForge::Group* group = CEquipForge::SUBGROUP_DROP(CEquipForge::getRandGroup(g, u));
    if (!group) return nullptr;
    return k == 1 ? group->i1 : k == 2 ? group->i2 : nullptr;
}

void EquipForge::forgeSuit(const std::shared_ptr<Equip>& pieceRef, int32_t g, int32_t u) {
    std::shared_ptr<Equip> piece = pieceRef;
    if (!piece) return;
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(g);
    if (!row) {
        Pop::pop(TEXT_NO_SUIT);
        return;
    }
    if (piece->sub_type() == 0 && piece->glvl() < row->glvlReq) {
        Pop::pop(TEXT_GRADE_LOW);
        return;
    }
    const int32_t cur = equipForgeCurrentGroup(*piece);
    const int32_t target = CEquipForge::getRandGroup(g, u);
    const bool same = cur == target;
    if (!same) {
        // A new group has to be on the list of the present one; otherwise the call ends with no
        // toast and nothing spent. Reforging within the same group needs no path.
        const std::vector<int32_t>* paths = CEquipForge::FORGE_SUBGROUP_TABLE(cur);
        if (!paths || std::find(paths->begin(), paths->end(), target) == paths->end()) return;
    }
    const ItemObject* m1 = getForgeMaterial(g, u, 1);
    const ItemObject* m2 = getForgeMaterial(g, u, 2);
    // Both materials are checked before either is taken, so lacking the second does not cost the
    // first.
    if (!Material::preCheckComsumable(m1, 1)) return;
    if (m2 && !Material::preCheckComsumable(m2, 1)) return;
    if (m2) Material::removeMaterial(m2, 1);
    Material::removeMaterial(m1, 1);

    // The materials are gone by now whatever the draw gives. A failed draw ends a move to another
    // group, while a reforge goes on with its old suit and can still gain quality.
    const bool ok = createSuitSubtype(*piece, g, u);
    if (!ok && !same) {
        Pop::pop(TEXT_FAILED);
        equipForgeEvent(false);
        return;
    }
    // Clears the old sums, which calculateAtt below would otherwise add to.
    piece->reset();
    const CEquipForge::Group* group = CEquipForge::SUBGROUP_DROP(target);
    int32_t from = 0;
    if (group && group->e) {
        const int32_t before = piece->color();
        // A new group boosts the extra attributes from the first one on; a reforge boosts only
        // those past the present colour.
        if (!same) piece->color(0);
        const int32_t c = getForgeColor(g, u);
        const int32_t n = static_cast<int32_t>(piece->extAttr.size());
        // Colour doubles as the count of boosted attributes, so it is held to the number there are
        // and does not fall below the colour set above. Reforging at colour 2 with 5 attributes
        // and a draw of 4 boosts entries 2 and 3; at 20 percent an amount of 100 becomes 120, and
        // the colour ends at 4.
        const int32_t newColour = std::max(std::min(c, n), piece->color());
        const double factor = 1 + group->e->v() / 100.0;
        for (int32_t i = piece->color(); i < newColour && i < n; ++i) {
            ValueHelp& h = piece->extAttr[static_cast<size_t>(i)].second;
            h.v(rt::toInt32(factor * h.v()));
        }
        from = same ? before : 0;
        piece->color(newColour);
    }
    if (!same && piece->sub_type() != 0) {
        // Has to run before glvl(u): growth and base attributes are worked out from the grade the
        // piece had before forging.
        if (u == 1) recalculateBaseAttr(*piece, g);
        piece->glvl(u);
    }
    piece->flushName();
    piece->calculateAtt();
    piece->save();
    DgBindingUtils::propertyChanged(&Bag::statics(), "data");
    Pop::pop(langFormat(TEXT_DONE, piece->nickname_html, from, piece->color()));
    equipForgeEvent(true);
}

bool EquipForge::createSuitSubtype(Equip& piece, int32_t g, int32_t u) {
    const CEquipForge::Group* group = CEquipForge::SUBGROUP_DROP(CEquipForge::getRandGroup(g, u));
    if (!group || group->r.size() < 2) return false;
    const int32_t roll = rt::toInt32(1000 * rt::random());
    const int32_t s = DropRand::getRand2(roll, group->r, group->r[1]);
    // A 0 or an id with no suit entry leaves the piece's suit as it was.
    if (s == 0 || !CEquipForge::SUIT_ADD(s)) return false;
    piece.sub_type(s);
    return true;
}

void EquipForge::recalculateBaseAttr(Equip& piece, int32_t g) {
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(g);
    if (!row || !equipForgePartValid(piece.part())) return;
    const CEquipForge::BasePart& p = row->parts[static_cast<size_t>(piece.part())];
    const int32_t glvl = piece.glvl();
    // At grade 9 this is 13.5 plus the series' addition, cut to a whole number. It is set even
    // when the row names no attribute pair and the base attributes stay.
    piece.egrowth.v(rt::toInt32(glvl * 3 / 2.0 + CEquipForge::getForgeGrowthAdd(g)));
    if (p.attr1 != 0 && p.attr2 != 0) {
        // New base attributes start unstrengthened; at grade 9 they are rolled at level 9 * 6 + 10
        // = 64.
        piece.lvl(0);
        piece.baseAttr.clear();
        const int32_t level = rt::toInt32(glvl * 6.0 + 10);
        EquipLogic::createAttr(piece.baseAttr, level, piece.part(), p.attr1);
        EquipLogic::createAttr(piece.baseAttr, level, piece.part(), p.attr2);
    }
    piece.calculateCombat();
}

int32_t EquipForge::getForgeColor(int32_t g, int32_t u) const {
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(g);
    const double lucky = Global::player ? Global::player->lucky() : 0;
    const double penalty = row ? static_cast<double>(row->luckyReq) : 0;
    // Luck lifts the roll and grade lowers it: luck 500 at grade 2 with a luckyReq of 30 gives 100
    // - 60 + 920 = 960, so the roll falls between 0 and 959. Without a player, luck counts as 0.
    const int32_t v = rt::toInt32(lucky / 5 - u * penalty + 920);
    return DropRand::getRand(rt::toInt32(v * rt::random()), std::span<const int32_t>(CDrop::DROP_EQUIP_FORGE_COLOR));
}

}  // namespace tw
