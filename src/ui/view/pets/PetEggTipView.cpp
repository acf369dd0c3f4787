/*
 * Fills one reusable card for a stone blueprint or a finished stone. flush() is the single entry:
 * it binds the card to the blueprint it is given, then picks the layout, _flushActEgg for a stone
 * that is ready or marked auto_ready_egg and _flushEmpty otherwise. The two bound setters lead
 * back into flush(), so a change of "exp" or "ext_time" redraws the whole card. _data is the
 * shared state: it names the bound blueprint, and the click handler and the destructor rely on it.
 */
#include "ui/view/pets/PetEggTipView.h"

#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CSoul.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "ui/view/character/SkillTipView.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

// A missing grade counts as 0: ext_val may not be an array yet, or may hold fewer entries than the
// card has rows.
int32_t eggTipGrade(const VPetEgg& egg, int32_t i) {
    return egg.ext_val.isArray() && i >= 0 && static_cast<size_t>(i) < egg.ext_val.length()
               ? egg.ext_val[static_cast<size_t>(i)].toInt32()
               : 0;
}

// With level 3, experience 20 of 50 and the prefix "Lv." this gives "Lv.3(20/50)".
std::string eggTipLvl(const VPetEgg& egg, const char* prefix) {
    return prefix + rt::numberToString(egg.lvl()) + "(" + rt::numberToString(egg.exp()) + "/" +
           rt::numberToString(egg.exp_max()) + ")";
}

}  // namespace

PetEggTipView::PetEggTipView(bool touchHide) : _touch_hide(touchHide) {}

// The bound handlers carry a plain this, so they must be taken off before the card is gone.
PetEggTipView::~PetEggTipView() { unbindData(); }

void PetEggTipView::initialize() {
    pet2tipUI::initialize();
    addEventListener("click", rt::Handler(this, &PetEggTipView::onClick));
}

// The handlers and property names must match the bind calls in flush(); a property bound there
// needs its counterpart here.
void PetEggTipView::unbindData() {
    if (!_data) return;
    DgBindingUtils::unbindSetter(rt::Handler(this, &PetEggTipView::_flushExp), _data.get(), "exp");
    DgBindingUtils::unbindSetter(rt::Handler(this, &PetEggTipView::flushTime), _data.get(), "ext_time");
}

void PetEggTipView::flush(const std::shared_ptr<VPetEgg>& egg) {
    if (!egg || !egg->config) {
        setVisible(false);
        return;
    }
    // Binding happens only on a change of blueprint, so repeated redraws don't add handlers. _data
    // stays empty until both setters are bound: should a handler run during the binding, it can't
    // re-enter flush(), and if _flushExp hides the card, setVisible(true) below shows it again.
    if (egg != _data) {
        unbindData();
        _data.reset();
        DgBindingUtils::bindSetter(rt::Handler(this, &PetEggTipView::_flushExp), egg.get(), "exp");
        DgBindingUtils::bindSetter(rt::Handler(this, &PetEggTipView::flushTime), egg.get(), "ext_time");
        _data = egg;
    }
    setVisible(true);
    if (egg->getState() == CPetEgg::STATE_READY || egg->auto_ready_egg)
        _flushActEgg(*egg);
    else
        _flushEmpty(*egg);
    soul->setText(CSoul::getSoulDesByMid(egg->egg_mid()).value_or(""));
}

// Hands flush() the stored blueprint itself, so the comparison there finds no change and only the
// drawing is repeated.
void PetEggTipView::flushTime(const rt::Value&) {
    if (_data) flush(_data);
}

void PetEggTipView::_flushExp(const rt::Value&) {
    if (_data)
        flush(_data);
    else
        setVisible(false);
}

// The bonus is a fraction shown as a percentage: 0.153 becomes "15.3%", followed by the
// attribute's name.
std::string PetEggTipView::getRankAdd(const IValue& holder, int32_t grade, int32_t lvl, int32_t attr) {
    return rt::toFixed(PetEggCtl::getRandAdd(holder, grade, 100, lvl) * 100, 1) + "%" +
           CAttrHelp::trans_attrname_from_int(attr);
}

void PetEggTipView::_flushEmpty(const VPetEgg& egg) {
    const CPetEgg::Row& row = CPetEgg::getConfig(egg.eggid());
    mapDes->setText(CPetEgg::getMapTypeStr(egg.eggid()));
    nickname->setText(egg.list_name());
    if (row.gSkill) eggeft->setText(CSkill::getLabel(row.gSkill->t, egg.getGSkillLv()));
    // The low three bits of gIdx give the special slot counted from 1, with 0 for none: a value of
    // 10 gives slot 2, which is row.ext[1].
    const int32_t k = egg.gIdx.v() & 7;
    if (k != 0) {
        lvl->setText(eggTipLvl(egg, "*Lv."));
        if (row.gEft && static_cast<size_t>(k - 1) < row.ext.size()) {
            // The level passed on is 2 when the special effect raises the same attribute as the
            // slot itself, and 3 when it differs. The text replaces a skill label set above.
            const int32_t level = row.gEft->t == row.ext[static_cast<size_t>(k - 1)].t ? 2 : 3;
            eggeft->setText("*宠物" + rt::numberToString(k) + "* 提供" +
                            getRankAdd(row.gEft->v, eggTipGrade(egg, k - 1), level, row.gEft->t));
        }
    } else {
        lvl->setText(eggTipLvl(egg, "Lv."));
        if (!row.gSkill) eggeft->setText("");
    }
    petbtip->setText("图纸加成:");
    des->setText("幻化石图纸");
    const std::shared_ptr<Label> names[] = {eatt0, eatt1, eatt2, eatt3, eatt4};
    const std::shared_ptr<Label> values[] = {eval0, eval1, eval2, eval3, eval4};
    for (int32_t i = 0; i < 5; ++i) {
        // A row needs both a slot opened by color and a table entry; the others are blanked, as
        // the labels may still hold the previous blueprint's text.
        if (i < egg.color && static_cast<size_t>(i) < row.ext.size()) {
            const CPetEgg::Slot& slot = row.ext[static_cast<size_t>(i)];
            names[i]->setText("宠" + rt::numberToString(i + 1) + ". " + CPetEgg::getRank(eggTipGrade(egg, i)));
            values[i]->setText("+" + getRankAdd(slot.v, eggTipGrade(egg, i), egg.lvl(), slot.t));
        } else {
            names[i]->setText("");
            values[i]->setText("");
        }
    }
}

void PetEggTipView::_flushActEgg(const VPetEgg& egg) {
    const CPetEgg::Row& row = CPetEgg::getConfig(egg.eggid());
    nickname->setText(egg.list_name());
    mapDes->setText(CPetEgg::getMapTypeStr(egg.eggid()));
    lvl->setText(eggTipLvl(egg, "Lv."));
    if (row.gSkill) eggeft->setText(CSkill::getLabel(row.gSkill->t, egg.getGSkillLv()));
    const int32_t k = egg.gIdx.v() & 7;
    if (k != 0) {
        // The stored value is in tenths: 25 is shown as "2.50".
        if (row.gEft)
            eggeft->setText("*宠物" + rt::numberToString(k) + "* 提供" + rt::toFixed(egg.getGEftAdd(k - 1) * 0.1, 2) +
                            CAttrHelp::trans_attrname_from_int(row.gEft->t));
    } else if (!row.gSkill) {
        eggeft->setText("");
    }
    petbtip->setText("宠物装备后成长提升:");
    des->setText(egg.auto_ready_egg ? "天然幻化石" : "幻化石");
    const std::shared_ptr<Label> names[] = {eatt0, eatt1, eatt2, eatt3, eatt4};
    const std::shared_ptr<Label> values[] = {eval0, eval1, eval2, eval3, eval4};
    for (int32_t i = 0; i < 5; ++i) {
        if (i < egg.color && static_cast<size_t>(i) < row.ext.size()) {
            const int32_t t = row.ext[static_cast<size_t>(i)].t;
            names[i]->setText(rt::numberToString(i + 1) + ". " + CPetEgg::getRank(eggTipGrade(egg, i)));
            // Also tenths: 125 reads "+12.50", or "+ x12.50" for attribute 99.
            values[i]->setText(std::string(t == 99 ? "+ x" : "+") + rt::toFixed(egg.getAttrAddFinnalAuto(i) * 0.1, 2) +
                               CAttrHelp::trans_attrname_from_int(t));
        } else {
            names[i]->setText("");
            values[i]->setText("");
        }
    }
}

void PetEggTipView::onClick(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    // The listener sits on the whole card, so the tapped child is told by its name.
    if (!target || target->name() != "eggeft" || !_data) return;
    const CPetEgg::Row& row = CPetEgg::getConfig(_data->eggid());
    if (row.gSkill) SkillTipView::tipAttrCommon(3, row.gSkill->t, _data->getGSkillLv(), TEXT_SKILL_TIP);
}

}  // namespace tw
