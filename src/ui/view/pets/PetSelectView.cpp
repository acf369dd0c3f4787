/*
 * Shows a list of candidate pets and hands the player's choice to the callback the opener
 * supplied. show() reads the request (list, callback, wanted number, title, message) and resets
 * the picks; onChange() adds the tapped pet to the picks and shows its card; onClick() answers or
 * just closes. The picks drive the counter in the title and the marks that listRender() draws, so
 * a change to them needs flushTitle() and a list refresh after it.
 */
#include "ui/view/pets/PetSelectView.h"

#include <algorithm>

#include "kit/core/components/Box.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CPet.h"
#include "mod/log/Pop.h"
#include "mod/role/Pet.h"
#include "rt/core/Number.h"
#include "ui/view/pets/PetTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::PET_SELECT, PetSelectView)

PetSelectView::PetSelectView() {}

void PetSelectView::initialize() {
    PetSelectUI::initialize();
    // Centred in a width of 640: a panel 500 wide stands at x 70.
    setX((640 - width()) / 2);
    setY(PANEL_Y);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetSelectView::listRender)));
    // The node takes these off while the picker is hidden.
    on(btnClose2, "select", &PetSelectView::onClick);
    on(btn_sure, "select", &PetSelectView::onClick);
    on(bag_list, "select", &PetSelectView::onChange);
}

void PetSelectView::close() { StageClickUtl::remove(selfAs<PetSelectView>()); }

void PetSelectView::show(const rt::Value& param) {
    PetSelectUI::show(param);
    const rt::Value& arr = param["arr"];
    if (!param.isObject() || !param.has("cb") || !param.has("arr")) {
        close();
        return;
    }
    if (!arr.isArray() || arr.length() == 0) {
        const rt::Value& msg = param["msg"];
        Pop::pop(msg.isString() ? msg.asString() : std::string(TEXT_EMPTY));
        close();
        return;
    }
    _selected_arr.clear();
    const int32_t cnt = param["cnt"].toInt32();
    // Zero is taken as one. One is the single mode, where the answer is a bare pet and the title
    // has no counter.
    _count = cnt == 0 ? 1 : cnt;
    _cb = param["cb"];
    if (_count < 2) {
        _t.reset();
        title->setText(TEXT_TITLE);
    } else {
        const rt::Value& t = param["title"];
        _t = t.isString() ? t.asString() : std::string(TEXT_TITLE);
    }
    flushTitle();
    bag_list->setArray(arr);
    bag_list->setSelectedIndex(-1);
}

void PetSelectView::hide() {
    PetSelectUI::hide();
    // Flushing null makes the card forget its pet, so the next tap fills it anew even for the same
    // pet. The card itself is kept for reuse.
    if (_pet_tip) {
        _pet_tip->flush(nullptr);
        StageClickUtl::remove(_pet_tip);
    }
}

std::shared_ptr<Pet> PetSelectView::selected_pet() const { return bag_list->selectedItem().native<Pet>(); }

void PetSelectView::flushTitle() {
    if (!_t) return;
    title->setText(*_t + "( " + rt::numberToString(static_cast<double>(_selected_arr.size())) + "/" +
                   rt::numberToString(_count) + " )");
}

void PetSelectView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    auto pet = bag_list->getItem(index).native<Pet>();
    if (!pet) return;
    if (auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp")))
        eqp->setText(pet->nickname_html + " <font color=\"#ff0000\"> " + CPet::getStateName(pet->out) + "</font>");
    if (auto icon = std::dynamic_pointer_cast<Image>(cell->getChildByName("icon"))) {
        // Cells are drawn again on a refresh, so the flag also makes sure the shift happens once
        // per icon: a box at x 10, 80 wide, moves to x 50 and stays there.
        if (!icon->is_foot_point()) {
            // Laid out as a box; a creature stands on the box's bottom middle.
            icon->set_is_foot_point(true);
            icon->setX(icon->x() + icon->width() * 0.5);
            icon->setY(icon->y() + icon->height() * 0.9);
        }
        icon->setXurl(CIcon::genIcon(*pet));
    }
    if (auto mark = cell->getChildByName("select_img"))
        mark->setVisible(std::find(_selected_arr.begin(), _selected_arr.end(), pet) != _selected_arr.end());
}

void PetSelectView::onChange(rt::Event&) {
    if (!_pet_tip) {
        _pet_tip = Component::create<PetTipView>(true);
        _pet_tip->setAlpha(0.93);
        _pet_tip->setY(100);
    }
    auto pet = selected_pet();
    if (!pet) return;
    _pet_tip->flush(pet);
    StageClickUtl::add(_pet_tip);
    // A second tap on a picked pet shows its card but does not unpick it.
    if (std::find(_selected_arr.begin(), _selected_arr.end(), pet) != _selected_arr.end()) return;
    _selected_arr.push_back(pet);
    // One pick too many drops the oldest: with two wanted and A, B picked, a tap on C leaves B, C.
    if (static_cast<int32_t>(_selected_arr.size()) > _count) _selected_arr.erase(_selected_arr.begin());
    flushTitle();
    bag_list->refresh();
}

void PetSelectView::onClick(rt::Event& e) {
    if (e.currentTarget() == btn_sure.get()) {
        auto pet = selected_pet();
        if (pet && _cb.isFunction()) {
            if (static_cast<int32_t>(_selected_arr.size()) < _count) {
                Pop::pop("需要选择" + rt::numberToString(_count) + "只宠物");
                return;
            }
            // The callback is copied to a local and the member cleared first, so a further press
            // on the button finds no function and cannot answer twice.
            rt::Value cb = _cb;
            _cb = rt::Value();
            rt::Value choice;
            if (_count == 1) {
                choice = rt::Value(pet);
            } else {
                rt::ValueArray list;
                for (const auto& p : _selected_arr) list.push_back(rt::Value(p));
                choice = rt::Value::array(std::move(list));
            }
            // Closed before the answer: the callback may open this picker again.
            close();
            cb.call({choice});
            return;
        }
    }
    close();
}

}  // namespace tw
