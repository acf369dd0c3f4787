/*
 * Fills a list with one row per forge series and lets a press on a row's button start a forge.
 * Each row's button carries its series code in its tag, and that number is all that passes from
 * rendering to the click. The click gathers the matching bag pieces: with none it offers the trip
 * to the tower, otherwise the picker opens and its answer leads to the forge view. A suit label
 * works the same way, with the suit id as its tag.
 */
#include "ui/view/bag/SuitDesView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/CEquipForge.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "mod/player/Bag.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SUIT_DES, SuitDesView)

namespace {

// Takes the hundreds pair out of a series code: 10501 / 100.0 is 105.01, cut to 105, and 105 % 100
// gives type 5. The last two digits, 01 here, are the grade that listRender reads with code % 100.
int32_t suitDesType(int32_t code) { return rt::toInt32(code / 100.0) % 100; }

// Yields null both for a missing child and for one of another class, so callers test the result
// and skip that part of the row.
template <class T>
std::shared_ptr<T> suitDesChild(const std::shared_ptr<Box>& cell, const std::string& name) {
    return std::dynamic_pointer_cast<T>(cell->getChildByName(name));
}

}  // namespace

void SuitDesView::initialize() {
    SuitUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &SuitDesView::listRender)));
    rt::Value codes = rt::Value::array();
    // The list's items only set the number of rows, since listRender looks the code up in LIST by
    // index. Both must keep the same order and length.
    for (int32_t code : LIST) codes.push(rt::Value(code));
    list->setArray(codes);
}

void SuitDesView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= static_cast<int>(LIST.size())) return;
    const int32_t code = LIST[static_cast<size_t>(index)];
    const int32_t type = suitDesType(code), grade = code % 100;
    // The row can be null for a type without a record; the requirement is then shown as 0.
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(type);
    if (auto l = suitDesChild<Label>(cell, "bname"))
        l->setText(std::string(CEquipForge::FORGE_TYPE_CLASS(type) ? CEquipForge::FORGE_TYPE_CLASS(type) : "") + "系" +
                   rt::numberToString(grade));
    if (auto l = suitDesChild<Label>(cell, "lbreq"))
        l->setText("要求: 装备阶数>=" + rt::numberToString(row ? row->glvlReq : 0));
    if (auto l = suitDesChild<Label>(cell, "lbmat")) l->setText(CEquipForge::getDropFromStr(code).value_or(""));
    // The suits the draw may give, one label per pair (four at most); a
    // suit id without a record leaves its label hidden.
    for (int n = 1; n <= 4; ++n)
        if (auto l = suitDesChild<Label>(cell, "suit" + std::to_string(n))) l->setVisible(false);
    // The suit ids sit at the odd places of r, so j = 1, 3, 5 fill suit1, suit2, suit3 (j / 2 + 1
    // with whole division). A group with fewer than two entries fills none.
    if (const CEquipForge::Group* group = CEquipForge::SUBGROUP_DROP(code))
        for (size_t j = 1; j < group->r.size(); j += 2) {
            const int32_t id = group->r[j];
            auto l = suitDesChild<Label>(cell, "suit" + std::to_string(j / 2 + 1));
            const CEquipForge::Suit* suit = CEquipForge::SUIT_ADD(id);
            if (!l || !suit) continue;
            l->setVisible(true);
            l->setText(suit->name);
            // onClick finds the suit by this tag alone, so it must be set again whenever a reused
            // cell gets another suit.
            l->setTag(rt::Value(id));
            on(l, "click", &SuitDesView::onClick);
        }
    if (auto b = suitDesChild<Button>(cell, "btn")) {
        b->setTag(rt::Value(code));
        on(b, "select", &SuitDesView::onForgeClick);
    }
}

void SuitDesView::onClick(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    // A sender that is no component counts as 0, and nothing opens for 0 or less.
    const int32_t v = c ? c->tag().toInt32() : 0;
    if (v > 0) SkillTipView::tipSuit(v);
}

// Searches the groups in key order and stops at the first whose table holds the code, so a code
// listed under two groups yields the earlier key.
std::optional<int32_t> SuitDesView::groupKey(int32_t code) {
    for (int32_t key : CEquipForge::FORGE_SUBGROUP_KEYS()) {
        const std::vector<int32_t>* to = CEquipForge::FORGE_SUBGROUP_TABLE(key);
        if (to && std::find(to->begin(), to->end(), code) != to->end()) return key;
    }
    return std::nullopt;
}

// A piece fits in one of two ways: its own random group is the series itself, or it is the group
// whose forge paths lead to the series. The required grade level is checked for one group only.
std::vector<std::shared_ptr<Equip>> SuitDesView::fittingPieces(int32_t code) {
    const std::optional<int32_t> key = groupKey(code);
    const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(suitDesType(code));
    const int32_t required = row ? row->glvlReq : 0;
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& piece : Bag::data.ref()) {
        // Empty places are skipped, and so is a piece with any lock value other than 0.
        if (!piece || piece->eqplock() != 0) continue;
        const int32_t g =
            CEquipForge::getRandGroup(CEquipForge::getForgeType(piece->sub_type()), piece->glvl());
        bool fits = g == code;
        // Pieces from the group of getRandGroup(0, 0) must also reach the required level: with a
        // requirement of 5, a piece of glvl 4 is left out and one of glvl 5 is taken. For other
        // groups the match of the key is enough.
        if (!fits && key && g == *key) fits = !(*key == CEquipForge::getRandGroup(0, 0) && piece->glvl() < required);
        if (fits) out.push_back(piece);
    }
    return out;
}

// The adventure is switched before the battle screen opens, so that the screen comes up on the
// tower.
void SuitDesView::startTower() {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER, rt::Value(nullptr));
    ViewControl::switchView(ViewIds::VIEW_FIGHT, rt::Value(nullptr), true, false);
}

void SuitDesView::onForgeClick(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    const int32_t code = c ? c->tag().toInt32() : 0;
    // A missing sender or an unset code ends here, before the bag is searched.
    if (code <= 0) return;
    std::vector<std::shared_ptr<Equip>> pieces = fittingPieces(code);
    if (pieces.empty()) {
        const CEquipForge::BaseRow* row = CEquipForge::SOUL_SUIT(suitDesType(code));
        AlertView::show("该套装要求" + rt::numberToString(row ? row->glvlReq : 0) +
                            "阶以上装备...\n前往百人道场试试手气?",
                        [] { startTower(); });
        return;
    }
    rt::Value arr = rt::Value::array();
    for (const auto& p : pieces) arr.push(rt::Value(p));
    // The press's own context: the series code travels with the callback
    // (the screen is temporary and may be gone when the picker answers).
    auto cb = rt::Handler::fn([code](rt::Value chosen) {
        // An answer that is no array or is empty forges nothing.
        if (!chosen.isArray() || chosen.length() == 0) return;
        if (auto piece = chosen[0].native<Equip>()) EquipForge::getInst().popForgeView(piece, code);
    });
    // The count of 1 matches the callback, which reads only the first chosen piece.
    PopViewControll::call(PopIds::EQP_SELECT, rt::Value::object({{"cb", rt::Value(cb)}, {"arr", arr}, {"cnt", 1}}));
}

}  // namespace tw
