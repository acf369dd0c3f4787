/*
 * Fills the totem detail pop-ups: effects already reached in green, those to come as grey question
 * marks, and a button that asks before it acts. For a species totem the way leads from the
 * question to the list of fitting pets, the pet picker and the fight; for a stone totem it ends in
 * PetOp with the blueprint ids of its row. show() stores the id that the later steps read, so it
 * has to come before them. Callbacks hold the pop-ups weakly.
 */
#include "ui/view/totems/PetTotemDetailView.h"

#include <algorithm>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CEggTotem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetTotem.h"
#include "mod/conf/CProTalent.h"
#include "mod/core/Global.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetTotem.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/PopViewControll.h"
#include "utl/StageClickUtl.h"

namespace tw {

namespace {

std::string totemDetailGreen(const std::string& lines) { return "<font color='#00ee00'>" + lines + "</font>"; }

}  // namespace

// ---- species totem --------------------------------------------------------------------------

PetTotemDetailView::PetTotemDetailView() { setY(PANEL_Y); }

void PetTotemDetailView::initialize() {
    PetTotemDetailUI::initialize();
    // Centres the panel on a width of 640, so one 500 wide stands at x = 70. The base initialize()
    // has to run first, as it builds the layout that is measured here.
    setX((640 - width()) / 2);
    on(btn, "select", &PetTotemDetailView::onClick);
}

void PetTotemDetailView::show(const rt::Value& param) {
    PetTotemDetailUI::show(param);
    // Stored before flush(), which reads the id back through _mid().
    _mid(param.toInt32());
    flush();
    PetTotem* totem = PetTotem::getInst();
    // The challenge is open at levels 0 to 4 and closed from level 5 on, or when there is no totem
    // object.
    btn->setDisabled(!totem || totem->getTotemLvl(_mid()) > 4);
}

void PetTotemDetailView::flush() {
    PetTotem* totem = PetTotem::getInst();
    const int32_t mid = _mid();
    const int32_t lvl = totem ? totem->getTotemLvl(mid) : 0;
    nickname->setText(CMst::getName(mid) + "Lv." + rt::numberToString(lvl));
    std::string lines;
    // Effects count from 0, so a totem of level 2 lists effects 0 and 1.
    for (int32_t i = 0; i < lvl; ++i) lines += (totem ? totem->getTotemDes(mid, i) : std::string()) + "\n";
    std::string text = totemDetailGreen(lines);
    if (lvl < CPetTotem::MAX_LVL) {
        const auto& src = CPetTotem::data_src_list;
        auto it = std::find(src.begin(), src.end(), mid);
        // The species' place in the source list, or -1 if it is not there. At place 3 the first
        // hint is filled with 6 and 30, and shows while the player's age is below 6. For -1 the
        // limit is -2, which no age from 0 up falls below, so the general hint is taken.
        const int32_t x = it == src.end() ? -1 : static_cast<int32_t>(it - src.begin());
        const int32_t age = Global::player ? Global::player->age() : 0;
        if (x < 10 && age < 2 * x)
            text += langFormat(TEXT_HINT_AGE, 2 * x, 10 * x, CMst::getName(mid));
        else
            text += TEXT_HINT_MORE;
        // Both hint texts open a grey font tag; it stays open over these lines, one for each level
        // still to come, and is closed after them.
        for (int32_t i = lvl; i < CPetTotem::MAX_LVL; ++i) text += "???\n";
        text += "</font>";
    }
    detail->setText(text);
}

void PetTotemDetailView::onClick(rt::Event&) {
    PetTotem* totem = PetTotem::getInst();
    if (!totem) return;
    std::weak_ptr<PetTotemDetailView> self = selfAs<PetTotemDetailView>();
    AlertView::show(langFormat(TEXT_NEED, totem->getRequireCostPetLvl(_mid()), CMst::getName(_mid())), [self] {
        if (auto s = self.lock()) s->_callFight();
    });
}

void PetTotemDetailView::_callFight() {
    PetTotem* totem = PetTotem::getInst();
    if (!totem) return;
    // Looked up after the player has agreed, so the picker offers the pets as they are now. With
    // none that fits, the message names the level limit and the picker stays shut.
    _pet_list = totem->getTotemPetList(_mid());
    if (_pet_list.empty()) {
        Pop::pop(langFormat(TEXT_MISSING, totem->getRequireCostPetLvl(_mid()), CMst::getName(_mid())));
        return;
    }
    rt::ValueArray arr;
    for (const auto& p : _pet_list) arr.push_back(rt::Value(p));
    std::weak_ptr<PetTotemDetailView> self = selfAs<PetTotemDetailView>();
    auto cb = rt::Handler::fn([self](const rt::Value& v) {
        if (auto s = self.lock()) s->ready_fight(v.native<Pet>());
    });
    PopViewControll::call(PopIds::PET_SELECT, rt::Value::object({{"cb", cb}, {"arr", rt::Value::array(std::move(arr))}}));
}

void PetTotemDetailView::ready_fight(const std::shared_ptr<Pet>& pet) {
    // The panel goes away first, even if the picker hands back no pet; the fight needs both a pet
    // and the totem object.
    StageClickUtl::remove(selfAs<PetTotemDetailView>());
    if (PetTotem* totem = PetTotem::getInst(); totem && pet) totem->ready_fight(pet);
}

// ---- stone totem ----------------------------------------------------------------------------

EggTotemDetailView::EggTotemDetailView() { setY(PANEL_Y); }

void EggTotemDetailView::initialize() {
    PetTotemDetailUI::initialize();
    setX((640 - width()) / 2);
    btn->setLabel("升级图腾");
    on(btn, "select", &EggTotemDetailView::onClick);
}

void EggTotemDetailView::show(const rt::Value& param) {
    PetTotemDetailUI::show(param);
    _egg_totemid(param.toInt32());
    flush();
    const auto& totem = PetEggCtl::getInst().egg_totem;
    // The cap is asked for by id, unlike the fixed one of the species totem. It need not equal the
    // number of effects that flush() lists.
    btn->setDisabled(!totem || totem->getTotemLvl(_egg_totemid()) >= totem->getMaxTotemLv(_egg_totemid()));
}

void EggTotemDetailView::flush() {
    const auto& totem = PetEggCtl::getInst().egg_totem;
    const int32_t id = _egg_totemid();
    // Null for an unknown id; the title then has no name and the effect lists stay empty.
    const CEggTotem::Totem* row = CEggTotem::getTotem(id);
    const int32_t lvl = totem ? totem->getTotemLvl(id) : 0;
    const int32_t exp = totem ? totem->getTotemExp(id) : 0;
    nickname->setText((row ? row->n : std::string()) + "Lv." + rt::numberToString(lvl) + "(" + rt::numberToString(exp) +
                      "/" + rt::numberToString(CEggTotem::getLvlExpMax(lvl)) + ")");
    std::string lines;
    const int32_t count = row ? static_cast<int32_t>(row->eft.size()) : 0;
    // Bounded by both numbers: at level 5 with three effects, three lines are shown and the grey
    // part is left out.
    for (int32_t i = 0; i < lvl && i < count; ++i) {
        const AttrEft& e = row->eft[static_cast<size_t>(i)];
        // An effect without a value is described with 0, and one without a description leaves a
        // blank line.
        lines += AttrCenter::getInst()->getDes(e.type, e.type2, e.value ? e.value->v() : 0).value_or("") + "\n";
    }
    std::string text = totemDetailGreen(lines);
    if (lvl < count) {
        text += "<font color='#bbbbbb'>\n";
        // At level 1 with three effects, two lines of question marks follow the green one.
        for (int32_t i = lvl; i < count; ++i) text += "???\n";
        text += "</font>";
    }
    detail->setText(text);
}

void EggTotemDetailView::onClick(rt::Event&) {
    const CEggTotem::Totem* row = CEggTotem::getTotem(_egg_totemid());
    if (!row) return;
    std::string names;
    for (size_t i = 0; i < row->egg.size(); ++i) {
        if (i > 0) names += ", ";
        names += "<font color=\"#ff8000\">" + CPetEgg::getConfig(row->egg[i]).n.value_or("") + "</font>";
    }
    std::weak_ptr<EggTotemDetailView> self = selfAs<EggTotemDetailView>();
    AlertView::show(langFormat(TEXT_FEED, names), [self] {
        if (auto s = self.lock()) s->_calEgg();
    });
}

void EggTotemDetailView::_calEgg() {
    const CEggTotem::Totem* row = CEggTotem::getTotem(_egg_totemid());
    // The row is looked up again from the stored id, so the callback need not keep a pointer to
    // it. The whole list of accepted blueprint ids is passed on.
    if (row) PetOp::inst().eggTotemCost(row->egg);
}

}  // namespace tw
