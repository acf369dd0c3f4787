// The catalogue of layouts that tools/layoutgen writes beside the layout
// classes (one header per set of layouts, e.g. "game/ui/gameLayouts.h"):
// what each layout declares, so tests walk every layout without a list of
// their own.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class Component;

struct LayoutField {
    const char* name;
    // The field's class: the element's tag, or the class of its runtime path.
    const char* type;
    // The text (labels, inputs, text areas) or label (buttons) the element
    // shows until a controller changes it; null when the element sets none.
    const char* text;
};

struct LayoutEntry {
    const char* name;
    const char* package;  // game.ui, game.ui.nv, game.ui.vvip, game.ui.maps
    const char* base;     // the root element: ViewBase, View or Dialog
    std::function<std::shared_ptr<Component>()> make;
    // The `var` fields in declaration order.
    std::vector<LayoutField> fields;
};

}  // namespace tw
