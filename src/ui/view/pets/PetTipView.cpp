/*
 * Draws one pet's card and opens skill cards from its lines. flush() is the entry: it stores the
 * pet, binds level and attributes so they follow it, and writes skills, soul, rates and talent
 * once. The rows remember which skill each shows, and onClickTip() uses them and the talent flag
 * to decide what a tap opens. Flushing null hides the card and clears the stored pet.
 */
#include "ui/view/pets/PetTipView.h"

#include <algorithm>

#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/components/Label.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CPet.h"
#include "mod/conf/CSoul.h"
#include "mod/pet/VPetTalent.h"
#include "mod/role/Pet.h"
#include "mod/skill/CSkillDes.h"
#include "rt/core/Number.h"
#include "ui/view/character/SkillTipView.h"

namespace tw {

namespace {

DgBindingUtils::Target petTipText(const std::shared_ptr<Label>& l) {
    return DgBindingUtils::Target(static_cast<rt::PropertyHost*>(l.get()));
}

std::string petTipNum(double v) { return rt::numberToString(v); }

// The default text colour of the card: our card is dark, so the colour the
// design calls plain (black on its light card) is white here.
constexpr uint32_t kPetTipPlain = 0xffffff;

}  // namespace

void PetTipView::initialize() {
    petTipUI::initialize();
    for (const auto& l : {talent, eatt0, eatt1, eatt2}) on(l, "click", &PetTipView::onClickTip);
}

// The raw pointer does not keep the pet alive; use it at once and do not store it.
Pet* PetTipView::data() const { return _data.lock().get(); }

std::string PetTipView::addRateHelp(int32_t v) { return v != 0 ? "+" + petTipNum(v) + "%" : ""; }

void PetTipView::pause(bool flag) {
    if (flag)
        pauseNode();
    else
        resumeNode();
}

void PetTipView::flushStamp(const Pet& pet) { eqped->setText(CPet::getStateName2(pet.out)); }

void PetTipView::flush(const std::shared_ptr<Pet>& pet) {
    setVisible(pet != nullptr);
    if (!pet) {
        _w->unbindAll();
        _data.reset();
        return;
    }
    // The state is not bound, so it is written on every flush with a pet, even for the one already
    // shown.
    flushStamp(*pet);
    // The same pet stops here, and its skills, soul, rates and talent stay as first written. Flush
    // null first to have them built again.
    if (pet.get() == data()) return;
    _w->unbindAll();
    // Stored before the binding and the helpers below, which read it through data() and would do
    // nothing without it.
    _data = pet;
    bindSetter(&PetTipView::_flushLvl, pet.get(), "lvl");
    const std::pair<std::shared_ptr<Label>, const char*> bound[] = {
        {hp, "hp"},     {atk, "atk"},   {def, "def"},   {dex, "dex"},     {hp1, "ghp"},
        {atk1, "gatk"}, {def1, "gdef"}, {dex1, "gdex"}, {loyal, "loyal2"}, {nickname, "nickname_html"}};
    for (const auto& [label, prop] : bound) bindProperty(petTipText(label), "text", pet.get(), prop);
    flushSkill();
    soul->setText(CSoul::getSoulDes(*pet));
    const BaseAttr* rate = pet->attr_rate();
    atk2->setText(addRateHelp(rate ? rate->atk() : 0));
    def2->setText(addRateHelp(rate ? rate->def() : 0));
    dex2->setText(addRateHelp(rate ? rate->dex() : 0));
    hp2->setText(addRateHelp(rate ? rate->hp() : 0));
    _flushTalent();
}

void PetTipView::_flushLvl(int level) {
    Pet* pet = data();
    if (!pet) return;
    const int32_t age = pet->age();
    if (age != 0) {
        // Ages are held to the colour table's places 1 to 6, so an age of 8 takes colour 6.
        const size_t i = static_cast<size_t>(std::clamp(age, 1, 6));
        lvl->setColor(rt::Value(std::string(CColor::FONT_COLOR_NO_FILTER[i])));
        lvl->setText("Lv." + petTipNum(level) + " / " + petTipNum(pet->max_lvl()));
    } else {
        lvl->setColor(rt::Value(static_cast<double>(kPetTipPlain)));
        std::string text = " Lv." + petTipNum(level);
        // At age zero the limit appears just when ext_lvl is set: level 12 reads "Lv.12", or
        // "Lv.12 / 40" with a limit of 40.
        if (pet->ext_lvl.v() != 0) text += " / " + petTipNum(pet->max_lvl());
        lvl->setText(text);
    }
}

void PetTipView::flushSkill() {
    Pet* pet = data();
    if (!pet) return;
    int k = 0;
    for (const auto& skill : pet->dynamic_skill_list()) {
        if (k >= 3) break;
        // Skipped entries do not use up a row: group types 1, 2, 1 fill rows 0 and 1, and row 2 is
        // blanked below.
        if (!skill || skill->group_type != 1) continue;
        _flushSkillBar(skill, k++);
    }
    for (; k < 3; ++k) _flushSkillNull(k);
}

void PetTipView::_flushSkillBar(const std::shared_ptr<VSkillData>& skill, int k) {
    const std::shared_ptr<Label> names[] = {eatt0, eatt1, eatt2};
    const std::shared_ptr<Label> costs[] = {eval0, eval1, eval2};
    names[k]->setText(skill->name() + " Lv." + petTipNum(skill->lvl()));
    costs[k]->setText(skill->cost() != 0 ? "气:" + petTipNum(skill->cost()) : "");
    // Held weakly: once the skill is gone, a tap on the row opens nothing.
    _rows[static_cast<size_t>(k)] = skill;
}

void PetTipView::_flushSkillNull(int k) {
    const std::shared_ptr<Label> names[] = {eatt0, eatt1, eatt2};
    const std::shared_ptr<Label> costs[] = {eval0, eval1, eval2};
    _rows[static_cast<size_t>(k)].reset();
    names[k]->setText("技能槽");
    costs[k]->setText("");
}

void PetTipView::_flushTalent() {
    Pet* pet = data();
    const VPetTalent* t = pet ? pet->talent.get() : nullptr;
    // Noted for onClickTip(), so the line reacts just when it names an effect.
    _talent_tip = t && t->lvl_attr && t->lvl_attr->size() >= 3;
    // The card names one level effect; its second line stays empty.
    talent2->setText("");
    if (!_talent_tip) {
        talent->setText("");
        return;
    }
    const auto& a = *t->lvl_attr;
    talent->setText("ex. " + AttrCenter::getInst()->getName(a[0], a[1], a[2]).value_or(""));
}

void PetTipView::onClickTip(rt::Event& e) {
    Pet* pet = data();
    if (!pet) return;
    auto* target = e.currentTarget();
    const std::shared_ptr<Label> names[] = {eatt0, eatt1, eatt2};
    for (size_t k = 0; k < 3; ++k) {
        if (target != names[k].get()) continue;
        if (auto skill = _rows[k].lock()) SkillTipView::tipHandle(skill.get(), pet->skill_arr_max_rate());
        return;
    }
    if (target != talent.get() || !_talent_tip || !pet->talent || !pet->talent->lvl_attr) return;
    const auto& a = *pet->talent->lvl_attr;
    // A triple opens a card when it starts with 3, the other two going to the skill lookup: [3,
    // 101, 2] asks for (101, 2).
    if (a.size() < 3 || a[0] != 3) return;
    if (auto skill = CSkillDes::getSkillInst(a[1], a[2]))
        SkillTipView::tipHandle(skill.get(), pet->skill_arr_max_rate());
}

}  // namespace tw
