/*
 * Switches one screen between two groups: g1 with the six slots and the summed effects, drawn by
 * flush, and g2 with a single slot, drawn by _callStage2. _callStage2 also stores the slot in
 * _selected_, and the strengthen and embed buttons act on that value. One click listener on the
 * whole screen finds out what was hit. Answers that come later, from an alert or the ring picker,
 * hold the view weakly and redraw the slot page only if the view still exists.
 */
#include "ui/view/bag/EquipTotemView.h"

#include "rt/display/TextField.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "mod/player/BasicSuit.h"
#include "mod/player/EquipTotem.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/CAttrHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_EQUIP_TOTEM, EquipTotemView)

namespace {

// The suit id that only marks a plain rune ring: its page names no suit.
constexpr int32_t kEquipTotemPlainRuneSuit = 10011;

// Fetched anew at each use and not kept in the view, so a changed totem is noticed. The result can
// be null, and the callers test for it.
EquipTotem* equipTotemViewOpen() { return Global::equip_totem.ref().get(); }

// A missing property counts as 0, which effectText leaves out of the list.
int32_t equipTotemViewStat(const BaseAttr& a, const std::string& name) {
    return a.hasProperty(name) ? a.getProperty(name).toInt32() : 0;
}

std::string equipTotemViewAttName(const std::string& key) { return CEquip::ATT_NAME(key).value_or(key); }

}  // namespace

EquipTotemView::EquipTotemView() {}

void EquipTotemView::initialize() {
    EquipTotemUI::initialize();
    // 0 stands for no slot until a slot page is opened.
    _selected_.v(0);
    on(selfAs<EquipTotemView>(), "click", &EquipTotemView::onClick);
    on(btnClose2, "select", &EquipTotemView::onChange);
}

void EquipTotemView::show(const rt::Value& param) {
    EquipTotemUI::show(param);
    flush();
}

// Goes back to the overview: flush hides the slot page and draws all six slots again, since a
// level or ring may have changed there.
void EquipTotemView::onChange(rt::Event&) { flush(); }

std::string EquipTotemView::effectText() {
    EquipTotem* totem = equipTotemViewOpen();
    if (!totem) return TEXT_EMPTY;
    const double add = ExtGlobal::eqp_totem_add.ref().v();
    const double min = ExtGlobal::eqp_totem_min.ref().v();
    std::string text;
    for (const auto& k : EquipTotem::add_type_arr()) {
        // The bonus is a percentage on top of the base value: with add 20 and v 50 the line shows
        // (20 + 100) / 100 * 50 = "+60.0".
        const int32_t v = equipTotemViewStat(*totem->pet_add, k);
        if (v == 0) continue;
        text += "我方战宠 " + equipTotemViewAttName(k) + " +" + rt::toFixed((add + 100) / 100 * v, 1) + "<br>";
    }
    for (const auto& [k, skill] : EquipTotem::minus_type_dic()) {
        const int32_t v = equipTotemViewStat(*totem->enemy_min, k);
        if (v == 0) continue;
        text += "敌方全体 " + equipTotemViewAttName(k) + " -" + rt::toFixed((min + 100) / 100 * v, 1) + "<br>";
    }
    // Without a single attribute line the hint is the whole text, and the suit effects below are
    // not listed either.
    if (text.empty()) return TEXT_EMPTY;
    text += "<br>";
    for (const auto& [sub, records] : BasicSuit::getInst()->getTotemSuits())
        for (const auto& r : records)
            if (r) text += AttrCenter::getInst()->getDes(r->type(), r->type2(), r->value()).value_or("") + "<br>";
    return text;
}

void EquipTotemView::flush() {
    const int32_t points = MapNpcSealWish::getInst()->wishPoint();
    // The number is added only from one point upwards.
    btn_ex->setLabel(points < 1 ? std::string("许愿") : "许愿 " + std::to_string(points));
    g2->setVisible(false);
    g1->setVisible(true);
    _flushBar(30001, *lb1, *jia1, *l1);
    _flushBar(30002, *lb2, *jia2, *l2);
    _flushBar(30003, *lb3, *jia3, *l3);
    _flushBar(30004, *lb4, *jia4, *l4);
    _flushBar(30005, *lb5, *jia5, *l5);
    _flushBar(30006, *lb6, *jia6, *l6);
    des->setText(effectText());
}

void EquipTotemView::_flushBar(int32_t slot, Label& name, Image& plus, Label& lvl) {
    EquipTotem* totem = equipTotemViewOpen();
    std::shared_ptr<Equip> piece = totem ? totem->getEquipByPos(slot) : nullptr;
    const int32_t n = totem ? totem->getStrengthLv(slot) : 0;
    // The level is asked of the slot and not of the ring. An empty slot clears it again below,
    // even when the slot has been strengthened.
    lvl.setText(n != 0 ? "+" + std::to_string(n) : std::string());
    if (!piece) {
        name.setText("");
        lvl.setText("");
        plus.setVisible(true);
        return;
    }
    plus.setVisible(false);
    // A suit ring shows its suit in its quality's colour; a ring without a
    // suit shows its own name, so no earlier ring's name stays behind.
    const CEquipForge::Suit* suit = piece->sub_type() != 0 ? CEquipForge::SUIT_ADD(piece->sub_type()) : nullptr;
    // A suit id without a configuration also ends up with the ring's own name.
    name.setText(suit ? CColor::getColorText(suit->name, piece->color()) : piece->nickname_html);
}

std::string EquipTotemView::attrText(int32_t slot) {
    EquipTotem* totem = equipTotemViewOpen();
    std::shared_ptr<Equip> piece = totem ? totem->getEquipByPos(slot) : nullptr;
    // Past this line totem cannot be null, because a piece was found through it.
    if (!piece) return "";
    const int32_t add = totem->getStrengthAdd(slot);
    // An unknown type gives an empty key. It then matches no attribute, g stays 0 and the line
    // about the enemies is left out.
    const std::string key = CAttrHelp::trans_attr_from_int(EquipTotem::getEnemyType(slot)).value_or("");
    const std::string name = CAttrHelp::trans_attrname_from_int(EquipTotem::getEnemyType(slot));
    std::string text;
    int32_t g = 0;
    for (const auto& [k, v] : piece->extAttr) {
        // Remembers the ring's value of the one attribute that this slot weakens on the enemies.
        // Should the key occur twice, the last value counts.
        if (!key.empty() && k == key) g = v.v();
        text += equipTotemViewAttName(k) + " +" + std::to_string(v.v());
        if (k == "mp")
            text += "\t( 气力无效 )\n";
        else if (add <= 0)
            text += "\n";
        else
            text += " \t( 强化提升" + std::to_string(add) + "% )\n";
    }
    // The percentage is only written beside the value, not worked into it: g = 30 with a
    // strengthening of 10 reads "-30" followed by "( +10% )". effectText is where the percentages
    // are applied.
    if (g != 0)
        text += "全体敌方 " + name + " -" + std::to_string(g) + " \t( +" + std::to_string(totem->getStrengthMin(slot)) +
                "% )";
    return text;
}

void EquipTotemView::_callStage2(int32_t slot) {
    EquipTotem* totem = equipTotemViewOpen();
    if (!totem) return;
    g2->setVisible(true);
    g1->setVisible(false);
    // Must be set before the buttons of this page are used, as onClick reads the slot from here.
    _selected_.v(slot);
    // The last digit is the number shown: slot 30004 reads as 4.
    k1->setText("槽位" + std::to_string(slot % 10) + " (+" + std::to_string(totem->getStrengthLv(slot)) + ")");
    const std::string name = CAttrHelp::trans_attrname_from_int(EquipTotem::getEnemyType(slot));
    k3->setText(langFormat("全体敌方降低 \"{0} \" = 嵌入装备附加 {1}属性", name, name));
    std::shared_ptr<Equip> piece = totem->getEquipByPos(slot);
    if (piece) {
        k2->setText(attrText(slot));
        const int32_t sub = piece->sub_type();
        // Both a ring without a suit and the plain rune suit leave the suit line empty.
        const CEquipForge::Suit* suit =
            sub != 0 && sub != kEquipTotemPlainRuneSuit ? CEquipForge::SUIT_ADD(sub) : nullptr;
        k4->setText(suit ? suit->name : std::string());
        // The tag tells onClick whether the slot is filled: 1 leads to the replacement question, 0
        // straight to the picker.
        btn2->setTag(rt::Value(1));
    } else {
        k4->setText("");
        k2->setText("");
        btn2->setTag(rt::Value(0));
    }
}

// The hit object may be the label or the text field inside it, so both are compared. The array
// order has to follow the slot order, because entry i stands for SLOT_FIRST + i.
int32_t EquipTotemView::slotOf(const rt::DisplayObject* o) const {
    const std::shared_ptr<Label>* labels[6] = {&lb1, &lb2, &lb3, &lb4, &lb5, &lb6};
    for (int32_t i = 0; i < 6; ++i) {
        const Label* l = labels[i]->get();
        if (l && (o == l || o == l->textField().get())) return EquipTotem::SLOT_FIRST + i;
    }
    return 0;
}

void EquipTotemView::embed(int32_t slot) {
    // The ring is chosen later, and by then the screen may be gone. The weak pointer lets the
    // callback skip the redraw in that case.
    std::weak_ptr<EquipTotemView> weak = std::static_pointer_cast<EquipTotemView>(selfAs<EquipTotemView>());
    if (EquipTotem* totem = equipTotemViewOpen())
        totem->popSelectEquip(slot, [weak](int32_t s) {
            if (auto v = weak.lock()) v->_callStage2(s);
        });
}

void EquipTotemView::onClick(rt::Event& e) {
    EquipTotem* totem = equipTotemViewOpen();
    if (!totem) return;
    std::weak_ptr<EquipTotemView> weak = selfAs<EquipTotemView>();
    // Climbs from the object that was hit towards the screen and stops at the first known one, so
    // a click on a part inside a button counts for the button. Reaching the screen itself means
    // that nothing was hit.
    for (rt::DisplayObject* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && o != this; o = o->parent()) {
        if (int32_t slot = slotOf(o)) {
            _callStage2(slot);
            return;
        }
        if (o == btn1.get()) {
            const int32_t s = _selected_.v();
            const ItemObject* item = totem->getStrengthItem(s);
            // A slot without a strengthening item ends here, before a price is asked for.
            if (!item) {
                Pop::pop(TEXT_NO_CONFIG);
                return;
            }
            // The slot is captured by value, so the answer applies to the slot the question was
            // about, even if another page is open by then. The totem is looked up again for the
            // same reason, and the page is redrawn whatever strength did.
            GameUi::showAlert("该操作消耗" + std::to_string(totem->getStrengthPrice(s)) + CItem::getName(item), [weak, s] {
                if (EquipTotem* t = equipTotemViewOpen()) t->strength(s);
                if (auto v = weak.lock()) v->_callStage2(s);
            });
            return;
        }
        if (o == btn2.get()) {
            const int32_t s = _selected_.v();
            // An empty slot goes directly to the picker. A filled one asks first, because
            // embedding costs the old ring.
            if (btn2->tag().toInt32() == 0) {
                Pop::pop(TEXT_PICK);
                embed(s);
            } else {
                GameUi::showAlert(TEXT_REPLACE, [weak, s] {
                    if (auto v = weak.lock()) v->embed(s);
                });
            }
            return;
        }
        if (o == btn_ex.get()) {
            MapNpcSealWish::getInst()->start(rt::Value(1));
            return;
        }
    }
}

}  // namespace tw
