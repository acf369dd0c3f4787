// Item containers (list, tab bar, radio group, view stack): the layout
// builder asks them to collect their items once their children exist.
#pragma once

namespace tw {

class IItem {
public:
    virtual ~IItem() = default;
    virtual void initItems() = 0;
};

// Marker of the list: its child element named "render" is its cell
// template, handed over as XML through the property `itemRender`.
class IList {
public:
    virtual ~IList() = default;
};

}  // namespace tw
