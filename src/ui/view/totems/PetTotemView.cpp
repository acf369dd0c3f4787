/*
 * Shows the totem grid in two modes, species totems and stone totems, chosen by the selected index
 * of totemGroup. flushGrid() picks the ids and the renderer for the mode; the renderer draws each
 * cell, puts the id into the button's tag and attaches the click handler that fits. The click
 * handlers read the id back from the tag and open a detail pop-up or show a tip. Since cells may
 * be drawn more than once, the renderers first undo what an earlier draw left behind.
 */
#include "ui/view/totems/PetTotemView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/utils/ObjectUtils.h"
#include "mod/conf/CEggTotem.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CPetEgg.h"
#include "mod/conf/CPetTotem.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/PetEggTotem.h"
#include "mod/pet/PetTotem.h"
#include "rt/core/Number.h"
#include "ui/view/totems/PetTotemDetailView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PETTOTEM, PetTotemView)

namespace {

// The cell's picture stands on its box's bottom middle once shown.
void petTotemFootPoint(Image& img) {
    // The flag lets the shift happen once for each picture; without it every new draw would push
    // the picture further. At scale 1, one of 100 by 100 moves 50 right and 95 down.
    if (img.is_foot_point()) return;
    img.set_is_foot_point(true);
    img.setX(img.x() + img.width() * img.scaleX() * 0.5);
    img.setY(img.y() + img.height() * img.scaleY() * 0.95);
}

std::shared_ptr<Button> petTotemCellButton(const std::shared_ptr<Box>& cell) {
    return std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
}

std::shared_ptr<Image> petTotemCellImage(const std::shared_ptr<Box>& cell) {
    return std::dynamic_pointer_cast<Image>(cell->getChildByName("img"));
}

// Null when the event comes from something other than a button; the click handlers test for that.
Button* petTotemTarget(rt::Event& e) { return dynamic_cast<Button*>(e.currentTarget()); }

}  // namespace

void PetTotemView::initialize() {
    PetTotemUI::initialize();
    // The mode switch offers the stone totems beside the species totems.
    totemGroup->setVisible(true);
    on(totemGroup, "select", &PetTotemView::onChangeIndex);
    // Ties the grid to the getInst entry of PetTotem's statics, so that a change there draws it
    // again.
    bindSetter(&PetTotemView::onListChange, &PetTotem::statics(), "getInst");
}

void PetTotemView::show(const rt::Value& param) {
    PetTotemUI::show(param);
    // The number 2 opens the stone totems; any other parameter, or none, opens the species totems.
    // The group counts from 0, so the stone mode is index 1 there.
    const bool egg = param.isNumber() && param.toInt32() == 2;
    title->setText(egg ? TITLE_EGG : TITLE_PET);
    totemGroup->setSelectedIndex(egg ? 1 : 0);
    // Called outright, so the grid is filled even if the index was already set and no select event
    // follows.
    flushGrid();
}

void PetTotemView::onListChange(const rt::Value&) { flushGrid(); }

void PetTotemView::onChangeIndex(rt::Event&) {
    title->setText(totemGroup->selectedIndex() == 1 ? TITLE_EGG : TITLE_PET);
    flushGrid();
}

void PetTotemView::flushGrid() {
    rt::Value arr = rt::Value::array();
    if (totemGroup->selectedIndex() == 1) {
        // The renderer is set before the new array: ids of species and stones are plain numbers
        // alike, and the other mode's renderer would look them up in the wrong table.
        list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetTotemView::listEggRender)));
        if (const auto& totem = PetEggCtl::getInst().egg_totem)
            for (int32_t id : totem->data_view_list) arr.push(rt::Value(id));
    } else {
        list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetTotemView::listPetRender)));
        // Takes the whole source list, so species not yet open appear too; listPetRender tells
        // them apart.
        for (int32_t id : CPetTotem::data_src_list) arr.push(rt::Value(id));
    }
    list->setArray(arr);
}

void PetTotemView::listPetRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= list->length()) return;
    const int32_t mid = list->getItem(index).toInt32();
    auto btn = petTotemCellButton(cell);
    auto img = petTotemCellImage(cell);
    if (!btn || !img) return;
    petTotemFootPoint(*img);
    img->setXurl(CIcon::genIcon(mid));
    btn->setTag(rt::Value(mid));
    // All three handlers are taken off first, because the cell may have been drawn before in the
    // other mode or as a closed species. A handler left on would run beside the new one at the
    // next tap.
    off(btn, "select", &PetTotemView::onClickEgg);
    off(btn, "select", &PetTotemView::onClickPet);
    off(btn, "select", &PetTotemView::onClickWaitPet);
    // Clears the grey of an earlier draw; a closed species gets it again below.
    ObjectUtils::alphaGray(img.get(), false);
    PetTotem* totem = PetTotem::getInst();
    // A species is open when the totem object lists it for view. Without that object all are
    // closed, so the else branch below can use totem without a test.
    const bool open =
        totem && std::find(totem->data_view_list.begin(), totem->data_view_list.end(), mid) != totem->data_view_list.end();
    if (!open) {
        on(btn, "select", &PetTotemView::onClickWaitPet);
        ObjectUtils::alphaGray(img.get(), true);
        btn->setLabel("?");
    } else {
        on(btn, "select", &PetTotemView::onClickPet);
        btn->setLabel("Lv." + rt::numberToString(totem->getTotemLvl(mid)));
    }
}

void PetTotemView::listEggRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= list->length()) return;
    const int32_t id = list->getItem(index).toInt32();
    auto btn = petTotemCellButton(cell);
    auto img = petTotemCellImage(cell);
    const CEggTotem::Totem* row = CEggTotem::getTotem(id);
    // An empty blueprint list has to stop here, since front() below needs at least one element.
    if (!btn || !img || !row || row->egg.empty()) return;
    ObjectUtils::alphaGray(img.get(), false);
    petTotemFootPoint(*img);
    // The first blueprint of the row lends the stone totem its picture.
    const auto& egg = CPetEgg::getConfig(row->egg.front());
    img->setXurl(CIcon::genIcon(egg.m.value_or(0)));
    const auto& totem = PetEggCtl::getInst().egg_totem;
    btn->setLabel("Lv." + rt::numberToString(totem ? totem->getTotemLvl(id) : 0));
    btn->setTag(rt::Value(id));
    off(btn, "select", &PetTotemView::onClickEgg);
    off(btn, "select", &PetTotemView::onClickPet);
    off(btn, "select", &PetTotemView::onClickWaitPet);
    on(btn, "select", &PetTotemView::onClickEgg);
}

void PetTotemView::onClickPet(rt::Event& e) {
    Button* b = petTotemTarget(e);
    if (!b || b->tag().isNullish()) return;
    // Made at the first tap and kept for later ones; the id in the tag decides what the pop-up
    // shows.
    if (!_detail_view) _detail_view = Component::create<PetTotemDetailView>();
    StageClickUtl::add(_detail_view, b->tag());
}

void PetTotemView::onClickEgg(rt::Event& e) {
    Button* b = petTotemTarget(e);
    if (!b || b->tag().isNullish()) return;
    if (!_detail_egg_view) _detail_egg_view = Component::create<EggTotemDetailView>();
    StageClickUtl::add(_detail_egg_view, b->tag());
}

void PetTotemView::onClickWaitPet(rt::Event& e) {
    Button* b = petTotemTarget(e);
    if (!b || b->tag().isNullish()) return;
    // A closed species opens no pop-up; its tip is shown instead.
    Pop::pop(CPetTotem::tips(b->tag().toInt32()).value_or(""));
}

}  // namespace tw
