/*
 * Draws the choices found in the caller's object and keeps no selection of its own. show checks
 * and stores that object, a repeating timer calls flush to read it again, and onClick turns a tap
 * into a key for the callback. A parameter that fails the check clears both fields, after which
 * flush and onClick return at once.
 */
#include "ui/view/pets/EggForgeView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/pet/VPetEgg.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::EGG_FORGE, EggForgeView)

void EggForgeView::initialize() {
    EggForgeUI::initialize();
    setX((640 - width()) / 2);
    setY(PANEL_Y);
    on(selfAs<EggForgeView>(), "click", &EggForgeView::onClick);
    // Refreshes while shown: the caller changes its choice in place.
    every(10, &EggForgeView::flush);
}

void EggForgeView::show(const rt::Value& param) {
    EggForgeUI::show(param);
    if (!param.isObject() || !param["cb"].isFunction() || !param["req"].isObject()) {
        _cb = rt::Value();
        _data = rt::Value(nullptr);
        StageClickUtl::remove(selfAs<EggForgeView>());
        return;
    }
    _cb = param["cb"];
    _data = param;
    flush();
}

void EggForgeView::flush() {
    if (!_data.isObject()) return;
    const rt::Value req = _data["req"];
    const rt::Value data = _data["data"];
    flushEgglb(*lb1, req["e0"], data["e0"]);
    flushEgglb(*lb2, req["c1"], data["c1"]);
    flushEgglb(*lb3, req["c2"], data["c2"]);
    const ItemObject* item = CItem::getItemById(req["it"].toInt32());
    const rt::Value& itc = req["itc"];
    // An unknown item id leaves the name empty, but the count is still shown.
    lb4->setText((item ? CItem::getName(item) : std::string()) + " x" + rt::numberToString(itc.toNumber()));
}

void EggForgeView::flushEgglb(Label& label, const rt::Value& req, const rt::Value& chosen) {
    // A chosen blueprint takes precedence over the requirement. Otherwise the level appears only
    // when it is above 0: a kind with lv 5 ends in "图纸 Lv.5", one with lv 0 in plain "图纸".
    if (auto egg = chosen.native<VPetEgg>()) {
        label.setText(CColor::colorText(rt::escapeMarkup(egg->nickname), "#00dd00"));
        return;
    }
    const std::string name = CPetEgg::getConfig(req["mid"].toInt32()).n.value_or("");
    const rt::Value& lv = req["lv"];
    const std::string tail = lv.isNumber() && lv.toNumber() > 0 ? "图纸 Lv." + rt::numberToString(lv.toNumber()) : "图纸";
    label.setText(CColor::colorText(name + tail, "#ffffff"));
}

void EggForgeView::onClick(rt::Event& e) {
    if (!_cb.isFunction()) return;
    const char* key = nullptr;
    // The tap may land on a part inside a button, so the walk climbs from the target and stops at
    // the first button met. A tap elsewhere climbs up to the panel, leaves the key null and calls
    // nothing.
    for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o && o != this && !key; o = o->parent()) {
        if (o == btn1.get()) key = "e0";
        else if (o == btn2.get()) key = "c1";
        else if (o == btn3.get()) key = "c2";
        else if (o == btn_sure.get()) key = "ok";
    }
    if (key) _cb.call({rt::Value(key)});
}

}  // namespace tw
