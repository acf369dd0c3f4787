// Layout: The equipment tip.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Container.h"
#include "kit/core/components/Label.h"

namespace tw {

// Declares the equipment panel as a set of label pointers around one container. The constructor
// passes the layout text to the base, and the virtual propertyTable() returns the static table
// that links names to these members.
class eqptipUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    // Passing the bare pointer is fine for the text's lifetime, because a string literal lives as
    // long as the program. The label pointers are still null when this constructor ends.
    eqptipUI() : LayoutUI(uiText) {}
    std::string className() const override { return "eqptipUI"; }

    std::shared_ptr<Container> tip2;
    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> att1;
    std::shared_ptr<Label> att2;
    std::shared_ptr<Label> eatt0;
    std::shared_ptr<Label> eatt1;
    std::shared_ptr<Label> eatt2;
    std::shared_ptr<Label> eatt3;
    std::shared_ptr<Label> val1;
    std::shared_ptr<Label> eval1;
    std::shared_ptr<Label> eatt4;
    std::shared_ptr<Label> eval4;
    std::shared_ptr<Label> val2;
    std::shared_ptr<Label> eval2;
    std::shared_ptr<Label> eval0;
    std::shared_ptr<Label> eval3;
    std::shared_ptr<Label> eqped;
    std::shared_ptr<Label> skill;
    std::shared_ptr<Label> suit;
    std::shared_ptr<Label> gold;
    std::shared_ptr<Label> eatt5;
    std::shared_ptr<Label> eval5;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
