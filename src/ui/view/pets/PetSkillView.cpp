/*
 * Fills the screen from one pet and turns presses on its slots into calls to the skill book.
 * show() stores the pet and calls flush(), which binds the level and attribute labels to the pet
 * and writes the skill texts; flushAll() repeats this when the book's data property changes. The
 * slot and disarm buttons carry their number as a tag, which the handlers read back. The pet is
 * held weakly, so the skill handlers fetch it again and do nothing once it is gone.
 */
#include "ui/view/pets/PetSkillView.h"

#include <algorithm>
#include <vector>

#include "dragon/binding/DgBindingList.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CItem.h"
#include "mod/petskill/PetsSkill.h"
#include "mod/role/Pet.h"
#include "mod/skill/CSkillDes.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "rt/display/Graphics.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PET_SKILL, PetSkillView)

namespace {

DgBindingUtils::Target petSkillText(const std::shared_ptr<Label>& l) {
    return DgBindingUtils::Target(static_cast<rt::PropertyHost*>(l.get()));
}

std::string petSkillNum(double v) { return rt::numberToString(v); }

}  // namespace

// Bindings to the pet go into _w2, apart from the binding to the book made in initialize(), so
// that changing pets can drop the former and keep the latter.
PetSkillView::PetSkillView() : _logic(&PetsSkill::inst()), _w2(std::make_unique<DgBindingList>()) {}

// Defined here because the header only forward-declares DgBindingList, and the unique_ptr needs
// the complete type to delete it.
PetSkillView::~PetSkillView() = default;

void PetSkillView::initialize() {
    petsSkillUI::initialize();
    bindSetter(&PetSkillView::flushAll, &PetsSkill::bind_data(), "data");
    bar->setThumbPercent(0.1);
    box->setScrollRect(rt::Rectangle{0, 0, box->width(), box->height()});
    // The whole box takes touches (a transparent fill).
    box->graphics().clear();
    box->graphics().beginFill(0, 0);
    box->graphics().drawRect(0, 0, box->width(), box->height());
    box->graphics().endFill();
    bar->setTarget(box);
    bar->setScroll(0, SCROLL_HEIGHT - box->height(), 0);
    on(bar, "change", &PetSkillView::onBar);
    const std::shared_ptr<Button> slots[] = {s0, s1, s2, s3, s4, s5, s6, s7, s8};
    for (int i = 0; i < 9; ++i) {
        slots[i]->setTag(rt::Value(i));
        on(slots[i], "select", &PetSkillView::onClickCage);
    }
    const std::shared_ptr<Button> arms[] = {btn0, btn1, btn2};
    for (int i = 0; i < 3; ++i) {
        arms[i]->setTag(rt::Value(i));
        on(arms[i], "select", &PetSkillView::onDisArm);
    }
}

void PetSkillView::show(const rt::Value& param) {
    petsSkillUI::show(param);
    auto pet = param.native<Pet>();
    _data = pet;
    if (!pet) {
        ViewControl::pop();
        return;
    }
    flush(pet);
    bar->setValue(0);
    // Called directly so the box's visible part returns to the top along with the bar, without
    // relying on a change event.
    onScrollBarChange(nullptr);
}

void PetSkillView::hide() {
    petsSkillUI::hide();
    _w2->unbindAll();
}

void PetSkillView::flushAll(const rt::Value&) {
    if (auto pet = data()) flush(pet);
}

void PetSkillView::flush(const std::shared_ptr<Pet>& pet) {
    // Old bindings go first; otherwise the labels would keep following the pet shown before, and a
    // repeat for the same pet would add another set.
    _w2->unbindAll();
    if (!pet) return;
    eqped->setVisible(static_cast<int32_t>(pet->out) != 0);
    _w2->bindSetter(rt::Handler(this, &PetSkillView::_flushLvl), pet.get(), "lvl");
    const std::pair<std::shared_ptr<Label>, const char*> bound[] = {
        {hp, "hp"}, {atk, "atk"}, {def, "def"}, {dex, "dex"}, {hp1, "ghp"}, {atk1, "gatk"}, {def1, "gdef"}, {dex1, "gdex"}};
    for (const auto& [label, prop] : bound) _w2->bindProperty(petSkillText(label), "text", pet.get(), prop);
    const auto& skills = pet->skills;
    const int n = static_cast<int>(skills.size());
    const std::shared_ptr<Label> armed[] = {eatt0, eatt1, eatt2};
    const std::shared_ptr<Button> disarm[] = {btn0, btn1, btn2};
    const rt::Value& eq = pet->equiped_skills;
    for (int i = 0; i < 3; ++i) {
        // k is the index in the pet's skills shown in armed row i. Without an equipped array, row
        // i shows skill i; a row past the array's end gets n, which counts as empty. With four
        // skills and equipped [2, 0], the rows show skills 2 and 0, and the third gets 4 and is
        // empty.
        int k = i;
        if (eq.isArray()) k = static_cast<size_t>(i) < eq.length() ? eq[static_cast<size_t>(i)].toInt32() : n;
        if (k >= 0 && k < n) {
            const auto& [id, level] = skills[static_cast<size_t>(k)];
            // The label takes the low 11 bits of the stored level (2053 gives 5), while the
            // description gets the whole number.
            armed[i]->setText(CSkill::getLabel(id, level & 0x7FF));
            auto des = CSkillDes::getSkillDes(id, level);
            armed[i]->setToolTip(des ? rt::Value(*des) : rt::Value(false));
            disarm[i]->setVisible(true);
        } else {
            armed[i]->setToolTip(rt::Value(false));
            armed[i]->setText("技能槽");
            disarm[i]->setVisible(false);
        }
    }
    const int m = PetsSkill::getPetSkillMaxCount(pet.get());
    const std::shared_ptr<Button> slots[] = {s0, s1, s2, s3, s4, s5, s6, s7, s8};
    for (int j = 0; j < 9; ++j) {
        // With three skills and five slots allowed, slots 0 to 2 name a skill, 3 and 4 offer
        // learning, and 5 to 8 are locked.
        if (j >= m) {
            slots[j]->setLabel("未解锁");
            slots[j]->setDisabled(true);
            continue;
        }
        slots[j]->setDisabled(false);
        if (j >= n)
            slots[j]->setLabel("学习");
        else
            slots[j]->setLabel(CSkill::getLabel(skills[static_cast<size_t>(j)].first,
                                                skills[static_cast<size_t>(j)].second & 0x7FF));
    }
    nickname->setText(pet->nickname_html);
}

void PetSkillView::_flushLvl(int level) { lvl->setText(" Lv." + petSkillNum(level)); }

void PetSkillView::onClickCage(rt::Event& e) {
    auto pet = data();
    auto* slot = dynamic_cast<Component*>(e.currentTarget());
    if (!pet || !slot) return;
    const int j = slot->tag().toInt32();
    if (j >= 0 && static_cast<size_t>(j) < pet->skills.size()) {
        rt::ValueArray entries;
        entries.push_back(rt::Value::object(
            {{"lb", "升级"}, {"dy", j}, {"cb", rt::Value(rt::Handler(_logic, &PetsSkill::levelup))}}));
        entries.push_back(rt::Value::object(
            {{"lb", "删除"}, {"dy", j}, {"cb", rt::Value(rt::Handler(_logic, &PetsSkill::delSkill))}}));
        if (!_logic->checkIsArmed(pet.get(), j))
            entries.push_back(rt::Value::object(
                {{"lb", "装配"}, {"dy", j}, {"cb", rt::Value(rt::Handler(_logic, &PetsSkill::armSkill))}}));
        SUIHelp::popBtn(rt::Value::array(std::move(entries)), true, rt::Value(pet), true);
        return;
    }
    // A free slot: the skill-book picker (the book items by id).
    if (!_item_list.isArray()) {
        // Built on the first press of a free slot and reused afterwards. The ids are sorted so the
        // picker's order does not depend on the order of the table.
        std::vector<int32_t> ids;
        if (CSkill::skill2Item)
            for (const auto& [item, skill] : *CSkill::skill2Item) ids.push_back(item->v());
        std::sort(ids.begin(), ids.end());
        _item_list = rt::Value::array();
        for (int32_t id : ids) _item_list.push(rt::Value(id));
    }
    NotOpenYet::callPop(PopIds::MAT_SELECT,
                        rt::Value::object({{"cb", rt::Value(rt::Handler(this, &PetSkillView::learnSkill))},
                                           {"arr", _item_list}}));
}

void PetSkillView::learnSkill(const rt::Value& item) {
    auto pet = data();
    // An answer that is not a number, or that yields no item, leaves the pet unchanged.
    const ItemObject* book = item.isNumber() ? CItem::getItemById(item.toInt32()) : nullptr;
    if (pet && book) _logic->learn(pet, book);
}

void PetSkillView::onDisArm(rt::Event& e) {
    auto pet = data();
    auto* b = dynamic_cast<Component*>(e.currentTarget());
    // The tag is the armed row, 0 to 2, not an index in the pet's skills as in the slot menu.
    if (pet && b) _logic->disarmSkill(pet, b->tag().toInt32());
}

void PetSkillView::onScrollBarChange(rt::Event*) {
    rt::Rectangle r = box->scrollRect().value_or(rt::Rectangle{0, 0, box->width(), box->height()});
    r.y = bar->value();
    box->setScrollRect(r);
}

}  // namespace tw
