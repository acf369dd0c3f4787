// Layout: The settings: gift code, healing threshold and three option groups.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"

namespace tw {

// Gives the settings screen its C++ face: one shared pointer per named control, plus the text and
// the table that describe them. The constructor hands over the text, while propertyTable() lets
// base code find the members by name. A subclass that adds no fields can inherit both unchanged.
class SettingUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    // The base constructor runs before the pointers below are initialised, so they are all null
    // when this constructor ends. They must not be used until the children have been created.
    SettingUI() : LayoutUI(uiText) {}
    std::string className() const override { return "SettingUI"; }

    std::shared_ptr<Button> btnClose;
    std::shared_ptr<TextInput> giftcode;
    std::shared_ptr<Button> usecode;
    std::shared_ptr<ComboBox> auto_hp;
    std::shared_ptr<Button> beqp;
    std::shared_ptr<Button> bpet;
    std::shared_ptr<Button> bother;
    // Panel for equipment options; it shares its rectangle with gpet and gother.
    std::shared_ptr<Box> geqp;
    std::shared_ptr<ComboBox> sell_eqp1;
    std::shared_ptr<ComboBox> sell_eqp2;
    std::shared_ptr<CheckBox> selleqp;
    std::shared_ptr<CheckBox> eqp_forge;
    std::shared_ptr<CheckBox> sell_eqp3;
    std::shared_ptr<CheckBox> sell_eqp6;
    std::shared_ptr<CheckBox> sell_eqp4;
    std::shared_ptr<CheckBox> sell_eqp5;
    std::shared_ptr<Box> gpet;
    std::shared_ptr<ComboBox> sell_pet;
    std::shared_ptr<ComboBox> sell_egg;
    std::shared_ptr<CheckBox> sellpet;
    std::shared_ptr<CheckBox> sortPet;
    std::shared_ptr<CheckBox> petegg;
    std::shared_ptr<CheckBox> rename4;
    std::shared_ptr<CheckBox> sell_pet_x4;
    std::shared_ptr<CheckBox> rename5;
    std::shared_ptr<Box> gother;
    std::shared_ptr<CheckBox> pop_gold;
    std::shared_ptr<CheckBox> show_offline_log;
    std::shared_ptr<ComboBox> offX;
    std::shared_ptr<Label> ver;
    std::shared_ptr<Label> qq;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
