/*
 * Lets the player pick one or several entries from a given list and answers through a callback.
 * show stores the request, onChange collects the tapped entries in _selected_arr, and onClick
 * checks their number and calls back. A single choice is read from the list's selection, a
 * multiple one from _selected_arr. The card of the tapped entry is a pop-up of its own, which hide
 * takes down together with the picker.
 */
#include "ui/view/pets/PetEggSelectView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CIcon.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "rt/core/Number.h"
#include "ui/view/pets/PetEggTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::EGG_SELECT, PetEggSelectView)

PetEggSelectView::PetEggSelectView() {}

void PetEggSelectView::initialize() {
    PetSelectUI::initialize();
    setX((640 - width()) / 2);
    setY(PANEL_Y);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetEggSelectView::listRender)));
    // The node takes these off while the picker is hidden.
    on(btnClose2, "select", &PetEggSelectView::onClick);
    on(btn_sure, "select", &PetEggSelectView::onClick);
    on(bag_list, "select", &PetEggSelectView::onChange);
}

void PetEggSelectView::close() { StageClickUtl::remove(selfAs<PetEggSelectView>()); }

void PetEggSelectView::show(const rt::Value& param) {
    PetSelectUI::show(param);
    if (!param.isObject() || !param.has("cb") || !param.has("arr")) {
        close();
        return;
    }
    const rt::Value& arr = param["arr"];
    if (!arr.isArray() || arr.length() == 0) {
        Pop::pop(TEXT_EMPTY);
        close();
        return;
    }
    // Emptied before the list is filled, because listRender marks the entries it finds here.
    _selected_arr.clear();
    const int32_t cnt = param["cnt"].toInt32();
    // A count of zero or less means one.
    _count = cnt <= 0 ? 1 : cnt;
    _cb = param["cb"];
    _keep_open = param["kop"].toBoolean();
    // A copy: entries consumed while the picker stays open leave only this list.
    bag_list->setArray(arr.deepCopy());
    // Drops the selection of an earlier showing, so confirming needs a new tap.
    bag_list->setSelectedIndex(-1);
}

void PetEggSelectView::hide() {
    PetSelectUI::hide();
    if (_pet_tip) StageClickUtl::remove(_pet_tip);
}

std::shared_ptr<VPetEgg> PetEggSelectView::selected_egg() const { return bag_list->selectedItem().native<VPetEgg>(); }

void PetEggSelectView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    auto egg = bag_list->getItem(index).native<VPetEgg>();
    if (!egg) return;
    if (auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) eqp->setText(egg->list_name());
    if (auto icon = std::dynamic_pointer_cast<Image>(cell->getChildByName("icon"))) {
        // Cells are rendered again and again, and each shift would add to the last, so the flag
        // lets it happen once. An icon 80 wide at x 10 moves to x 50.
        if (!icon->is_foot_point()) {
            // Laid out as a box; the picture stands on the box's bottom middle.
            icon->set_is_foot_point(true);
            icon->setX(icon->x() + icon->width() * 0.5);
            icon->setY(icon->y() + icon->height() * 0.9);
        }
        icon->setXurl(CIcon::genIcon(egg->show_mid()));
    }
    if (auto mark = cell->getChildByName("select_img"))
        mark->setVisible(std::find(_selected_arr.begin(), _selected_arr.end(), egg) != _selected_arr.end());
}

void PetEggSelectView::onChange(rt::Event&) {
    if (!_pet_tip) {
        _pet_tip = Component::create<PetEggTipView>(true);
        _pet_tip->setY(100);
    }
    auto egg = selected_egg();
    _pet_tip->flush(egg);
    StageClickUtl::add(_pet_tip, rt::Value(1));
    // Tapping an entry already picked shows its card again but does not unpick it.
    if (!egg || std::find(_selected_arr.begin(), _selected_arr.end(), egg) != _selected_arr.end()) return;
    _selected_arr.push_back(egg);
    // Beyond the limit the oldest pick drops out: with a count of 2, tapping A, B and C leaves B
    // and C.
    if (static_cast<int32_t>(_selected_arr.size()) > _count) _selected_arr.erase(_selected_arr.begin());
    bag_list->refresh();
}

void PetEggSelectView::onClick(rt::Event& e) {
    // Any button but the confirm one cancels: the callback is dropped without being called.
    if (e.currentTarget() != btn_sure.get()) {
        _cb = rt::Value();
        close();
        return;
    }
    auto egg = selected_egg();
    // The list must have a current selection even for a multiple choice; without one the press is
    // ignored.
    if (!egg || !_cb.isFunction()) return;
    if (static_cast<int32_t>(_selected_arr.size()) < _count) {
        Pop::pop("需要选择" + rt::numberToString(_count) + "个");
        return;
    }
    rt::Value choice;
    if (_count == 1) {
        choice = rt::Value(egg);
    } else {
        rt::ValueArray list;
        for (const auto& p : _selected_arr) list.push_back(rt::Value(p));
        choice = rt::Value::array(std::move(list));
    }
    // Called through a local copy, because the field is cleared first. If the callback opens this
    // picker again, show stores a new callback, which clearing the field afterwards would wipe
    // out.
    rt::Value cb = _cb;
    if (!_keep_open) {
        _cb = rt::Value();
        // Closed before the answer: the callback may open this picker again.
        close();
        cb.call({choice});
        return;
    }
    cb.call({choice});
    bag_list->setSelectedIndex(-1);
    // What the callback consumed (its save row gone) leaves the list.
    for (const auto& p : _selected_arr) {
        // An id of 1 or more means the entry still has its save row and stays in the list.
        if (p->id() >= 1) continue;
        // Read anew for each pick, since a deletion shifts the entries behind it. The scan stops
        // right after deleting, so no outdated position is used.
        const rt::Value arr = bag_list->array();
        for (size_t i = 0; i < arr.length(); ++i)
            if (arr[i].native<VPetEgg>() == p) {
                bag_list->deleteItem(static_cast<int>(i));
                break;
            }
    }
    bag_list->refresh();
}

}  // namespace tw
