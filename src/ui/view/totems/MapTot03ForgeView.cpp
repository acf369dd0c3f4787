/*
 * Lets the player pick a main pet and a cost pet, shows their skills and the chance of success,
 * and hands both to MapTotem03Forge. show takes the blessing and an optional main pet; the two
 * pickers answer through select_peta_cb and select_pet_cb, and each accepted choice ends in
 * flushTxt, which redraws the screen from _pet, _cost_pet and _npc_info. The confirm button asks
 * first, and only the answer runs _forge.
 */
#include "ui/view/totems/MapTot03ForgeView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/core/ViewIds.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/PetScreens.h"
#include "mod/role/Pet.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_POI_TOTEM03FORGE, MapTot03ForgeView)

namespace {
std::string forgeViewNum(double v) { return rt::numberToString(v); }
}  // namespace

void MapTot03ForgeView::initialize() {
    LandStoneForgeUI::initialize();
    MapTotem03Forge::inst();
    _img->set_is_foot_point(true);
    // Laid out as a box; the creature stands on the box's bottom middle.
    _img->setX(_img->x() + _img->width() * _img->scaleX() * 0.5);
    // At scale 1, a box of 80 by 100 at (100, 50) puts the foot point at (140, 140), nine tenths
    // of the way down. Both lines move the image from where it stands, so they must run only once.
    _img->setY(_img->y() + _img->height() * _img->scaleY() * 0.9);
    for (const auto& b : {btn_sure, _btn_cost, _btn_pet}) on(b, "select", &MapTot03ForgeView::onClick);
    // Slot i of the three arrays is one skill row: the main pet's skill, the cost pet's skill and
    // the success mark. They are plain pointers to the layout's labels and own nothing.
    _uis1 = {sk1.get(), sk2.get(), sk3.get(), sk4.get()};
    _uis2 = {skk1.get(), skk2.get(), skk3.get(), skk4.get()};
    _uis3 = {lb1.get(), lb2.get(), lb3.get(), lb4.get()};
}

// The skill id of the blessing, or 0 as long as none has been accepted.
int32_t MapTot03ForgeView::sid() const { return _npc_info ? _npc_info->sid : 0; }

void MapTot03ForgeView::show(const rt::Value& param) {
    LandStoneForgeUI::show(param);
    keepOpen();
    // A cost pet chosen during an earlier showing must not carry over to this one.
    _cost_pet.reset();
    // A parameter that is no object counts as a missing blessing and takes the same way out as a
    // skill id of 0.
    auto npc = param.isObject() ? param["npc"].native<MapTotem03Forge::Bless>() : nullptr;
    if (!npc || !npc->sid) {
        // Closed a frame later: the switch that opened it is still under way.
        closeNextFrame();
        return;
    }
    // The pet may be null; flushTxt then shows the prompt to choose one.
    _pet = param["pet"].native<Pet>();
    _npc_info = npc;
    // The forge rates and fuses with the blessing this screen shows.
    MapTotem03Forge::inst()->select(npc);
    pricelb->setText("-");
    flushTxt(nullptr);
}

// Makes the argument the cost pet, null meaning none, and rewrites the labels to match. Callers
// that want to keep the present cost pet have to pass it in.
void MapTot03ForgeView::flushTxt(const std::shared_ptr<Pet>& cost) {
    _cost_pet = cost;
    auto forge = MapTotem03Forge::inst();
    const int32_t id = sid();
    std::vector<std::shared_ptr<VSkillData>> mainSkills, costSkills;
    std::shared_ptr<VSkillData> target;
    if (_pet) {
        mainSkills = MapTotem03Forge::getAgeSkill(*_pet);
        target = MapTotem03Forge::getTarSkill(*_pet, id, 0);
        _nickname->setText(_pet->nickname_html + " Lv." + forgeViewNum(_pet->lvl()));
        _img->setXurl(CIcon::genIcon(_pet->mid()));
    } else {
        _nickname->setText("选择想升级的石头");
        _img->setXurl("");
    }
    for (size_t i = 0; i < 4; ++i) {
        _uis1[i]->setText(i < mainSkills.size()
                              ? mainSkills[i]->name() + " Lv." + forgeViewNum(mainSkills[i]->lvl())
                              : std::string("---"));
        // Wipes a "+?" left from the previous pair; it is set again below only if the rate is
        // above 0.
        _uis3[i]->setText("");
    }
    if (_cost_pet) {
        costSkills = MapTotem03Forge::getAgeSkill(*_cost_pet);
    } else {
        // Only the empty case is written here. The name of a chosen cost pet is set by
        // select_pet_cb before it calls this method.
        _nickname2->setText("添加高级耗材");
    }
    for (size_t i = 0; i < 4; ++i)
        _uis2[i]->setText(i < costSkills.size()
                              ? costSkills[i]->name() + " Lv." + forgeViewNum(costSkills[i]->lvl())
                              : std::string("---"));
    // Asked even while one or both pets are still null, so the label follows every step of the
    // choice.
    const int32_t rate = forge->getForgeRate(_pet.get(), _cost_pet.get(), false);
    if (rate <= 0) {
        pricelb->setText("0%概率升级技能");
    } else {
        pricelb->setText(forgeViewNum(rate) + "%升级主技能");
        for (size_t j = 0; j < mainSkills.size() && j < 4; ++j)
            if (mainSkills[j] == target) _uis3[j]->setText("+?");
    }
    if (!_npc_info) {
        _npc->setText("-");
        expLb->setText("-");
        return;
    }
    const int32_t L = forge->getNpcLvl(id);
    const int32_t e = forge->getNpcExp(id);
    _npc->setText("融合: " + CSkill::getName(id) + "(祝福+" + forgeViewNum(_npc_info->v) + ")");
    // Level L starts at L * L * 10 points, and only the part above that is shown. With L = 3 and e
    // = 100 this is 100 - 90 = 10 out of (2 * 3 + 1) * 10 = 70, and level 4 starts at 90 + 70 =
    // 160. At level 0 the points are shown as they are, out of 10.
    const int32_t shown = L <= 0 ? e : e - L * L * 10;
    expLb->setText("熟练: Lv." + forgeViewNum(L) + " (" + forgeViewNum(shown) + "/" + forgeViewNum((2 * L + 1) * 10) +
                   ")");
}

void MapTot03ForgeView::openMainPicker() {
    // The callback holds the view weakly, so a choice made after the screen is gone is dropped.
    std::weak_ptr<MapTot03ForgeView> self = selfAs<MapTot03ForgeView>();
    rt::ValueArray arr;
    // Asks with level 0 and no other pet; the cost picker passes the main pet's skill level and
    // the main pet itself.
    for (const auto& p : PetOp::getPetListBySkill(sid(), 0, nullptr)) arr.push_back(rt::Value(p));
    auto cb = rt::Handler::fn([self](const rt::Value& v) {
        if (auto s = self.lock()) s->select_peta_cb(PetOp::petOf(v));
    });
    PetScreens::call(PopIds::PET_SELECT, rt::Value::object({{"cb", cb},
                                                            {"arr", rt::Value::array(std::move(arr))},
                                                            {"msg", langFormat(TEXT_LACK, CSkill::getName(sid()))}}));
}

void MapTot03ForgeView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == btn_sure.get()) {
        if (!_pet) {
            Pop::pop(TEXT_NO_MAIN);
            return;
        }
        if (!_cost_pet) {
            Pop::pop(TEXT_NO_COST);
            return;
        }
        // The pets are not captured: _forge uses those selected when the player confirms. The name
        // is escaped because it goes into a text that may carry markup.
        std::weak_ptr<MapTot03ForgeView> self = selfAs<MapTot03ForgeView>();
        GameUi::showAlert("注意: 无论融合成功失败, " + rt::escapeMarkup(_cost_pet->nickname) + "都会消失!", [self] {
            if (auto s = self.lock()) s->_forge();
        });
    } else if (t == _btn_pet.get()) {
        openMainPicker();
    } else if (t == _btn_cost.get()) {
        // The cost list depends on the main pet's skill level, so without a main pet its picker
        // opens instead.
        if (!_pet) {
            Pop::pop(TEXT_MAIN_FIRST);
            openMainPicker();
            return;
        }
        // k is the level the cost pets are looked up by, and it also appears in the picker's
        // message. At 0 or below the main pet offers no level to search with, and no picker opens.
        const int32_t k = MapTotem03Forge::getMaxAgeSkillLv(*_pet, sid());
        if (k <= 0) {
            Pop::pop(TEXT_NO_SKILL);
            return;
        }
        std::weak_ptr<MapTot03ForgeView> self = selfAs<MapTot03ForgeView>();
        rt::ValueArray arr;
        for (const auto& p : PetOp::getPetListBySkill(sid(), k, _pet.get())) arr.push_back(rt::Value(p));
        auto cb = rt::Handler::fn([self](const rt::Value& v) {
            if (auto s = self.lock()) s->select_pet_cb(PetOp::petOf(v));
        });
        PetScreens::call(PopIds::PET_SELECT,
                         rt::Value::object({{"cb", cb},
                                            {"arr", rt::Value::array(std::move(arr))},
                                            {"msg", langFormat(TEXT_LACK, CSkill::getName(sid()) + " Lv." +
                                                                              forgeViewNum(k))}}));
    }
}

void MapTot03ForgeView::select_peta_cb(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    // One pet cannot fill both places; select_pet_cb makes the same check from the other side.
    if (pet == _cost_pet) {
        Pop::pop(TEXT_AGAIN);
        return;
    }
    _pet = pet;
    btn_sure->setDisabled(!_cost_pet);
    // The cost pet is passed back in so that it stays chosen while the rate is worked out for the
    // new main pet.
    flushTxt(_cost_pet);
}

void MapTot03ForgeView::select_pet_cb(const std::shared_ptr<Pet>& pet) {
    if (!pet) return;
    if (pet == _pet) {
        Pop::pop(TEXT_AGAIN);
        return;
    }
    // A renamed pet is refused as cost, since fusing uses the pet up whether it succeeds or fails.
    if (MapTotem03Forge::renamed(*pet)) {
        Pop::pop(TEXT_LOCKED);
        return;
    }
    // Has to be set here, because flushTxt leaves this label alone when there is a cost pet.
    _nickname2->setText(pet->nickname + "Lv." + forgeViewNum(pet->lvl()));
    _cost_pet = pet;
    btn_sure->setDisabled(!_pet);
    flushTxt(_cost_pet);
}

void MapTot03ForgeView::_forge() {
    MapTotem03Forge::inst()->forge(_pet, _cost_pet);
    // The cost pet is let go whatever the outcome, while the main pet stays selected for another
    // round and flushTxt reads its skills again.
    _cost_pet.reset();
    flushTxt(nullptr);
}

}  // namespace tw
