/*
 * Fills a list from the bag's equipment data, keeps the selected piece in `_eqp`, and turns button
 * presses and menu entries into calls on the item logic. A change announced on Bag's "data" runs
 * `_flushList`, which ends in `onChange`, where `_eqp` and both tips are derived afresh from the
 * list selection. `_eqp` can therefore change in the middle of a handler, so `onClick` works on
 * its own pointer. The rename, rebuild and downgrade callbacks run after a dialog; they hold weak
 * pointers and give up if the piece is gone.
 */
#include "ui/view/bag/BagEquipView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "mod/items/EquipLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/player/Arms.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/store/StoreEquip.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// Operation codes of the menu.
enum BagEqpOpCode {
    kBagEqpOpStoreA = 1,
    kBagEqpOpForge = 2,
    kBagEqpOpBless = 3,
    kBagEqpOpStoreB = 4,
    kBagEqpOpUnlock = 5,
    kBagEqpOpLock = 6,
    kBagEqpOpCheck = 7,
    kBagEqpOpRename = 8,
    kBagEqpOpRebuild = 9,
    kBagEqpOpDown = 11,
};

// Needs both a nonzero skill level and a skill listed in `eqp_skill_up`; a listed skill at level 0
// fails. It decides whether the menu offers blessing and, with it, the downgrade.
bool bagEqpBlessable(const Equip& e) {
    const auto& l = CSkill::eqp_skill_up;
    return e.skill_lvl() != 0 && std::find(l.begin(), l.end(), e.skill()) != l.end();
}

}  // namespace

void BagEquipView::initialize() {
    BagEquipUI::initialize();
    bindSetter(&BagEquipView::_flushList, &Bag::statics(), "data");
    for (const auto& b : {btn_equip, btn_sell, btn_next, btn_strength, btn_skill, btn_sort, btn_sell2})
        on(b, "select", &BagEquipView::onClick);
    on(show_comp, "select", &BagEquipView::onClick);
    on(bag_list, "select", &BagEquipView::onListSelect);
    on(tip2, "click", &BagEquipView::onTipClick);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &BagEquipView::listRender)));
}

void BagEquipView::setVisible(bool v) {
    BagEquipUI::setVisible(v);
    if (!v) {
        bag_list->setSelectedIndex(-1);
        // `onChange` hides the list while a comparison is up. Without this line a view hidden in
        // that state would come back with no list.
        bag_list->setVisible(true);
        pauseNode();
    } else {
        resumeNode();
    }
}

void BagEquipView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    // An index past the data, such as 3 with three rows, leaves the cell untouched.
    if (!cell || index >= bag_list->length()) return;
    auto piece = bag_list->getItem(index).native<Equip>();
    if (!piece) return;
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) l->setText(piece->full_name());
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("skill")))
        l->setText(CSkill::getHtmlLabel(piece->skill()));
}

void BagEquipView::_flushList(const rt::Value& array) {
    count->setText(Bag::count_string());
    bag_list->setArray(array);
    // The rows under the selection were just replaced, so `_eqp` and the tips must be derived
    // again. `onChange` ignores its argument, which is why null will do.
    onChange(nullptr);
}

// Runs the binding's path by hand with the current "data", so callers do not depend on an
// announcement having been made.
void BagEquipView::refreshList() { _flushList(Bag::statics().getProperty("data")); }

void BagEquipView::onChange(rt::Event*) {
    _eqp = bag_list->selectedItem().native<Equip>();
    std::shared_ptr<Equip> worn;
    // `worn` stays null without a selection, an arms controller or arms; the comparison is then
    // off.
    if (_eqp && Global::armsCtl)
        if (Arms* arms = Global::armsCtl->arms()) worn = arms->compareEqp(_eqp.get());
    tip1->flush(_eqp, false);
    tip2->flush(worn, true);
    // The list and the second tip take turns: exactly one of them is visible after this. With
    // `show_comp` ticked, selecting a piece that has a worn counterpart hides the list until the
    // second tip is clicked.
    bool compare = _eqp && worn && show_comp->selected();
    tip2->setVisible(compare);
    bag_list->setVisible(!compare);
}

// Only visibility changes here. The selection and `_eqp` stay, so the buttons still act on the
// same piece.
void BagEquipView::onTipClick(rt::Event&) {
    bag_list->setVisible(true);
    tip2->setVisible(false);
}

void BagEquipView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == btn_sort.get()) {
        Bag::sort();
        refreshList();
        return;
    }
    if (t == btn_sell2.get()) {
        Bag::askSell100();
        return;
    }
    if (t == btn_next.get()) {
        int n = bag_list->length();
        if (n == 0) return;
        int next = bag_list->selectedIndex() + 1;
        // Wraps at the end: with 5 rows, index 4 goes to 0. With nothing selected, -1 goes to 0 as
        // well.
        bag_list->setSelectedIndex(next >= n ? 0 : next);
        SUIHelp::keepInView(*bag_list, bag_list->selectedIndex());
        onChange(nullptr);
        return;
    }
    if (t == show_comp.get()) {
        onChange(nullptr);
        return;
    }
    // The branches above work without a selection; those below need a piece.
    if (!_eqp) return;
    // The bag's announcements re-read the selection: act on a held copy.
    std::shared_ptr<Equip> piece = _eqp;
    if (t == btn_strength.get()) {
        NotOpenYet::callPop(PopIds::EQP_STRENGTH, rt::Value(piece));
    } else if (t == btn_equip.get()) {
        if (Global::armsCtl) Global::armsCtl->changeEquip(piece);
        refreshList();
    } else if (t == btn_sell.get()) {
        piece->sell();
    } else if (t == btn_skill.get()) {
        SUIHelp::popBtn(operationMenu(), true, rt::Value(piece), true);
    }
}

// Built anew for each press, because the entries depend on the piece's skill, lock and `sub_type`.
// Without a selection the array is empty.
rt::Value BagEquipView::operationMenu() const {
    rt::Value entries = rt::Value::array();
    if (!_eqp) return entries;
    // The handler needs a non-const target, though building the menu changes nothing in the view.
    rt::Handler cb(const_cast<BagEquipView*>(this), &BagEquipView::eqpOp);
    auto add = [&](const char* lb, int code) { entries.push(rt::Value::object({{"lb", lb}, {"cb", cb}, {"dy", code}})); };
    add("寄存A", kBagEqpOpStoreA);
    add("寄存B", kBagEqpOpStoreB);
    add("合成", kBagEqpOpForge);
    add("改名", kBagEqpOpRename);
    if (bagEqpBlessable(*_eqp)) {
        add("精灵祝福", kBagEqpOpBless);
        if (Global::solid_global && Global::solid_global->eqp_skill_down() != 0) add("降级", kBagEqpOpDown);
    }
    // One entry serves both directions: an unlocked piece gets the lock code, a locked one the
    // unlock code.
    add(_eqp->eqplock() != 0 ? "解锁" : "锁定", _eqp->eqplock() != 0 ? kBagEqpOpUnlock : kBagEqpOpLock);
    if (_eqp->sub_type() != 0) {
        add("检查", kBagEqpOpCheck);
        add("回炉", kBagEqpOpRebuild);
    }
    return entries;
}

// Apart from the deposits, the cases act on `_eqp`, the selection at the time of the choice, and
// do nothing if there is none.
void BagEquipView::eqpOp(const rt::Value& pieceValue, int code) {
    std::shared_ptr<Equip> piece = pieceValue.native<Equip>();
    switch (code) {
        case kBagEqpOpBless:
            if (!_eqp) return;
            // The blessing desk leaves locked pieces out of its list, so a locked piece is turned
            // away here with a message.
            if (_eqp->eqplock() != 0) {
                Pop::pop("请先解除该装备的锁定状态");
                return;
            }
            NotOpenYet::switchView(ViewIds::VIEW_SKILL, rt::Value(_eqp));
            break;
        case kBagEqpOpForge:
            if (!_eqp || !TimeHelp::checkLogicTime(60, true)) return;
            EquipForge::getInst().tryShowForge(_eqp);
            break;
        case kBagEqpOpStoreA:
        case kBagEqpOpStoreB: {
            // The deposits store the piece handed to the menu.
            if (!piece) return;
            const int32_t store = code == kBagEqpOpStoreA ? CEquip::EQUIP_POS_STORE : CEquip::EQUIP_POS_STORE2;
            // The callback shares ownership of the piece, so it stays alive until the dialog is
            // answered, whatever happens to the selection.
            AlertView::show("寄存价格 :  " + rt::numberToString(StoreEquip::Inst().getPrice(store)) + " G",
                            [piece, store] { StoreEquip::Inst().push(piece, store); });
            break;
        }
        case kBagEqpOpUnlock:
        case kBagEqpOpLock:
            if (!_eqp) return;
            _eqp->setLock(code == kBagEqpOpLock ? 1 : 0);
            Pop::pop(code == kBagEqpOpLock ? "装备锁定成功" : "装备解锁成功");
            // The lock changes the piece in place, so the rows can stay and only the tips are
            // flushed again.
            onChange(nullptr);
            break;
        case kBagEqpOpCheck:
            // The gold check comes second, so it is not run without a piece; the tier is shown
            // only if it succeeds.
            if (_eqp && Global::consumableGold(CShop::STORE_POP_PRICE.v()))
                Pop::pop("该装备原始阶数为:" + rt::numberToString(_eqp->findOriginGlvl()));
            break;
        case kBagEqpOpRename:
            if (!_eqp) return;
            NotOpenYet::callPop(PopIds::PET_NAME,
                                rt::Value::array({rt::Value(_eqp), rt::Handler(this, &BagEquipView::_changeNameSure)}));
            break;
        case kBagEqpOpRebuild: {
            if (!_eqp) return;
            // Computed once, before the dialog opens, so the amount shown is also the amount asked
            // for on confirmation, even if `glvl` changes in between.
            double price = static_cast<double>(CShop::EquipRebuildPrice.v()) * _eqp->glvl();
            std::weak_ptr<Equip> keep = _eqp;
            AlertView::show(langFormat("回炉装备花费石币:{0}\n(清空套装, 强化等级, 属性数值随机)", price),
                            [this, keep, price] {
                                auto p = keep.lock();
                                // The piece is checked before the gold: if it has vanished,
                                // `consumableGold` is never called.
                                if (!p || !Global::consumableGold(rt::toInt32(price))) return;
                                EquipLogic::rebuildEquip(p);
                                refreshList();
                                onChange(nullptr);
                            });
            break;
        }
        case kBagEqpOpDown:
            if (!_eqp) return;
            AlertView::show("每次消耗1贝壳币,降低装备精灵技能等级",
                            [keep = std::weak_ptr<Equip>(_eqp)] {
                                if (auto p = keep.lock()) NotOpenYet::callPop(PopIds::EQP_DOWN, rt::Value(p));
                            });
            break;
        default:
            break;
    }
}

// A nullish name is passed on as no value at all, which differs from an empty text. The nickname
// changes only inside the callback given to `alertItem`, so the piece is looked up again there.
void BagEquipView::_changeNameSure(const rt::Value& pieceValue, const rt::Value& name) {
    auto piece = pieceValue.native<Equip>();
    if (!piece) return;
    std::optional<std::string> text;
    if (!name.isNullish()) text = name.toString();
    std::weak_ptr<Equip> keep = piece;
    Material::alertItem(CItem::ITEM_PET_TRAIN3, CCV::INT_1, [this, keep, text] {
        auto p = keep.lock();
        if (!p) return;
        p->changeNickname(text);
        onChange(nullptr);
        refreshList();
    }, "");
}

}  // namespace tw
