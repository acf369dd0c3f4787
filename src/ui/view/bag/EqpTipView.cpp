/*
 * Copies one piece into the fixed labels of a card and opens the suit or skill tooltip for it.
 * flush stores the piece and fills the texts once, so a later change to the piece shows only after
 * another flush. The tap handler works from the stored piece and not from the label texts.
 */
#include "ui/view/bag/EqpTipView.h"

#include "kit/core/components/Label.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Equip.h"
#include "mod/skill/CSkillDes.h"
#include "rt/core/Number.h"
#include "ui/view/character/SkillTipView.h"

namespace tw {

namespace {

// An attribute without a configured name shows its raw key.
std::string eqpTipAttrName(const std::string& key) { return CEquip::ATT_NAME(key).value_or(key); }

}  // namespace

void EqpTipView::initialize() {
    eqptipUI::initialize();
    on(suit, "click", &EqpTipView::onClickTip);
    on(skill, "click", &EqpTipView::onClickTip);
}

void EqpTipView::flush(const std::shared_ptr<Equip>& piece, bool worn) {
    setVisible(piece != nullptr);
    _data = piece;
    // _data is already null here, so onClickTip does nothing until the next piece arrives.
    if (!piece) return;
    // Worn goes before locked: a piece that is both shows only the worn mark.
    if (worn) {
        eqped->setText("已装备");
        eqped->setVisible(true);
    } else if (piece->eqplock() == 1) {
        eqped->setText("已锁定");
        eqped->setVisible(true);
    } else {
        eqped->setVisible(false);
    }
    nickname->setText(piece->full_name());
    const std::shared_ptr<Label> att[] = {att1, att2};
    const std::shared_ptr<Label> val[] = {val1, val2};
    for (size_t i = 0; i < 2; ++i) {
        // Rows past the piece's attributes are blanked, or those of the piece shown before would
        // stay. With one base attribute the second row is empty.
        bool has = i < piece->baseAttr.size();
        att[i]->setText(has ? eqpTipAttrName(piece->baseAttr[i].first) : "");
        val[i]->setText(has ? "+" + rt::numberToString(piece->baseAttr[i].second.v()) : "");
    }
    skill->setText(CSkill::getLabel(piece->skill(), piece->skill_lvl()));
    const std::shared_ptr<Label> eatt[] = {eatt0, eatt1, eatt2, eatt3, eatt4, eatt5};
    const std::shared_ptr<Label> eval[] = {eval0, eval1, eval2, eval3, eval4, eval5};
    for (size_t i = 0; i < 6; ++i) {
        bool has = i < piece->extAttr.size();
        eatt[i]->setText(has ? eqpTipAttrName(piece->extAttr[i].first) : "");
        eval[i]->setText(has ? "+" + rt::numberToString(piece->extAttr[i].second.v()) : "");
    }
    suit->setText(CEquipForge::getSuitName(piece->sub_type()).value_or(""));
}

void EqpTipView::onClickTip(rt::Event& e) {
    if (!_data) return;
    if (e.currentTarget() == suit.get()) {
        SkillTipView::tipSuit(_data->sub_type());
    } else if (e.currentTarget() == skill.get()) {
        auto inst = CSkillDes::getSkillInst(_data->skill(), _data->skill_lvl());
        SkillTipView::tipHandle(inst.get(), 100);
    }
}

}  // namespace tw
