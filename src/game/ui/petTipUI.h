// Layout: The pet tooltip card.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Container.h"
#include "kit/core/components/Label.h"

namespace tw {

// Gives the pet tooltip its typed fields on top of a plain View. Construction passes the layout
// text to LayoutUI, and propertyTable leads to the static table that describes the fields by name.
class petTipUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    petTipUI() : LayoutUI(uiText) {}
    std::string className() const override { return "petTipUI"; }

    // The type of each pointer matches the tag of its var in the layout: a Container here, Labels
    // for the rest. Changing a tag means changing the field type as well.
    std::shared_ptr<Container> tip2;
    std::shared_ptr<Label> nickname;
    std::shared_ptr<Label> hp1;
    std::shared_ptr<Label> atk1;
    std::shared_ptr<Label> eatt0;
    std::shared_ptr<Label> eatt1;
    std::shared_ptr<Label> hp;
    std::shared_ptr<Label> eatt2;
    std::shared_ptr<Label> eval2;
    std::shared_ptr<Label> atk;
    std::shared_ptr<Label> eqped;
    std::shared_ptr<Label> def1;
    std::shared_ptr<Label> def;
    std::shared_ptr<Label> dex1;
    std::shared_ptr<Label> dex;
    std::shared_ptr<Label> lvl;
    std::shared_ptr<Label> soul;
    std::shared_ptr<Label> hp2;
    std::shared_ptr<Label> atk2;
    std::shared_ptr<Label> def2;
    std::shared_ptr<Label> dex2;
    std::shared_ptr<Label> eval1;
    std::shared_ptr<Label> eval0;
    std::shared_ptr<Label> loyal;
    std::shared_ptr<Label> talent;
    std::shared_ptr<Label> talent2;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
