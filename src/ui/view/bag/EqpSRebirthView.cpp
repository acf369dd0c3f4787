/*
 * Lists the bag pieces that pass `blessable`, shows rates and prices for the selected one, and
 * passes upgrades and sales on to the game logic. `flushBag` takes a snapshot when the view is
 * shown; after that, the click handlers edit the rows themselves instead of rebuilding the list.
 * Each path that changes the selection or the piece ends in `onChange`, which derives the figures
 * from the row selected at that moment. Two bindings keep the coin and protection labels current.
 */
#include "ui/view/bag/EqpSRebirthView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"
#include "mod/skill/SkillLogic.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::EQP_SKILL_REBIRTH, EqpSRebirthView)

void EqpSRebirthView::initialize() {
    EqpSRebirthUI::initialize();
    bindSetter(&EqpSRebirthView::boom, &SkillLogic::getInst(), "prevent_boom");
    bindSetter(&EqpSRebirthView::gset, &Global::statics(), "gold");
    on(btnSell, "select", &EqpSRebirthView::onClickSell);
    on(btn1, "select", &EqpSRebirthView::onClick);
    on(btn3, "select", &EqpSRebirthView::onClick);
    on(btn2, "select", &EqpSRebirthView::onClickNext);
    on(btnClose, "select", &EqpSRebirthView::onClose);
    on(bag_list, "select", &EqpSRebirthView::onListSelect);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &EqpSRebirthView::listRender)));
}

// The bindings are resumed before the list is filled; `hide` pauses them again. Each opening
// rebuilds the list and starts at row 0.
void EqpSRebirthView::show(const rt::Value&) {
    resumeNode();
    flushBag(0);
}

void EqpSRebirthView::hide() { pauseNode(); }

void EqpSRebirthView::onClose(rt::Event&) { StageClickUtl::remove(selfAs<EqpSRebirthView>()); }

void EqpSRebirthView::gset(int32_t coins) { fgold->setText("剩余: " + rt::numberToString(coins) + "G"); }

void EqpSRebirthView::boom(int32_t level) {
    fboom->setText(rt::numberToString(level) + "级防爆");
    fboom->setToolTip(rt::Value(rt::numberToString(level) + "级以下装备升级技能失败不会消失x1次 "));
}

// Reads the bag directly and returns a separate sorted vector, so the bag's own order is
// untouched. Null entries, locked pieces and pieces with a nonzero `sub_type` are left out.
std::vector<std::shared_ptr<Equip>> EqpSRebirthView::blessable() {
    const auto& up = CSkill::eqp_skill_up;
    std::vector<std::shared_ptr<Equip>> out;
    for (const auto& p : Bag::data.ref())
        if (p && std::find(up.begin(), up.end(), p->skill()) != up.end() && p->sub_type() == 0 &&
            p->eqplock() == 0 && p->skill_lvl() <= 19)
            out.push_back(p);
    // Sorts by skill, then by level; equal pairs keep their bag order. For example, (3, 5), (2,
    // 9), (3, 1) becomes (2, 9), (3, 1), (3, 5).
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a->skill() != b->skill()) return a->skill() < b->skill();
        return a->skill_lvl() < b->skill_lvl();
    });
    return out;
}

void EqpSRebirthView::flushBag(int32_t index) {
    rt::Value arr = rt::Value::array();
    for (const auto& p : blessable()) arr.push(rt::Value(p));
    bag_list->setArray(arr);
    if (arr.length() > 0) {
        bag_list->setSelectedIndex(index);
        SUIHelp::keepInView(*bag_list, bag_list->selectedIndex());
    } else {
        // An empty list has no row to select, so the selection is cleared and a message tells the
        // player why the desk is empty.
        bag_list->setSelectedIndex(-1);
        Pop::pop(TEXT_NONE);
    }
    // The list keeps its old selection index over a new array: the figures
    // are those of the row selected now.
    onChange(nullptr);
}

void EqpSRebirthView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    auto piece = bag_list->getItem(index).native<Equip>();
    if (!piece) return;
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) l->setText(piece->full_name());
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("skill")))
        l->setText(CSkill::getHtmlLabel(piece->skill()) + " Lv." + rt::numberToString(piece->skill_lvl()));
}

std::shared_ptr<Equip> EqpSRebirthView::selectedPiece() const { return bag_list->selectedItem().native<Equip>(); }

void EqpSRebirthView::onChange(rt::Event*) {
    auto piece = selectedPiece();
    // Reached with nothing selected, after a removal, or on the empty place past the last row that
    // `onClickNext` steps to. Dashes replace the figures so that none remain from the previous
    // piece.
    if (!piece) {
        for (const auto& l : {rate_light, gold, fskill, rate_light2, gold2}) l->setText("-");
        return;
    }
    const SkillLogic& logic = SkillLogic::getInst();
    const int32_t lvl = piece->skill_lvl();
    fskill->setText(CSkill::getLabel(piece->skill(), lvl));
    // The two rate and price pairs match the two modes: the plain getters belong to mode 1, those
    // ending in 2 to mode 2.
    rate_light->setText(rt::numberToString(logic.getRate(lvl)) + "%");
    gold->setText(rt::numberToString(logic.getPrice(lvl)) + "G");
    rate_light2->setText(rt::numberToString(logic.getRate2(lvl)) + "%");
    gold2->setText(rt::numberToString(logic.getPrice2(lvl)) + "G");
}

void EqpSRebirthView::onClick(rt::Event& e) {
    // Row and piece are both taken before `upgrade`, so the row removed below is the one that was
    // selected at the press.
    const int idx = bag_list->selectedIndex();
    auto piece = selectedPiece();
    if (!piece) return;
    // `btn1` and `btn3` share this handler; any sender other than `btn1` means mode 2.
    const int32_t mode = e.currentTarget() == btn1.get() ? 1 : 2;
    const int32_t rc = SkillLogic::getInst().upgrade(piece, mode);
    // On -1 the row is removed and the selection cleared. A repeated press then finds no piece,
    // instead of hitting the one that moved up into its place.
    if (rc == -1) {
        bag_list->deleteItem(idx);
        bag_list->setSelectedIndex(-1);
    } else if (rc == 1) {
        // The piece stays in its row although its level may have changed; the sort order is
        // applied again only by `flushBag`.
        bag_list->setStartIndex(bag_list->startIndex());
    }
    onChange(nullptr);
}

void EqpSRebirthView::onClickSell(rt::Event&) {
    const int idx = bag_list->selectedIndex();
    auto piece = selectedPiece();
    if (!piece) return;
    // The row leaves at once; a valuable piece the player then keeps is
    // listed again at the next opening.
    piece->sell();
    bag_list->deleteItem(idx);
    // Cleared so that a second press cannot sell the piece that moved up into this row.
    bag_list->setSelectedIndex(-1);
    onChange(nullptr);
}

void EqpSRebirthView::onClickNext(rt::Event&) {
    const int n = bag_list->length();
    if (n == 0) return;
    // Past the last row comes the empty place after it (figures "-"), then row 0.
    int next = bag_list->selectedIndex() + 1;
    // With 3 rows the steps run 0, 1, 2, 3, 0: index 3 is the empty place, and 4 exceeds the count
    // and wraps. Starting from -1 gives row 0.
    if (next < 0 || next > n) next = 0;
    bag_list->setSelectedIndex(next);
    SUIHelp::keepInView(*bag_list, next);
    onChange(nullptr);
}

}  // namespace tw
