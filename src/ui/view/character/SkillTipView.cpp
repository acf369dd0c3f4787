/*
 * Fills one shared tip dialog from a skill, a suit or attribute bonuses and pops it up. The static
 * tip functions check their input first, then call made, write the title, body and trigger labels,
 * and call open. Since the dialog is reused, each of them writes all three labels, or the text of
 * the previous tip would remain.
 */
#include "ui/view/character/SkillTipView.h"

#include <cmath>

#include "kit/core/components/Label.h"
#include "kit/core/managers/DialogManager.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CProTalent.h"

namespace tw {

SkillTipView::SkillTipView() : ScreenNode(this) { setDragArea(""); }

void SkillTipView::close(const rt::Value&) { svc().dialog->close(selfAs<Dialog>()); }

// Creates the dialog on first use and again after resetAll has dropped it.
SkillTipView& SkillTipView::made() {
    if (!_inst) {
        _inst = Component::create<SkillTipView>();
        _inst->setPopupCenter(true);
    }
    return *_inst;
}

// Uses _inst unchecked, so made must have run before.
void SkillTipView::open() { _inst->svc().dialog->popup(_inst, false); }

std::string SkillTipView::trigerLine(const VSkillData& skill, int32_t maxRate) {
    const int32_t cost = skill.cost();
    const std::string costText = std::to_string(cost);
    // Types 1 and 256 are plain passives without chance or cost, 2 shows a chance and a cost, 4 a
    // cost alone; the rest are passives whose chance may be shown.
    switch (skill.triger_type) {
        case 1:
        case 256:
            return "被动";
        case 2: {
            // In this order, in doubles, truncated: 29 of 100 shows 28.
            double p = skill.triger_rate * skill.triger_rate_scale / maxRate * 100;
            // A maxRate of 0 makes the quotient infinite or NaN, and casting that to an integer is
            // undefined, so 0 is shown instead.
            int64_t shown = std::isfinite(p) ? static_cast<int64_t>(std::trunc(p)) : 0;
            return std::to_string(shown) + "%触发 ( " + costText + "气 )";
        }
        case 4:
            return "回血类技能 ( " + costText + "气 )";
        default:
            // A rate of exactly 100 is certain, so the percentage is left out and the cost appears
            // only when above 0.
            if (skill.triger_rate == 100) return cost > 0 ? "被动 (" + costText + "气)" : "被动";
            return "被动 ( " + std::to_string(skill.triger_rate) + "%触发 )";
    }
}

void SkillTipView::flush(const VSkillData* skill, int32_t maxRate) {
    if (!skill) return;
    nickname->setText(skill->name());
    skill_type->setText(trigerLine(*skill, maxRate));
    skill_des->setText(skill->des());
}

void SkillTipView::tipHandle(const VSkillData* skill, int32_t maxRate) {
    if (!skill) return;
    made().flush(skill, maxRate);
    open();
}

void SkillTipView::tipSuit(int32_t suitId) {
    const CEquipForge::Suit* suit = CEquipForge::SUIT_ADD(suitId);
    if (!suit) return;
    static const char* const kHeads[] = {"<b>3件效果:</b>\n  ", "<b>5件效果:</b>\n  ", "<b>8件效果:</b>\n  "};
    std::string text;
    // There are three headings, so effects past the third are not listed, and a suit with fewer
    // effects stops early.
    for (size_t i = 0; i < 3 && i < suit->eft.size(); ++i) {
        const AttrEft& e = suit->eft[i];
        text += kHeads[i];
        // An effect without a value still gets its heading, with an empty line under it.
        if (e.value) text += AttrCenter::getInst()->getDes(e.type, e.type2, *e.value).value_or("");
        text += "\n";
    }
    if (suit->eft.size() > 1) text += "各个效果叠加";
    SkillTipView& v = made();
    v.nickname->setText(suit->name);
    v.skill_des->setText(text);
    v.skill_type->setText("被动");
    open();
}

void SkillTipView::tipAttrCommon(int32_t type, int32_t subtype, int32_t value, const std::string& extra) {
    // Checked before made, so an attribute without a name neither creates the dialog nor changes a
    // tip already open.
    auto name = AttrCenter::getInst()->getName(type, subtype, value);
    if (!name || name->empty()) return;
    SkillTipView& v = made();
    v.nickname->setText(*name);
    v.skill_des->setText(AttrCenter::getInst()->getDes(type, subtype, value).value_or("") + extra);
    v.skill_type->setText("被动");
    open();
}

std::string SkillTipView::talentText(const rt::Value& eft) {
    std::string text;
    for (size_t i = 0; i < eft.length(); ++i) {
        const rt::Value& e = eft[i];
        if (!e.isArray() || e.length() != 3) continue;
        text += AttrCenter::getInst()->getDes(e[0].toInt32(), e[1].toInt32(), e[2].toInt32()).value_or("") + "</b>\n ";
    }
    return text;
}

void SkillTipView::tipAttrCommonGroup(const std::string& name, int32_t lvl, const rt::Value& eft) {
    // Only an empty or non-array value stops the tip. An array whose entries are all skipped by
    // talentText still opens it, with the title and no effects.
    if (!eft.isArray() || eft.length() == 0) return;
    SkillTipView& v = made();
    v.nickname->setText(name + " Lv." + std::to_string(lvl));
    v.skill_des->setText(talentText(eft));
    v.skill_type->setText("");
    open();
}

}  // namespace tw
