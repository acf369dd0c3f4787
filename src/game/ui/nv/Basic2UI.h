// Layout: The home screen: status panel, six navigation buttons, the message log and the bottom bar.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"

namespace tw {

// Passes its layout text to LayoutUI on construction and keeps a typed shared pointer for each
// named part, so that a controller deriving from it can reach them without a lookup. It has no
// behaviour of its own beyond reporting its class name and its property table.
class Basic2UI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    // The base constructor finishes before the fields below are initialised, so every pointer is
    // still null when this constructor ends.
    Basic2UI() : LayoutUI(uiText) {}
    std::string className() const override { return "Basic2UI"; }

    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> lvl;
    std::shared_ptr<Label> combat;
    std::shared_ptr<Label> gold;
    std::shared_ptr<Image> help;
    std::shared_ptr<Image> setting;
    std::shared_ptr<Image> basic_bg;
    std::shared_ptr<Button> map2;
    std::shared_ptr<Button> pvp;
    std::shared_ptr<Button> tower;
    std::shared_ptr<Button> mtask;
    std::shared_ptr<Button> shop;
    std::shared_ptr<Button> ads;
    std::shared_ptr<Image> tip1;
    std::shared_ptr<Image> tip2;
    std::shared_ptr<Image> basic_log_bg;
    std::shared_ptr<TextArea> info;
    std::shared_ptr<Box> bottombar;
    std::shared_ptr<Image> fightBtn;
    std::shared_ptr<Image> role;
    std::shared_ptr<Image> pet;
    std::shared_ptr<Image> bag;
    std::shared_ptr<Image> other;
    std::shared_ptr<Label> pets_num;
    std::shared_ptr<Label> bag_num;

    static const rt::PropertyTable& classProperties();
    // Virtual, so code holding only a base reference still gets the table of this class.
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
