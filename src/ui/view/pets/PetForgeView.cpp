/*
 * Lets the player choose a pet to be eaten by the main pet and shows what that would change.
 * show() hands the main pet to refresh(), which clears the earlier choice; the picker's answer
 * comes to select_pet_cb(), which stores the choice and unlocks the button. Both end in
 * flushRank(), which draws the figures for the current pair. Both pets are held weakly, so each
 * use locks them first and copes with a pet that is gone.
 */
#include "ui/view/pets/PetForgeView.h"

#include <vector>

#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "lang/LangFormat.h"
#include "mod/base/BaseAttr.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CMst.h"
#include "mod/pet/PetForge.h"
#include "mod/role/Pet.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PETFORGE, PetForgeView)

std::string PetForgeView::expText(int32_t v) {
    // 50000 stays "+50000", while 123456 becomes "+12.3 W".
    if (v <= 50000) return "+" + rt::numberToString(v);
    return "+" + rt::toFixed(v / 10000.0, 1) + " W";
}

std::string PetForgeView::growthText(int32_t v) {
    // Zero gives an empty label instead of "+0.0"; 37 gives "+3.7".
    if (v == 0) return std::string();
    return "+" + rt::toFixed(v * 0.1, 1);
}

double PetForgeView::barWidth(int32_t extLvl, int32_t bonus, int32_t fullWidth) {
    // Past nine raises the bar is empty whatever the bonus. Otherwise a full width of 300 gives 60
    // for a bonus of 200, and 4.5 for a bonus of 0 because of the minimum.
    if (extLvl > 9) return 0;
    return (bonus >= BAR_MIN + 1 ? bonus : BAR_MIN) / 1000.0 * fullWidth;
}

void PetForgeView::initialize() {
    PetForgeUI::initialize();
    _logic = &PetForge::getInst();
    // Laid out as a box; the creature stands on the box's bottom middle.
    _img->set_is_foot_point(true);
    // These shifts add to the laid-out position, so they must run just once. At scale 1, a box 200
    // wide and 100 high moves 100 right and 90 down.
    _img->setX(_img->x() + _img->width() * _img->scaleX() * 0.5);
    _img->setY(_img->y() + _img->height() * _img->scaleY() * 0.9);
    on(btn_sure, "select", &PetForgeView::onClick);
    on(_btn_cost, "select", &PetForgeView::onClick);
    // The full width is kept as a whole number, and refresh() scales from it each time, not from
    // the clipped bar.
    _bar_w = rt::toInt32(failBonus->width());
    failBonus->setScrollRect(rt::Rectangle{0, 0, static_cast<double>(_bar_w), failBonus->height()});
}

void PetForgeView::show(const rt::Value& param) {
    PetForgeUI::show(param);
    auto p = param.native<Pet>();
    if (!p) {
        ViewControl::pop();
        return;
    }
    refresh(p);
}

// Serves both the opening of the screen and the redraw after a devour, so it must undo everything
// a former choice left behind.
void PetForgeView::refresh(const std::shared_ptr<Pet>& p) {
    _pet = p;
    const int32_t ext = p->ext_lvl.v();
    const int32_t bonus = p->extLvFailBonus.v();
    failBonus->setScrollRect(rt::Rectangle{0, 0, barWidth(ext, bonus, _bar_w), failBonus->height()});
    failBonusTxt->setText(ext > 9 ? std::string() : rt::numberToString(bonus));
    _nickname2->setText("---");
    _img->setXurl(CIcon::genIcon(p->mid()));
    btn_sure->setDisabled(true);
    // Must come before flushRank(), which would otherwise still draw the old choice's figures.
    _cost_pet.reset();
    _nickname->setText(p->nickname_html + " Lv." + rt::numberToString(p->lvl()) + "/Lv." +
                       rt::numberToString(p->max_lvl()));
    flushRank();
}

void PetForgeView::flushRank() {
    auto p = pet();
    if (!p) return;
    auto cost = cost_pet();
    // The model is asked even with no pet chosen and then gets a null pointer; the grade labels
    // show "-" in that case.
    _exp->setText(expText(_logic->getExp(cost.get())));
    atk1->setText(cost ? cost->gatk() : "-");
    def1->setText(cost ? cost->gdef() : "-");
    dex1->setText(cost ? cost->gdex() : "-");
    hp1->setText(cost ? cost->ghp() : "-");
    atk2->setText(_logic->getTargetAttrString(p.get(), cost.get(), "atk"));
    def2->setText(_logic->getTargetAttrString(p.get(), cost.get(), "def"));
    dex2->setText(_logic->getTargetAttrString(p.get(), cost.get(), "dex"));
    hp2->setText(_logic->getTargetAttrString(p.get(), cost.get(), "hp"));
    // Without growth values each of the four counts as 0, which leaves its label empty.
    const BaseAttr* g = p->attr_growth_normal();
    _flushAddGrowth(g ? g->atk() : 0, atk3);
    _flushAddGrowth(g ? g->def() : 0, def3);
    _flushAddGrowth(g ? g->dex() : 0, dex3);
    _flushAddGrowth(g ? g->hp() : 0, hp3);
}

void PetForgeView::_flushAddGrowth(int32_t value, const std::shared_ptr<Label>& label) {
    label->setText(growthText(value));
}

void PetForgeView::onClick(rt::Event& e) {
    auto p = pet();
    if (!p) return;
    if (e.currentTarget() == btn_sure.get()) {
        // The callback holds the screen weakly: it neither keeps it alive nor touches it once it
        // is gone.
        std::weak_ptr<PetForgeView> self = selfAs<PetForgeView>();
        _logic->sure(p, cost_pet(), [self](const std::shared_ptr<Pet>& main) {
            if (auto s = self.lock()) s->refresh(main);
        });
        return;
    }
    // Any sender but btn_sure opens the picker. When the model returns no list, the array stays
    // empty and the picker still opens with its message.
    rt::Value arr = rt::Value::array();
    if (auto list = _logic->getList(p.get()))
        for (const auto& c : *list) arr.push(rt::Value(c));
    std::weak_ptr<PetForgeView> self = selfAs<PetForgeView>();
    auto cb = rt::Handler::fn([self](const rt::Value& v) {
        if (auto s = self.lock()) s->select_pet_cb(v);
    });
    PopViewControll::call(PopIds::PET_SELECT,
                          rt::Value::object({{"cb", cb}, {"arr", arr},
                                             {"msg", langFormat(TEXT_NONE_TO_EAT, {CMst::getName(p->mid())})}}));
}

void PetForgeView::select_pet_cb(const rt::Value& v) {
    // The answer may be one pet or an array, of which only the first entry counts. An empty answer
    // leaves the earlier choice standing.
    auto c = v.isArray() ? (v.length() ? v[0].native<Pet>() : nullptr) : v.native<Pet>();
    if (!c) return;
    // A name the player gave is shown as text.
    _nickname2->setText(c->nickname + "Lv." + rt::numberToString(c->lvl()));
    _cost_pet = c;
    // Only a real choice gets here, so the button can't be used before one is made.
    btn_sure->setDisabled(false);
    flushRank();
}

}  // namespace tw
