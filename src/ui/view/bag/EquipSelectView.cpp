/*
 * Collects picks from a list and hands them to a callback. show checks the parameter, clears the
 * earlier picks and attaches the listeners that hide takes off again. Each selection goes through
 * onChange, which shows the tip and records the piece, and onClick either delivers the picks or
 * just closes. The picks are kept in _selected_arr, apart from the list's own selection, which is
 * a single row.
 */
#include "ui/view/bag/EquipSelectView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Equip.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::EQP_SELECT, EquipSelectView)

EquipSelectView::EquipSelectView() {
    setX(1);
    setY(100);
}

void EquipSelectView::initialize() {
    EquipSelectUI::initialize();
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &EquipSelectView::listRender)));
}

void EquipSelectView::close() { StageClickUtl::remove(selfAs<EquipSelectView>()); }

void EquipSelectView::show(const rt::Value& param) {
    EquipSelectUI::show(param);
    if (!param.isObject() || !param["cb"].isFunction() || !param["arr"].isArray()) {
        close();
        return;
    }
    if (param["arr"].length() == 0) {
        Pop::pop("可选列表为空");
        close();
        return;
    }
    _selected_arr.clear();
    int32_t cnt = param["cnt"].toInt32();
    // A missing cnt converts to 0 and so also means one piece.
    _count = cnt == 0 ? 1 : cnt;
    _cb = param["cb"];
    bag_list->setArray(param["arr"]);
    bag_list->setSelectedIndex(-1);
    // Attached after the list is filled and unselected, so a select event from that reset does not
    // reach onChange.
    on(btnClose2, "select", &EquipSelectView::onClick);
    on(btn_sure, "select", &EquipSelectView::onClick);
    on(bag_list, "select", &EquipSelectView::onChange);
}

void EquipSelectView::hide() {
    off(btnClose2, "select", &EquipSelectView::onClick);
    off(btn_sure, "select", &EquipSelectView::onClick);
    off(bag_list, "select", &EquipSelectView::onChange);
    EquipSelectUI::hide();
}

void EquipSelectView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    auto piece = bag_list->getItem(index).native<Equip>();
    if (!piece) return;
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) l->setText(piece->full_name());
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("skill")))
        l->setText(CSkill::getHtmlLabel(piece->skill()));
}

std::shared_ptr<Equip> EquipSelectView::selected_eqp() const { return bag_list->selectedItem().native<Equip>(); }

void EquipSelectView::onChange(rt::Event&) {
    // The tip is made at the first selection and then reused. It is centred on a width of 640: a
    // tip 400 wide gets x = 120.
    if (!_tip) {
        _tip = Component::create<EqpTipView>();
        _tip->setY(100);
        _tip->setX((640 - _tip->width()) / 2);
    }
    auto piece = selected_eqp();
    if (!piece) return;
    _tip->flush(piece, false);
    StageClickUtl::add(_tip);
    // Selecting a picked piece again shows its tip but neither adds it twice nor takes it out.
    if (std::find(_selected_arr.begin(), _selected_arr.end(), piece) != _selected_arr.end()) return;
    _selected_arr.push_back(piece);
    // With _count 2 and picks A, B, then C, the size is 3, so A is erased and B, C remain.
    if (static_cast<int32_t>(_selected_arr.size()) > _count) _selected_arr.erase(_selected_arr.begin());
    bag_list->refresh();
}

void EquipSelectView::onClick(rt::Event& e) {
    // Without a selected row the confirm button only closes the picker. With too few picks it
    // stays open, so the player can go on choosing.
    if (e.currentTarget() == btn_sure.get() && selected_eqp() && _cb.isFunction()) {
        if (static_cast<int32_t>(_selected_arr.size()) < _count) {
            Pop::pop("需要选择" + rt::numberToString(_count) + "件物品");
            return;
        }
        rt::Value chosen = rt::Value::array();
        for (const auto& p : _selected_arr) chosen.push(rt::Value(p));
        // _cb is emptied before the call, so a second press cannot deliver again. Closing first
        // also means that a callback which opens this picker anew does not have its new state
        // closed or cleared afterwards.
        rt::Value cb = _cb;
        _cb = rt::Value(nullptr);
        close();
        cb.call({chosen});
        return;
    }
    close();
}

}  // namespace tw
