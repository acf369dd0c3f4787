/*
 * Lists the profession's skills and lets the player add points, pause skills and read their tips.
 * Becoming visible is what starts it: the node resumes, the labels are bound to the current
 * profession and the rows are filled; hiding pauses the node. Taps go to the profession object,
 * which is looked up anew each time and may be missing.
 */
#include "ui/view/character/ProSkillView.h"

#include "dragon/binding/DgStaticSide.h"
#include "iterface/IPauseSkill.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/ItemObject.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "ui/view/character/SkillTipView.h"

namespace tw {

namespace {

// Null without a player or without a profession. The pointer is not owned, so fetch it again in
// each handler and don't store it.
BaseProfession* proSkillProfession() {
    Player* p = Global::player.ref().get();
    return p ? p->profession.get() : nullptr;
}

}  // namespace

void ProSkillView::initialize() {
    ProSkillUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &ProSkillView::listRender)));
}

void ProSkillView::setVisible(bool v) {
    ProSkillUI::setVisible(v);
    if (!v) {
        pauseNode();
        return;
    }
    resumeNode();
    BaseProfession* p = proSkillProfession();
    if (!p) return;
    // Only the current profession's values reach the labels: the bindings
    // of an earlier showing go first.
    _w->unbindAll();
    // The item count is bound under the item's id written as text, and only if that item is
    // configured.
    if (CItem::ITEM_PROFESSION_UPGRADE)
        bindSetter(&ProSkillView::flushItems, &Material::bind_data(),
                   rt::numberToString(CItem::ITEM_PROFESSION_UPGRADE->v()));
    bindSetter(&ProSkillView::flushExp, p, "exp");
    bindSetter(&ProSkillView::flushBtns, p, "lvl");
    bindSetter(&ProSkillView::flushAp, p, "ap");
    rt::ValueArray rows;
    // An empty skill slot stays in the list as a null row, which keeps row numbers in step with
    // show_data; listRender skips it.
    for (const auto& s : p->show_data()) rows.push_back(s ? rt::Value(s) : rt::Value(nullptr));
    list->setArray(rt::Value::array(std::move(rows)));
    flushExpLine();
}

void ProSkillView::flushExpLine() {
    BaseProfession* p = proSkillProfession();
    if (!p) return;
    // Level 25 still shows a caption, 26 shows none.
    if (p->lvl() > 25) {
        lbExp->setText("");
        return;
    }
    // When the profession needs items to advance, the experience figure is hidden and the caption
    // switches to the items text.
    const bool need = p->need_item();
    txtExp->setVisible(!need);
    lbExp->setText(need ? TEXT_EXP_ITEMS : TEXT_EXP);
}

void ProSkillView::flushItems(double) {
    txtItems->setText(rt::numberToString(Material::getItemNum(CItem::ITEM_PROFESSION_UPGRADE)));
}

void ProSkillView::flushExp(double) {
    if (BaseProfession* p = proSkillProfession()) txtExp->setText(p->exp_str());
}

void ProSkillView::flushBtns(double) { list->refresh(); }

void ProSkillView::flushAp(double ap) {
    BaseProfession* p = proSkillProfession();
    // With no points left, a profession that needs items shows "*" and another shows "0"; 3 points
    // show "3" for both.
    txtAp->setText(ap <= 0 && p && p->need_item() ? std::string("*") : rt::numberToString(ap));
}

bool ProSkillView::pausable(const VSkillData& skill) {
    // Trigger type 2 can be paused whatever its class; another skill has to implement IPauseSkill
    // and allow it.
    if (skill.triger_type == 2) return true;
    auto* ps = dynamic_cast<const IPauseSkill*>(&skill);
    return ps && ps->enablePause();
}

void ProSkillView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    rt::Value item = list->getItem(index);
    auto skill = item.native<VSkillData>();
    auto txt = std::dynamic_pointer_cast<Label>(cell->getChildByName("txt"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    auto chk = std::dynamic_pointer_cast<CheckBox>(cell->getChildByName("chk"));
    if (!skill || !txt || !btn || !chk) return;
    txt->setText(skill->name() + " Lv." + rt::numberToString(skill->lvl()));
    btn->setTag(item);
    on(btn, "select", &ProSkillView::click);
    chk->setVisible(pausable(*skill));
    // The box is the inverse of the pause flag, and click2 inverts it back; change both together.
    chk->setSelected(!skill->pause());
    chk->setTag(item);
    on(chk, "select", &ProSkillView::click2);
    // The cell carries its row number, unlike the button and the box, which carry the skill
    // itself. onClickTip uses it to look the skill up in the list.
    cell->setTag(rt::Value(index));
    on(cell, "click", &ProSkillView::onClickTip);
}

void ProSkillView::click(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    BaseProfession* p = proSkillProfession();
    if (!b || !p) return;
    if (auto skill = b->tag().native<VSkillData>()) p->addPoints(skill, false);
    // Redraws the rows whether or not points were added, so the levels shown follow the model.
    list->refresh();
}

void ProSkillView::click2(rt::Event& e) {
    auto* c = dynamic_cast<CheckBox*>(e.currentTarget());
    BaseProfession* p = proSkillProfession();
    if (!c || !p) return;
    // A ticked box is a skill at work.
    if (auto skill = c->tag().native<VSkillData>()) p->changePause(skill, !c->selected());
}

void ProSkillView::onClickTip(rt::Event& e) {
    auto* cell = dynamic_cast<Box*>(e.currentTarget());
    if (!cell) return;
    // Taps on the row's button and box are theirs.
    if (e.target() != e.currentTarget() && (dynamic_cast<Button*>(e.target()) || dynamic_cast<CheckBox*>(e.target())))
        return;
    // The list may have been refilled since this cell was drawn, so the number is checked against
    // its present length.
    const int i = cell->tag().toInt32();
    if (i < 0 || i >= list->length()) return;
    if (auto skill = list->getItem(i).native<VSkillData>()) SkillTipView::tipHandle(skill.get(), 100);
}

}  // namespace tw
