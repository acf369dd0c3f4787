/*
 * Moves the player's options between PlayerSet and the widgets and guards the gift-code entry.
 * show() first settles what depends on the save, then fills the widgets, then locks options the
 * player has not reached. From then on the widgets hold the working state: a change reaches
 * PlayerSet when hide() or the exit event runs applyOptions(), which also brings the slot's cached
 * name up to date. Presses on the tabs, the code button and the forge option share onClick(),
 * which tells them apart by the event's current target.
 */
#include "ui/view/frame/SettingView.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbSysSolid.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/core/OpenPage.h"
#include "mod/core/SolidGlobal.h"
#include "mod/log/Pop.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Str.h"
#include "rt/platform/NativeApplication.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SETTING, SettingView)

namespace {

// Joins the names into the comma-separated form passed to setLabels: "a", "b" gives "a,b".
template <size_t N>
std::string settingViewNames(const std::array<std::string_view, N>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ",";
        out += n;
    }
    return out;
}

}  // namespace

void SettingView::initialize() {
    SettingUI::initialize();
    ver->setText("版本: " + PlayerSet::VERSTRING);
    sell_pet->setLabels(settingViewNames(CColor::NAME));
    sell_egg->setLabels(settingViewNames(CColor::NAME));
    on(eqp_forge, rt::Event::SELECT, &SettingView::onClick);
    on(usecode, rt::Event::SELECT, &SettingView::onClick);
    on(qq, "click", &SettingView::onClickLabel);
    // The three tab buttons share one handler with the code button and the forge option, so a new
    // button also needs a branch in onClick().
    for (const auto& b : {beqp, bpet, bother}) on(b, "click", &SettingView::onClick);
    // Ahead of the shell's own listener, which writes the settings store
    // for the last time: an end while the screen is shown keeps what it
    // shows, as leaving it does.
    on(rt::NativeApplication::nativeApplication(), rt::Event::EXITING, &SettingView::onExiting, false,
       EXIT_PRIORITY);
    // Leaves the equipment group as the open tab until a tab button is pressed.
    gpet->setVisible(false);
    gother->setVisible(false);
}

void SettingView::decideForSave() {
    // The flag is kept per save, so a rebirth during play does not change the quality list or the
    // entry lock until another save is loaded.
    if (_decided) return;
    _decided = true;
    const int32_t age = Global::playerAge();
    // Age 100 still gets NAME and 101 gets NAME7. The stored choice is an index, so its meaning
    // depends on the list picked here.
    if (age <= 100)
        sell_eqp1->setLabels(settingViewNames(CColor::NAME));
    else
        sell_eqp1->setLabels(settingViewNames(CColor::NAME7));
    // Both conditions are needed to lock: with gifts enabled, or from age 1 on, the entry is open.
    const bool locked = !PlayerSet::ENABLE_GIFT && age == 0;
    giftcode->setEditable(!locked);
    usecode->setVisible(!locked);
}

// The counterpart of writeOptions(). An option added to one must be added to the other, or leaving
// the screen stores a widget value that was never loaded.
void SettingView::readOptions() {
    auto_hp->setSelectedIndex(PlayerSet::AUTO_HP_IDX);
    sell_eqp1->setSelectedIndex(PlayerSet::AUTO_SELL_EQP1);
    sell_eqp2->setSelectedIndex(PlayerSet::AUTO_SELL_EQP2);
    sell_eqp3->setSelected(PlayerSet::AUTO_NOTSELL_EQP_SKILL);
    sell_eqp4->setSelected(PlayerSet::AUTO_NOTSELL_EQP_SKILL2);
    sell_eqp5->setSelected(PlayerSet::AUTO_NOTSELL_EQP_SKILL3);
    sell_eqp6->setSelected(PlayerSet::AUTO_NOTSELL_EQP_SKILL4);
    eqp_forge->setSelected(PlayerSet::EQP_FORGE_ITEM);
    selleqp->setSelected(PlayerSet::SELL_EQP_2);
    sell_pet->setSelectedIndex(PlayerSet::AUTO_SELL_PET);
    sell_egg->setSelectedIndex(PlayerSet::AUTO_SELL_EGG);
    rename4->setSelected(PlayerSet::AUTO_RENAME_PET4);
    rename5->setSelected(PlayerSet::AUTO_RENAME_PET5);
    sellpet->setSelected(PlayerSet::SELL_PET_2);
    petegg->setSelected(PlayerSet::SHOW_PET_EGG);
    sell_pet_x4->setSelected(PlayerSet::SELL_X4_PET());
    sortPet->setSelected(PlayerSet::AUTO_SORT_PET);
    pop_gold->setSelected(PlayerSet::POP_GOLD);
    show_offline_log->setSelected(PlayerSet::HIDE_OFFLINE_LOG);
    offX->setSelectedIndex(PlayerSet::OFF_SCALE.ref().v());
}

void SettingView::show(const rt::Value& param) {
    // The quality list has to be in place before readOptions() selects an index in it.
    decideForSave();
    readOptions();
    const int32_t age = Global::playerAge();
    sell_pet_x4->setVisible(age >= 80);
    sell_eqp5->setVisible(age >= 200);
    // The x4 and eqp5 options are hidden as well as locked below their age; eqp6 and eqp4 stay
    // visible with the condition as their label.
    checkModAge(*sell_pet_x4, 80, age, LOCK_X4);
    checkModAge(*sell_eqp6, 25, age, LOCK_EQP6);
    checkModAge(*sell_eqp5, 200, age, LOCK_EQP5);
    // This lock goes by the tower_neck level, not by age; without solid_global the level counts as
    // 0 and the option stays locked.
    checkModAge(*sell_eqp4, 1, Global::solid_global ? Global::solid_global->tower_neck_lvl() : 0, LOCK_EQP4);
    if (!PlayerSet::ENABLE_GIFT || PlayerSet::DEBUG) {
        // The player's id on the game server; nothing before it gave one.
        rt::Value nid = GameDb::sys.ref() ? GameDb::sys->getTempExtVal(CDbExt::SYS_NID) : rt::Value();
        giftcode->setText(nid.isNullish() ? std::string() : nid.toString());
    }
    // Tested on each showing while the entry is closed, so a pet renamed or mounted later still
    // opens it. Once open, it stays so until decideForSave() runs for another save.
    if (!giftcode->editable()) {
        // The access name is a setting; an empty one opens nothing.
        const std::string access = GameSettings::get("gift_unlock_name");
        const auto& player = Global::player.ref();
        if (!access.empty() && player && player->ride_pet && player->ride_pet->nickname == access) {
            giftcode->setEditable(true);
            usecode->setVisible(true);
        }
    }
    // A closed entry only shows the server id: before the server gave one
    // it would be an empty box that takes no typing, so it and its panel
    // stay away.
    const bool entry = giftcode->editable() || !giftcode->text().empty();
    // Worked out last, because both the id text and the unlock above can change the answer.
    giftcode->setVisible(entry);
    if (auto panel = getChildByName(GIFT_PANEL)) panel->setVisible(entry);
    SettingUI::show(param);
}

// Takes the widgets as they are, so readOptions() must have filled them before; otherwise their
// initial values would replace the stored options.
void SettingView::writeOptions() {
    PlayerSet::AUTO_HP_VALUE_(rt::Value(auto_hp->selectedIndex()));
    PlayerSet::AUTO_SELL_EQP1 = sell_eqp1->selectedIndex();
    PlayerSet::AUTO_SELL_EQP2 = sell_eqp2->selectedIndex();
    PlayerSet::AUTO_NOTSELL_EQP_SKILL = sell_eqp3->selected();
    PlayerSet::AUTO_NOTSELL_EQP_SKILL2 = sell_eqp4->selected();
    PlayerSet::AUTO_NOTSELL_EQP_SKILL3 = sell_eqp5->selected();
    PlayerSet::AUTO_NOTSELL_EQP_SKILL4 = sell_eqp6->selected();
    PlayerSet::EQP_FORGE_ITEM = eqp_forge->selected();
    PlayerSet::SELL_EQP_2 = selleqp->selected();
    PlayerSet::AUTO_SELL_PET = sell_pet->selectedIndex();
    PlayerSet::AUTO_SELL_EGG = sell_egg->selectedIndex();
    PlayerSet::AUTO_RENAME_PET4 = rename4->selected();
    PlayerSet::AUTO_RENAME_PET5 = rename5->selected();
    PlayerSet::SELL_PET_2 = sellpet->selected();
    PlayerSet::SHOW_PET_EGG = petegg->selected();
    // Below age 80 the option is stored as off, even if the hidden button is still selected.
    PlayerSet::SELL_X4_PET(Global::playerAge() >= 80 && sell_pet_x4->selected());
    PlayerSet::AUTO_SORT_PET = sortPet->selected();
    PlayerSet::POP_GOLD = pop_gold->selected();
    PlayerSet::HIDE_OFFLINE_LOG = show_offline_log->selected();
    PlayerSet::OFF_SCALE.ref().v(offX->selectedIndex());
    // Saved once, after the whole set has been copied.
    PlayerSet::save();
}

void SettingView::hide() {
    SettingUI::hide();
    applyOptions();
}

void SettingView::onExiting(rt::Event&) { applyOptions(); }

// The options are written even when there is no player; just the slot's name needs one.
void SettingView::applyOptions() {
    writeOptions();
    const auto& player = Global::player.ref();
    if (!player) return;
    const rt::Value stored = DgCache::getUid(DgCache::using_index);
    // The name is written when none is stored or when it differs, for example after the player was
    // renamed, and otherwise left alone.
    if (stored.isNullish() || stored.toString() != player->nickname)
        DgCache::changeCacheNickname(player->nickname, DgCache::using_index);
}

// Both limits are included. Counting is by UTF-16 unit, not by byte: two Chinese characters of the
// basic plane take 6 bytes in UTF-8 but count as 2, and so pass.
bool SettingView::codeLengthOk(const std::string& code) {
    const size_t n = rt::utf16Length(code);
    return n >= static_cast<size_t>(CODE_MIN) && n <= static_cast<size_t>(CODE_MAX);
}

void SettingView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == usecode.get()) {
        // A copy of the text, so the field can be emptied after sending. A code of the wrong
        // length stays in the field for the player to correct.
        const std::string code = giftcode->text();
        if (codeLengthOk(code)) {
            gift.getGift(code);
            giftcode->setText("");
        } else {
            Pop::pop(TEXT_BAD_INPUT);
        }
    } else if (t == beqp.get()) {
        // Each tab branch shows its own group and hides the other two, so exactly one group is
        // visible after a press.
        beqp->setLabelBold(rt::Value(true));
        bpet->setLabelBold(rt::Value(false));
        geqp->setVisible(true);
        gpet->setVisible(false);
        gother->setVisible(false);
    } else if (t == bpet.get()) {
        bpet->setLabelBold(rt::Value(true));
        beqp->setLabelBold(rt::Value(false));
        gpet->setVisible(true);
        geqp->setVisible(false);
        gother->setVisible(false);
    } else if (t == bother.get()) {
        beqp->setLabelBold(rt::Value(false));
        bpet->setLabelBold(rt::Value(false));
        gother->setVisible(true);
        geqp->setVisible(false);
        gpet->setVisible(false);
    } else if (t == eqp_forge.get()) {
        // Builds one "name: description" line per forge item, with line breaks between them and
        // none at the end.
        std::string text;
        for (const ItemObject* item : {CItem::ITEM_EQP_FORGE1, CItem::ITEM_EQP_FORGE2, CItem::ITEM_EQP_FORGE3}) {
            if (!text.empty()) text += "\n";
            text += CItem::getName(item) + ": " + CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, item);
        }
        Pop::pop_long(text);
    }
}

void SettingView::onClickLabel(rt::Event&) {
    const std::string url = PlayerSet::ENABLE_QQ();
    // An empty address means there is nothing to open, and the click does nothing.
    if (!url.empty()) openPage(url);
}

// The disabled flag doubles as the record of which label is showing, and the tooltip keeps the
// button's own label meanwhile. With need 80, have 79 moves the label to the tooltip and shows
// tip; a later call with 80 puts it back.
void SettingView::checkModAge(Button& btn, int32_t need, int32_t have, const std::string& tip) {
    if (have < need) {
        // A second locking would store the tip as the button's own label and lose the real one.
        if (btn.disabled()) return;
        btn.setDisabled(true);
        btn.setToolTip(rt::Value(btn.label()));
        btn.setLabel(tip);
    } else if (btn.disabled()) {
        btn.setDisabled(false);
        btn.setLabel(btn.toolTip().toString());
    }
}

}  // namespace tw
