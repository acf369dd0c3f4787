/*
 * Turns a ten-entry parameter array into preview texts, and forges the piece when the button is
 * pressed. `show` also stores the piece, `_ftype` and `_fgrade`, which `onClick` hands to
 * `EquipForge` before closing the pop-up.
 */
#include "ui/view/bag/EqpForgeView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/items/Equip.h"
#include "mod/items/EquipForge.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/CAttrHelp.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::EQP_FORGE, EqpForgeView)

namespace {

// Falls back in two steps: an id without a key gives an empty text, and a key without a display
// name is shown as the key itself.
std::string eqpForgeAttrName(const rt::Value& id) {
    auto key = CAttrHelp::trans_attr_from_int(id.toInt32());
    if (!key) return "";
    return CEquip::ATT_NAME(*key).value_or(*key);
}

std::string eqpForgeItemName(const rt::Value& id) {
    const ItemObject* item = id.isNullish() ? nullptr : CItem::getItemById(id.toInt32());
    return item ? CItem::getName(item) : std::string();
}

}  // namespace

EqpForgeView::EqpForgeView() { setY(160); }

void EqpForgeView::initialize() {
    EqpForgeUI::initialize();
    on(btn_sure, "select", &EqpForgeView::onClick);
}

void EqpForgeView::close() { StageClickUtl::remove(selfAs<EqpForgeView>()); }

void EqpForgeView::show(const rt::Value& param) {
    // Entries 0 to 9 are read below, so a shorter array or one without a piece closes the pop-up
    // before anything is filled in.
    if (!param.isArray() || param.length() < 10 || param[0].isNullish()) {
        close();
        return;
    }
    EqpForgeUI::show(param);
    _data = param[0].native<Equip>();
    lbn->setText(param[1].toString());
    std::string attr;
    // A falsy entry 2 means that the main attribute stays; otherwise entries 2 and 3 are the old
    // and new attribute ids.
    if (param[2].toBoolean())
        attr = "主属性变化: " + eqpForgeAttrName(param[2]) + ", " + eqpForgeAttrName(param[3]) + "\n";
    else
        attr = "主属性不变";
    if (param[8].toBoolean()) attr += "合成后根据颜色,副属性每条+" + rt::numberToString(param[8]["v"].toNumber()) + "%";
    lbattr->setText(attr);
    _ftype = param[6].toInt32();
    _fgrade = param[7].toInt32();
    std::string mat = "需要: " + (_data ? _data->nickname : std::string()) + " + " + eqpForgeItemName(param[4]);
    // The second material is optional: a falsy entry 5 leaves it out of the text.
    if (param[5].toBoolean()) mat += " + " + eqpForgeItemName(param[5]);
    lbmat->setText(mat);
    // Escaped so that characters in the drop text are not read as markup.
    lbdrop->setText(rt::escapeMarkup(CEquipForge::getDropFromStr(param[9].toInt32()).value_or("")));
}

void EqpForgeView::onClick(rt::Event& e) {
    if (!_data || e.currentTarget() != btn_sure.get()) return;
    // A local owner keeps the piece alive through the call, even if `_data` is replaced meanwhile.
    std::shared_ptr<Equip> piece = _data;
    EquipForge::getInst().forgeSuit(piece, _ftype, _fgrade);
    close();
}

}  // namespace tw
