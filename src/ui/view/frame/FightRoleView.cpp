/*
 * A battle card follows one fighter: role_data draws its fixed parts and binds the fighter's
 * fields to the flush methods, which redraw marks and bars and float numbers and skill names over
 * the card. The fighter is held as a raw pointer beside a life token, so code here must reach it
 * through data(), which gives null once the token has expired. _last_hp is the baseline for the
 * floating numbers. The tooltip is a second class that is filled on demand.
 */
#include "ui/view/frame/FightRoleView.h"

#include <algorithm>
#include <utility>

#include "dragon/core/DgObjectPool.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/TipManager.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CSoul.h"
#include "mod/log/Pop.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

// Buff type and its mark, in the order the marks are shown.
const std::pair<int32_t, const char*> kFightRoleViewMarks[] = {
    {1, "·毒"}, {2, "·混"}, {3, "·睡"}, {5, "·石"}, {501, "·盾"}, {36, "·晕"}, {508, "·光"},
};

std::string fightRoleViewNum(double v) { return rt::numberToString(v); }

}  // namespace

// ---- FightTipView ----

void FightTipView::initialize() {
    FightTipUI::initialize();
    setWidth(157);
    setHeight(178);
}

void FightTipView::data(const BaseRole* role) {
    if (!role) return;
    // The label reads markup, so a "<" in a name would otherwise be taken for a tag.
    nickname->setText(rt::escapeMarkup(role->nickname));
    std::string m = "原型: " + rt::escapeMarkup(CMst::getName(role->mid())) + "\n";
    m += std::string("灵属性") + ": " + CSoul::getSoulDes(*role) + "\n";
    m += "攻击" + fightRoleViewNum(role->f_atk.v()) + "\n";
    m += "防御" + fightRoleViewNum(role->f_def.v()) + "\n";
    m += "敏捷" + fightRoleViewNum(role->f_dex.v()) + "\n";
    m += "暴击率" + CAttrHelp::trans_crit_rate(role->f_crit_rate.v()) + "%\n";
    m += "暴击伤害" + CAttrHelp::trans_crit_size(role->f_crit_size.v()) + "%\n";
    m += "暴击抵抗" + CAttrHelp::trans_crit_def(rt::toInt32(role->f_crit_def.v())) + "%\n";
    m += "精灵魔法闪避" + fightRoleViewNum(role->f_eqp_skill_miss.v()) + "\n";
    m += "气力" + fightRoleViewNum(role->f_mp());
    msg->setText(m);
}

// ---- FightRoleView ----

void FightRoleView::initialize() {
    FightRoleUI::initialize();
    setToolTip(rt::Value(rt::Handler(this, &FightRoleView::createToolTip)));
    icon->set_is_foot_point(true);
    icon2->set_is_foot_point(true);
    // The layout's width stands for a full bar; later updates clip the picture to a share of it
    // instead of resizing it.
    _bar_w = rt::toInt32(bhp->width());
    bhp->setScrollRect(rt::Rectangle{0, 0, static_cast<double>(_bar_w), bhp->height()});
    bmp->setScrollRect(rt::Rectangle{0, 0, static_cast<double>(_bar_w), bhp->height()});
}

BaseRole* FightRoleView::data() const { return _data_life.expired() ? nullptr : _data; }

void FightRoleView::pause(bool flag) {
    if (flag)
        pauseNode();
    else
        resumeNode();
}

void FightRoleView::role_data(BaseRole* role) {
    if (!role) {
        _w->unbindAll();
        _data = nullptr;
        _data_life.reset();
        setVisible(false);
        return;
    }
    setVisible(true);
    // Cleared first because a fighter with no f_ride_mid sets no picture below, and the last
    // fighter's would stay.
    icon2->setUrl("");
    icon->setXurl(CIcon::genIcon(*role));
    mname->setColor(rt::Value(static_cast<double>(CMst::getNameColor(role->show_mid()))));
    lvl->setText("Lv." + fightRoleViewNum(role->lvl()));
    mname->setText(role->fight_name());
    if (role->f_ride_mid != 0) icon2->setXurl(CIcon::genIcon(role->f_ride_mid));
    // The same fighter given again just has its looks refreshed; its bindings and HP baseline
    // stay. Comparing with data() rather than _data matters: a new fighter at a dead one's address
    // finds null here and is bound afresh.
    if (role == data()) return;
    _w->unbindAll();
    buff->setText("");
    _data = role;
    _data_life = role->lifeToken();
    // Set before the bindings, so a first flushHp with the current value finds no difference and
    // floats no number.
    _last_hp = role->f_hp();
    bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(this)), "visible", role, "f_ground");
    bindSetter(&FightRoleView::flushBuff, role, "buff_bind");
    bindSetter(&FightRoleView::flushHp, role, "f_hp");
    bindSetter(&FightRoleView::flushMp, role, "f_mp");
    bindSetter(&FightRoleView::flushPop, role, "last_fight_report");
    bindSetter(&FightRoleView::flushReady, role, "f_ready");
}

std::string FightRoleView::buffMarks(const BaseRole& role) {
    std::string s;
    for (const auto& [type, mark] : kFightRoleViewMarks) {
        // A type that is absent or counted down to 0 gives no mark; types 1 and 5 active give
        // "·毒·石".
        auto it = role.buff_state_count.find(type);
        if (it != role.buff_state_count.end() && it->second != 0) s += mark;
    }
    return s;
}

void FightRoleView::flushBuff(const rt::Value&) {
    if (BaseRole* d = data()) buff->setText(buffMarks(*d));
}

void FightRoleView::flushHp(int v) {
    BaseRole* d = data();
    if (!d) return;
    // Below zero the card goes (until the fighter comes onto the field again
    // or the card is given a fighter).
    if (v < 0) {
        setVisible(false);
        return;
    }
    hp->setText(fightRoleViewNum(v));
    double max = d->f_hp_max.v();
    // The maximum is a double, so the share keeps its fraction: 300 of 400 on a bar 80 wide shows
    // 60. A maximum of 0 shows an empty bar instead of dividing.
    bhp->setScrollRect(rt::Rectangle{0, 0, max != 0 ? v / max * _bar_w : 0, bhp->height()});
    if (v == _last_hp) return;
    double diff = static_cast<double>(v) - _last_hp;
    _last_hp = v;
    auto pop = DgObjectPool::getObject<PopLocal>();
    // The counter spreads the numbers so that quick hits do not cover each other: at 1 the number
    // sits at x 63, y 28. As 4 and 5 share no factor, a position returns after 20 steps; flushPop
    // advances the same counter.
    h_idx += 1;
    pop->setY((h_idx % 4) * 8 + 20);
    pop->setX((h_idx % 5) * 8 + 55);
    addChild(pop);
    if (diff > 0)
        pop->setText("<font color=\"#66ff30\">+" + fightRoleViewNum(diff) + "</font>");
    else
        pop->setText("<font color=\"#ff0000\">" + fightRoleViewNum(diff) + "</font>");
}

// The passed value is ignored and the mana read from the fighter, which lets flushReady call this
// with 0.
void FightRoleView::flushMp(int) {
    BaseRole* d = data();
    if (!d) return;
    int32_t fmp = d->f_mp();
    mp->setText(fightRoleViewNum(fmp));
    double max = d->mp();
    // A negative mana (the land-05 and poison maps' penalty) shows an empty bar.
    double w = fmp > 0 && max != 0 ? fmp / max * _bar_w : 0;
    bmp->setScrollRect(rt::Rectangle{0, 0, w, bhp->height()});
}

void FightRoleView::flushReady(int) {
    BaseRole* d = data();
    if (!d) return;
    // Moving the baseline to the current HP first lets flushHp redraw the text and bar without
    // floating a number when the HP is zero or more.
    _last_hp = d->f_hp();
    flushMp(0);
    flushHp(std::max(_last_hp, 0));
}

void FightRoleView::flushPop(const rt::Value& v) {
    auto report = v.native<VFightReport>();
    if (!report) return;
    auto pop = DgObjectPool::getObject<PopLocalBold>();
    h_idx += 1;
    pop->setAlpha(1);
    pop->setX(10);
    // Type 2 is placed lower than the other reports, so the two kinds start at different heights.
    pop->setY(report->type == 2 ? 35 : 8);
    addChild(pop);
    pop->setText(std::string(report->type == 2 ? "<font color=\"#2277ff\">" : "<font color=\"#00ddff\">") +
                 report->name + "</font>");
}

void FightRoleView::createToolTip() {
    BaseRole* d = data();
    if (!d) return;
    // One tip is made per card on first use and refilled at each call, so it shows the values of
    // that moment and does not follow later changes.
    if (!_attr_tip_ui) _attr_tip_ui = Component::create<FightTipView>();
    _attr_tip_ui->data(d);
    svc().tip->addChild(_attr_tip_ui);
}

}  // namespace tw
