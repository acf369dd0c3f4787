/*
 * Runs the screen on which pets are put into a blueprint's material slots and the training is
 * started. show takes the blueprint and flush makes one row per slot; a tapped row goes through
 * onchange to a pet picker, whose answer _select_pet stores in _pet_list under the remembered
 * slot. listRender draws from the blueprint, its table row and _pet_list, so a new choice needs
 * only a list refresh. onClick hands the collected pets to PetEggCtl, which checks them and
 * starts.
 */
#include "ui/view/pets/PetEggStartView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/utils/ObjectUtils.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/VPetEgg.h"
#include "mod/role/Pet.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/CAttrHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PET_EGG, PetEggStartView)

namespace {

// A creature picture laid out as a box stands on the box's bottom middle.
void eggStartFootPoint(Image& img) {
    // listRender calls this on every pass, so the flag keeps the shift from being added twice. The
    // scale counts here: a picture 100 wide at scale 0.5 moves right by 25.
    if (img.is_foot_point()) return;
    img.set_is_foot_point(true);
    img.setX(img.x() + img.width() * img.scaleX() * 0.5);
    img.setY(img.y() + img.height() * img.scaleY() * 0.95);
}

// The grade of one slot, or 0 when the blueprint has no value for it. A negative index turns into
// a huge one in the cast and gives 0 too.
int32_t eggStartGrade(const VPetEgg& egg, int index) {
    return egg.ext_val.isArray() && static_cast<size_t>(index) < egg.ext_val.length()
               ? egg.ext_val[static_cast<size_t>(index)].toInt32()
               : 0;
}

}  // namespace

void PetEggStartView::initialize() {
    EggStartUI::initialize();
    eggStartFootPoint(*_img);
    on(selfAs<PetEggStartView>(), "click", &PetEggStartView::onClick);
    _list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetEggStartView::listRender)));
    on(_list, "select", &PetEggStartView::onchange);
}

void PetEggStartView::show(const rt::Value& param) {
    EggStartUI::show(param);
    _click_btn = -1;
    // The picks made for an earlier blueprint must go before flush fills the list, because
    // listRender reads them.
    _pet_list.clear();
    _eggdata = param.native<VPetEgg>();
    // A parameter that is no blueprint, or one with auto_ready_egg set, leaves the screen at once.
    if (_eggdata && !_eggdata->auto_ready_egg) {
        _img->setXurl(CIcon::genIcon(_eggdata->egg_mid()));
        flush();
        return;
    }
    _eggdata.reset();
    ViewControl::pop();
}

void PetEggStartView::flush() {
    if (!_eggdata) return;
    rt::Value arr = rt::Value::array();
    // The color is the number of slots: color 4 gives rows 0 to 3. The values are mere fillers, as
    // listRender goes by the index.
    for (int32_t i = 0; i < _eggdata->color; ++i) arr.push(rt::Value(i));
    _list->setArray(arr);
    flushPerfect();
}

void PetEggStartView::flushPerfect() {
    if (!_eggdata) return;
    // The upper bound is a plain sum: 50, 10 and 20 would show 80%. The lower bound comes from
    // PetEggCtl. Kept apart from flush so that added material changes this text without rebuilding
    // the rows.
    const int32_t hi = CPetEgg::perfect_add_base.v() + _eggdata->addtemp.v() + CPetEgg::add_rand.v();
    perfect->setText("合成完美度 " + rt::toFixed(PetEggCtl::getEggPerfectMin(_eggdata), 1) + "% ~ " +
                     rt::numberToString(hi) + "%");
}

std::string PetEggStartView::pet2Mids() const {
    std::string s;
    if (!_eggdata) return s;
    // Each name gets a space before and a full stop after it, as in " A. B.", ready to follow the
    // notice text in onchange.
    for (int32_t id : CPetEgg::getConfig(_eggdata->eggid()).mid) s += " " + CMst::getName(id) + ".";
    return s;
}

std::string PetEggStartView::getRankAdd(const IValue& holder, int32_t grade, int32_t lvl) {
    // The result is a fraction turned into a percentage with one decimal: 0.256 gives "25.6".
    return rt::toFixed(PetEggCtl::getRandAdd(holder, grade, 100, lvl) * 100, 1);
}

void PetEggStartView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= _list->length() || !_eggdata) return;
    const CPetEgg::Row& row = CPetEgg::getConfig(_eggdata->eggid());
    auto img = std::dynamic_pointer_cast<Image>(cell->getChildByName("_img"));
    auto name = std::dynamic_pointer_cast<Label>(cell->getChildByName("_name"));
    auto jia = cell->getChildByName("_jia");
    auto attre = std::dynamic_pointer_cast<Label>(cell->getChildByName("_attre"));
    auto attr = std::dynamic_pointer_cast<Label>(cell->getChildByName("_attr"));
    // The blueprint's color sets how many rows there are, the table's ext what each slot asks. A
    // row beyond ext is left unfilled.
    if (!img || !name || !jia || !attre || !attr || static_cast<size_t>(index) >= row.ext.size()) return;
    eggStartFootPoint(*img);
    const CPetEgg::Slot& slot = row.ext[static_cast<size_t>(index)];
    const int32_t grade = eggStartGrade(*_eggdata, index);
    const std::string attrName = CAttrHelp::trans_attrname_from_int(slot.t);
    attre->setText(rt::numberToString(index) + ".[" + CPetEgg::getRank(grade) + "]  材料" + attrName + "成长*" +
                   getRankAdd(slot.v, grade, _eggdata->lvl()) + "%");
    // Taken off before either case is drawn: a cell that showed the gray hint of an empty slot
    // would otherwise show the chosen pet in gray.
    ObjectUtils::darkGray(img.get(), false);
    // _pet_list reaches only as far as the highest slot filled so far and can hold null gaps, so a
    // position past its end and a null entry both count as an empty slot.
    std::shared_ptr<Pet> pet =
        static_cast<size_t>(index) < _pet_list.size() ? _pet_list[static_cast<size_t>(index)] : nullptr;
    if (pet) {
        const std::string key = CAttrHelp::trans_attr_from_int(slot.t).value_or("");
        const BaseAttr* growth = pet->growth();
        // A pet without this growth value is shown with 0.
        const rt::Value g = growth && growth->hasProperty(key) ? growth->getProperty(key) : rt::Value(0);
        attr->setText(rt::numberToString(g.toNumber()) + attrName + "成长");
        img->setXurl(CIcon::genIcon(pet->show_mid()));
        name->setColor(0x000000);
        // A player-given name is plain text on this label.
        name->setText(pet->nickname);
        jia->setVisible(false);
        img->setVisible(true);
        return;
    }
    name->setColor(0xFFFFFF);
    name->setText("材料宠" + rt::numberToString(index + 1));
    jia->setVisible(true);
    attr->setText("");
    // Only the first two slots are bound to given kinds, so only they show a picture while empty:
    // the first allowed kind, in gray.
    if (index < 2 && !row.mid.empty()) {
        img->setVisible(true);
        img->setXurl(CIcon::genIcon(row.mid.front()));
        ObjectUtils::darkGray(img.get(), true);
    } else {
        img->setVisible(false);
    }
}

void PetEggStartView::onchange(rt::Event&) {
    const int index = _list->selectedIndex();
    if (index == -1 || !_eggdata) return;
    // Remembered before the selection is reset, because the picker answers later and _select_pet
    // needs the slot. The reset lets the same row be tapped again; should it raise a select event
    // itself, the test for -1 above ends that call.
    _click_btn = index;
    _list->setSelectedIndex(-1);
    std::weak_ptr<PetEggStartView> self = selfAs<PetEggStartView>();
    rt::Value cb = rt::Value(rt::Handler::fn([self](const rt::Value& v) {
        if (auto s = self.lock()) s->_select_pet(v.native<Pet>());
    }));
    // Slots 0 and 1 pass the allowed kinds to the picker and tell the player about the limit;
    // later slots pass no limit.
    if (index < 2) {
        const std::string text = TEXT_SLOT_LIMIT + pet2Mids();
        Pop::pop(text);
        PetOp::getIdleNormalPetList(cb, CPetEgg::getConfig(_eggdata->eggid()).mid, text);
    } else {
        PetOp::getIdleNormalPetList(cb, std::nullopt, std::nullopt);
    }
}

void PetEggStartView::_select_pet(const std::shared_ptr<Pet>& pet) {
    if (!pet || _click_btn < 0) return;
    // A loyalty of 999 is refused and 1000 accepted. A refused pet leaves the slot's earlier
    // choice in place.
    if (pet->loyal() < 1000) {
        Pop::pop(TEXT_LOW_LOYAL);
        return;
    }
    // A pet can fill only one slot, so it leaves its old one first. Moving it from slot 0 to slot
    // 2 sets entry 0 to null, stretches a shorter list to 3 entries and stores the pet in entry 2.
    for (auto& p : _pet_list)
        if (p == pet) p.reset();
    if (_pet_list.size() <= static_cast<size_t>(_click_btn)) _pet_list.resize(static_cast<size_t>(_click_btn) + 1);
    _pet_list[static_cast<size_t>(_click_btn)] = pet;
    _list->refresh();
}

void PetEggStartView::onClick(rt::Event& e) {
    if (!_eggdata) return;
    // The button tapped (the tap may land on a part of it).
    rt::DisplayObject* hit = nullptr;
    for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && o != this; o = o->parent()) {
        if (o == btnsure.get() || o == pbtn.get()) {
            hit = o;
            break;
        }
    }
    if (hit == btnsure.get()) {
        PetEggCtl& ctl = PetEggCtl::getInst();
        PetEggCtl::PetList pets(_pet_list.begin(), _pet_list.end());
        // The list may have null gaps or be shorter than the number of rows; nothing on this
        // screen tests that before checkBeforeTrain does.
        if (ctl.checkBeforeTrain(_eggdata, pets)) ctl.preStartTrain(_eggdata, pets);
    } else if (hit == pbtn.get()) {
        // Once the lower bound has reached 100, no more material is taken.
        if (PetEggCtl::getEggPerfectMin(_eggdata) >= 100) {
            Pop::pop(TEXT_PERFECT);
            return;
        }
        std::weak_ptr<PetEggStartView> self = selfAs<PetEggStartView>();
        // Only the perfection text is redrawn afterwards, so the pets already chosen stay in their
        // slots.
        PetEggCtl::getInst().addMaterialWhileTrain(_eggdata, [self] {
            if (auto s = self.lock()) s->flushPerfect();
        });
    }
}

}  // namespace tw
