/*
 * Draws the blessing list from the forge singleton and turns a pick into the forge's next step.
 * The forge holds the entries and does the refresh; the screen itself keeps just the pet it was
 * opened with. show() stores that pet and fills the list, a refresh fills it again from the
 * forge's callback, and a pick is checked against the pet's skills before both go back to the
 * forge.
 */
#include "ui/view/totems/MapTotem03NPCView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Pop.h"
#include "mod/mapTotem/MapTotem03Forge.h"
#include "mod/role/Pet.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_POI_TOTEM03_NPCSHOP, MapTotem03NPCView)

void MapTotem03NPCView::initialize() {
    LandStoneNpcShopUI::initialize();
    on(btnFlush, "select", &MapTotem03NPCView::onClick);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &MapTotem03NPCView::listRender)));
    on(bag_list, "select", &MapTotem03NPCView::onChange);
}

void MapTotem03NPCView::show(const rt::Value& param) {
    LandStoneNpcShopUI::show(param);
    bag_list->setSelectedIndex(-1);
    // Null when the screen was opened without a pet; onChange then skips the skill check and
    // passes the null on.
    _main_pet = param.native<Pet>();
    flushList();
}

void MapTotem03NPCView::flushList() {
    auto forge = MapTotem03Forge::inst();
    rt::ValueArray rows;
    for (const auto& b : forge->getNpcList()) rows.push_back(rt::Value(b));
    bag_list->setArray(rt::Value::array(std::move(rows)));
    lblv->setText("Lv." + rt::numberToString(forge->getNpcShopLv()));
}

void MapTotem03NPCView::onClick(rt::Event& e) {
    if (e.currentTarget() != btnFlush.get()) return;
    std::weak_ptr<MapTotem03NPCView> self = selfAs<MapTotem03NPCView>();
    // The callback holds the screen weakly, so an answer that comes after the screen is gone does
    // nothing.
    MapTotem03Forge::inst()->refreshBlessList([self] {
        if (auto v = self.lock()) v->flushList();
    });
}

void MapTotem03NPCView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= bag_list->length()) return;
    auto entry = bag_list->getItem(index).native<MapTotem03Forge::Bless>();
    auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    if (!lb1 || !lb2) return;
    if (entry && entry->v && entry->sid) {
        lb1->setText("额外祝福 +" + rt::numberToString(entry->v) + " (max" + rt::numberToString(entry->max) + ")");
        lb2->setText(CSkill::getName(entry->sid));
    } else {
        // Written even for an entry without bonus or skill, so a cell drawn before for another row
        // keeps no old text.
        lb1->setText("");
        lb2->setText("");
    }
}

void MapTotem03NPCView::onChange(rt::Event&) {
    // Read before the reset below, which leaves no selected item to read.
    auto sel = bag_list->selectedItem().native<MapTotem03Forge::Bless>();
    // Cleared so that picking the same entry again is a new selection.
    bag_list->setSelectedIndex(-1);
    if (!sel || !sel->sid) return;
    if (_main_pet) {
        bool has = false;
        // Having the skill id is enough; its level is not looked at.
        for (const auto& [id, lv] : _main_pet->skills)
            if (id == sel->sid) has = true;
        if (!has) {
            Pop::pop(rt::escapeMarkup(_main_pet->nickname) + "缺少:" + CSkill::getName(sel->sid));
            return;
        }
    }
    MapTotem03Forge::inst()->selectForgeSkill(sel, _main_pet);
}

}  // namespace tw
