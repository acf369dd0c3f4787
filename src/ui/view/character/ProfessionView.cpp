/*
 * Puts the skill page and the talent page into one view stack and lets the frame's first two
 * buttons choose between them. show and hide pass the screen's visibility on to the selected page,
 * and show also decides whether the tabs are offered at all.
 */
#include "ui/view/character/ProfessionView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/base/BaseProfession.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "ui/SubViewStack.h"
#include "ui/view/character/ProSkillView.h"
#include "ui/view/character/ProTalentView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PRO_SKILL, ProfessionView)

void ProfessionView::initialize() {
    BagAllUI::initialize();
    _view_stack = Component::create<SubViewStack>();
    _view_stack->setY(STACK_Y);
    addChild(_view_stack);
    // The order fixes the page numbers used by onClick and show: 0 is the skills, 1 the talents.
    _view_stack->cls_array({SubViewStack::classOf<ProSkillView>(), SubViewStack::classOf<ProTalentView>()});
    lbTitle->setText(TEXT_TITLE);
    btn_eqp->setLabel("技");
    btn_mat1->setLabel("潜");
    btn_mat2->setVisible(false);
    for (const auto& b : {btn_eqp, btn_mat1}) on(b, "select", &ProfessionView::onClick);
}

void ProfessionView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == btn_eqp.get())
        _view_stack->setSelect_index(0);
    else if (t == btn_mat1.get())
        _view_stack->setSelect_index(1);
}

void ProfessionView::show(const rt::Value& param) {
    BagAllUI::show(param);
    // The page has its own setVisible, where ProTalentView resumes or pauses its node, so it must
    // be told as well.
    if (auto s = _view_stack->selection()) s->setVisible(true);
    Player* p = Global::player.ref().get();
    const bool advanced = p && p->profession && p->profession->glvl() != 0;
    // The talents come with the advance: until then the skills alone.
    btn_eqp->setVisible(advanced);
    btn_mat1->setVisible(advanced);
    // With the tabs hidden the player could not leave a talent page still selected from before, so
    // the skills are forced.
    if (!advanced) _view_stack->setSelect_index(0);
}

void ProfessionView::hide() {
    BagAllUI::hide();
    if (auto s = _view_stack->selection()) s->setVisible(false);
}

}  // namespace tw
