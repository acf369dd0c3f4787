/*
 * Lists the current profession's talents, one row each, and turns taps on a row into calls on
 * ProTalentCtl. initialize lets the controller fill in missing talents before it installs the row
 * renderer and binds onUIEvent to the controller's "showData". onUIEvent rebuilds the row array,
 * and listRender then fills the cells. The renderer leaves the talent as the tag of the button and
 * the box, and the row index as the tag of the cell; the three tap handlers find what was tapped
 * from these tags alone.
 */
#include "ui/view/character/ProTalentView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CProTalent.h"
#include "mod/talent/ProTalentCtl.h"
#include "mod/talent/VProTalent.h"
#include "rt/core/Number.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "iterface/IValue.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PRO_TALENT, ProTalentView)

void ProTalentView::initialize() {
    ProTalentUI::initialize();
    ProTalentCtl* ctl = ProTalentCtl::inst.ref().get();
    // The player receives the current profession's first talents it lacks.
    if (ctl) ctl->reinitTalent(0);
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &ProTalentView::listRender)));
    if (ctl) bindSetter(&ProTalentView::onUIEvent, ctl, "showData");
}

void ProTalentView::setVisible(bool v) {
    ProTalentUI::setVisible(v);
    if (v)
        resumeNode();
    else
        pauseNode();
}

void ProTalentView::onUIEvent(double) {
    rt::ValueArray rows;
    // Without a controller or a talent list the rows stay empty and the page is cleared. A null
    // talent still takes a row, so row numbers keep matching the controller's order.
    if (ProTalentCtl* ctl = ProTalentCtl::inst.ref().get())
        if (auto* talents = ctl->getRoleTalent(0))
            for (const auto& t : *talents) rows.push_back(t ? rt::Value(t) : rt::Value(nullptr));
    list->setArray(rt::Value::array(std::move(rows)));
}

void ProTalentView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    rt::Value item = list->getItem(index);
    auto talent = item.native<VProTalent>();
    auto txt = std::dynamic_pointer_cast<Label>(cell->getChildByName("txt"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    auto chk = std::dynamic_pointer_cast<CheckBox>(cell->getChildByName("chk"));
    // Tested before anything is written, so a cell is either filled completely or not touched.
    if (!talent || !txt || !btn || !chk) return;
    txt->setText(talent->getName() + " Lv." + rt::numberToString(talent->lvl()));
    on(btn, "select", &ProTalentView::click);
    btn->setTag(item);
    on(chk, "select", &ProTalentView::click2);
    chk->setSelected(talent->equiped() != 0);
    chk->setTag(item);
    // The cell carries its index, not the talent: onClickTip reads it back as a number.
    cell->setTag(rt::Value(index));
    on(cell, "click", &ProTalentView::onClickTip);
}

void ProTalentView::click(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    ProTalentCtl* ctl = ProTalentCtl::inst.ref().get();
    if (!b || !ctl) return;
    if (auto talent = b->tag().native<VProTalent>()) ctl->levelUp(talent);
    list->refresh();
}

void ProTalentView::click2(rt::Event& e) {
    auto* c = dynamic_cast<CheckBox*>(e.currentTarget());
    ProTalentCtl* ctl = ProTalentCtl::inst.ref().get();
    if (!c || !ctl) return;
    auto talent = c->tag().native<VProTalent>();
    if (!talent) return;
    // The box's state is passed as the wish; the controller decides, and equiped() afterwards
    // tells the outcome.
    ctl->changeTalent(talent, c->selected());
    // A refused change springs back.
    c->setSelected(talent->equiped() != 0);
    list->refresh();
}

void ProTalentView::onClickTip(rt::Event& e) {
    auto* cell = dynamic_cast<Box*>(e.currentTarget());
    if (!cell) return;
    // Taps on the row's button and box are theirs.
    if (e.target() != e.currentTarget() && (dynamic_cast<Button*>(e.target()) || dynamic_cast<CheckBox*>(e.target())))
        return;
    const int i = cell->tag().toInt32();
    // The index was stored when the row was rendered, so it is checked again against the list as
    // it is now.
    if (i < 0 || i >= list->length()) return;
    auto talent = list->getItem(i).native<VProTalent>();
    if (!talent) return;
    rt::ValueArray effects;
    // Each effect becomes a triple of type, second type and value; an effect without a value
    // object is shown as 0.
    if (const auto* eft = talent->getEft(true))
        for (const AttrEft& a : *eft)
            effects.push_back(rt::Value::array({rt::Value(a.type), rt::Value(a.type2), rt::Value(a.value ? a.value->v() : 0)}));
    SkillTipView::tipAttrCommonGroup(talent->getName(), talent->lvl(), rt::Value::array(std::move(effects)));
}

}  // namespace tw
