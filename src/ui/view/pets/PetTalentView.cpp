/*
 * Shows a pet's talent and passes the player's presses to PetTalentClt, and offers a scrolling
 * chart that explains the effect pools. show() takes either a pet or a five-part array that also
 * names up to two rows just changed and by how much; flush() rewrites the texts and then
 * flush4Label() appends those changes. The level effects come from lvl_attr, a flat list read in
 * threes, which flush() and onClickTip() must split the same way. The chart pop-up turns the name
 * of the pressed object into a pool id and shows that pool's text.
 */
#include "ui/view/pets/PetTalentView.h"

#include <array>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/components/SelectGroup.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CPetTalent.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetTalent.h"
#include "mod/role/Pet.h"
#include "rt/core/Handler.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/BigMsgView.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PET_TALENT, PetTalentView)
TW_POPUP(PopIds::PET_TALENT_POOL, PetTalentPoolView)

namespace {

std::string petTalentViewNum(double v) { return rt::numberToString(v); }

}  // namespace

void PetTalentView::initialize() {
    PetTalentUI::initialize();
    // Laid out as a box; the creature stands on the box's bottom middle.
    mst->set_is_foot_point(true);
    // Done once here, as a second run would shift it again: a box at 100, 50 and 200 by 200 in
    // size gives 200, 230.
    mst->setX(mst->x() + mst->width() * 0.5);
    mst->setY(mst->y() + mst->height() * 0.9);
    // Presses of disabled buttons send nothing.
    for (const auto& b : {btnup, btnf1, btnf2, btneat1, btneat2, btneat3, btneat4, btnpool})
        on(b, "select", &PetTalentView::onClick);
    for (const auto& l : {tl1, tl2}) on(l, "click", &PetTalentView::onClickTip);
    on(_tab, "select", &PetTalentView::onTab);
    on(_help, "click", &PetTalentView::onClickHelp);
}

void PetTalentView::show(const rt::Value& param) {
    PetTalentUI::show(param);
    if (auto p = param.native<Pet>()) {
        _pet = p;
        flush(0, 0, 0, 0);
        return;
    }
    // The parts are the pet, then row and change twice: [pet, 0, 5, 2, -3] marks the first row
    // with +5 and the third with -3.
    if (param.isArray() && param.length() == 5) {
        if (auto p = param[0].native<Pet>()) {
            _pet = p;
            flush(param[1].toInt32(), param[2].toInt32(), param[3].toInt32(), param[4].toInt32());
            return;
        }
    }
    // Neither form gave a pet, so the screen leaves again rather than stay up without data.
    ViewControl::pop();
}

void PetTalentView::flush(int32_t row1, int32_t change1, int32_t row2, int32_t change2) {
    auto p = pet();
    if (!p) return;
    // Run without an event so the visible panel matches the selected tab from the start.
    onChangeTab(nullptr);
    mst->setXurl(CIcon::genIcon(*p));
    _nickname->setText(p->nickname_html);
    const VPetTalent* t = p->talent.get();
    if (!t) {
        for (const auto& l : {l1, l2, l3, l4}) l->setText("---");
        for (const auto& l : {tl1, tl2, l0, tpoint}) l->setText("");
        return;
    }
    l0->setText("天赋 Lv." + petTalentViewNum(t->lvl()) + " ( " + petTalentViewNum(t->talent_exp()) + " / " +
                petTalentViewNum(t->talent_exp_max()) + " )");
    const std::array<double, 4> max = t->mMax.value_or(std::array<double, 4>{0, 0, 0, 0});
    l1->setText(petTalentViewNum(t->s0.v()) + " / " + petTalentViewNum(max[0]));
    l2->setText(petTalentViewNum(t->s1.v()) + "*" + petTalentViewNum(CPetTalent::getHP_SCALE()) + " / " +
                petTalentViewNum(max[1]));
    l3->setText(petTalentViewNum(t->s2.v()) + " / " + petTalentViewNum(max[2]));
    l4->setText(petTalentViewNum(t->s3.v()) + " / " + petTalentViewNum(max[3]));
    // These add to the text just written, so they must follow the four setText calls; the next
    // flush writes the rows afresh and the marks vanish.
    flush4Label(row1, change1);
    flush4Label(row2, change2);
    // Placeholders, replaced below when lvl_attr holds the effect. The levels 3 and 30 are plain
    // text here, while the locks compare with constants in CPetTalent; a change to those must be
    // made in the text too.
    tl1->setText("天赋 Lv.3 后可激活天赋特效1");
    tl2->setText("天赋 Lv.30 后可激活天赋特效2");
    tpoint->setText("天赋技能点: " + petTalentViewNum(PetTalentClt::getPetTalentPoint(p.get())) + " / " +
                    petTalentViewNum(PetTalentClt::getPetTalentPointMax(p.get())));
    flushAgeBar(tl1, btnf1, t->lvl() < CPetTalent::TALENT1_LVL_MIN);
    flushAgeBar(tl2, btnf2, t->lvl() < CPetTalent::TALENT2_LVL_MIN);
    // A saved pool the table lacks shows no description.
    _cdes->setText(CPetTalent::eft_pool_list(t->eft_pool_id()) ? CPetTalent::flushEft(t->eft_pool_id()) : "");
    if (t->lvl_attr) {
        const auto& a = *t->lvl_attr;
        AttrCenter* centre = AttrCenter::getInst();
        // Three numbers describe one effect: entries 0 to 2 are the first and 3 to 5 the second. A
        // list of three fills tl1 alone.
        if (a.size() >= 3) tl1->setText("▲" + centre->getName(a[0], a[1], a[2]).value_or(""));
        if (a.size() >= 6) tl2->setText("▲" + centre->getName(a[3], a[4], a[5]).value_or(""));
    }
}

void PetTalentView::flush4Label(int32_t row, int32_t change) {
    if (change == 0) return;
    const std::shared_ptr<Label> rows[] = {l1, l2, l3, l4};
    if (row < 0 || row > 3) return;
    const auto& label = rows[row];
    // A loss needs no sign added, since the number brings its own minus.
    if (change > 0)
        label->setText(label->text() + "<font color='#00dd00'> +" + petTalentViewNum(change) + "</font>");
    else
        label->setText(label->text() + "<font color='#dd0000'> " + petTalentViewNum(change) + "</font>");
}

void PetTalentView::flushAgeBar(const std::shared_ptr<Label>& label, const std::shared_ptr<Button>& button,
                                bool locked) {
    button->setDisabled(locked);
    label->setColor(rt::Value(static_cast<double>(locked ? LOCKED_COLOR : 0)));
}

void PetTalentView::onChangeTab(rt::Event*) {
    // Exactly one panel is shown for tabs 0 to 2; another index leaves the panels as they are.
    switch (_tab->selectedIndex()) {
        case 0:
            _texp->setVisible(true);
            _tskill->setVisible(false);
            _pool->setVisible(false);
            break;
        case 1:
            _texp->setVisible(false);
            _tskill->setVisible(true);
            _pool->setVisible(false);
            break;
        case 2:
            _texp->setVisible(false);
            _tskill->setVisible(false);
            _pool->setVisible(true);
            break;
        default:
            break;
    }
}

void PetTalentView::onClick(rt::Event& e) {
    auto p = pet();
    if (!p) return;
    auto* b = e.currentTarget();
    if (b == btnup.get()) {
        PetTalentClt::changeTalentLvl(p);
    } else if (b == btnf1.get()) {
        PetTalentClt::createLvlEftSelect(p, 0);
    } else if (b == btnf2.get()) {
        PetTalentClt::createLvlEftSelect(p, 1);
    } else if (b == btnpool.get()) {
        rt::ValueArray entries;
        // The callback captures neither the view nor the pet; it works on the pet and pool id it
        // is called with.
        const rt::Handler cb = rt::Handler::fn([](const rt::Value& data, int poolId) {
            PetTalentClt::flushTalentEftPool(data.native<Pet>(), poolId);
        });
        for (int32_t id : PetTalentClt::getEftPoolIds(p.get())) {
            const CPetTalent::Pool* pool = CPetTalent::eft_pool_list(id);
            // An id the pool table lacks gets no entry.
            if (!pool) continue;
            entries.push_back(rt::Value::object({{"lb", pool->n}, {"dy", id}, {"cb", rt::Value(cb)}}));
        }
        SUIHelp::popBtn(rt::Value::array(std::move(entries)), true, rt::Value(p), true);
    } else {
        const std::shared_ptr<Button> eat[] = {btneat1, btneat2, btneat3, btneat4};
        // The button's place in the array is the stone type handed on, 0 to 3, so the order
        // matters.
        for (int32_t type = 0; type < 4; ++type)
            if (b == eat[type].get()) PetTalentClt::eatTalentStone(p, type, multEat->selected());
    }
}

void PetTalentView::onClickTip(rt::Event& e) {
    auto p = pet();
    if (!p || !p->talent || !p->talent->lvl_attr) return;
    const auto& a = *p->talent->lvl_attr;
    // The same size checks as in flush(), so a line still showing its placeholder opens no tip.
    if (e.currentTarget() == tl1.get() && a.size() >= 3)
        SkillTipView::tipAttrCommon(a[0], a[1], a[2], "");
    else if (e.currentTarget() == tl2.get() && a.size() >= 6)
        SkillTipView::tipAttrCommon(a[3], a[4], a[5], "");
}

void PetTalentView::onClickHelp(rt::Event&) { PopViewControll::call(PopIds::PET_TALENT_POOL, rt::Value(1)); }

// ---- the pool help ------------------------------------------------------------------------

int32_t PetTalentPoolView::poolOfName(const std::string& name) {
    // The names must match the object names in the chart's layout; atk2, for example, gives 302.
    static const std::pair<const char*, int32_t> kPetTalentPools[] = {
        {"s1", 101},   {"s2", 102},   {"s3", 103},   {"s4", 104},   {"dex1", 201}, {"dex2", 202},
        {"dex3", 203}, {"atk1", 301}, {"atk2", 302}, {"def1", 401}, {"def2", 402}, {"def3", 403}};
    for (const auto& [n, id] : kPetTalentPools)
        if (name == n) return id;
    return 0;
}

void PetTalentPoolView::initialize() {
    petTalentPoolUI::initialize();
    on(btnClose, "select", &PetTalentPoolView::onClose);
    bar->setThumbPercent(0.1);
    box->setScrollRect(rt::Rectangle{0, 0, width(), height()});
    bar->setTarget(selfAs<PetTalentPoolView>());
    // The range is the part of the box beyond 320: a box 900 wide scrolls from 0 to 580.
    bar->setScroll(0, box->width() - 320, 0);
    on(bar, "change", &PetTalentPoolView::onScrollBarChange);
    on(selfAs<PetTalentPoolView>(), "click", &PetTalentPoolView::onClick);
}

// The parameter is ignored; the number onClickHelp() sends has no effect here.
void PetTalentPoolView::show(const rt::Value&) { resumeNode(); }

void PetTalentPoolView::hide() { pauseNode(); }

void PetTalentPoolView::onClose(rt::Event&) { StageClickUtl::remove(selfAs<PetTalentPoolView>()); }

void PetTalentPoolView::onScrollBarChange(rt::Event&) {
    rt::Rectangle r = box->scrollRect().value_or(rt::Rectangle{0, 0, width(), height()});
    r.x = bar->value();
    box->setScrollRect(r);
}

void PetTalentPoolView::onClick(rt::Event& e) {
    // target() is the object pressed inside the chart; currentTarget() would be the pop-up itself,
    // where the listener sits.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target || target->name().empty()) return;
    const int32_t id = poolOfName(target->name());
    if (id == 0 || !CPetTalent::eft_pool_list(id)) return;
    BigMsgView::showMsg(CPetTalent::flushEft(id));
}

}  // namespace tw
