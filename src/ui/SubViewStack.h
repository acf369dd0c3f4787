// Shows one of several sub-views of a screen at a time. Given classes, it
// makes a panel the first time its index is chosen (the player pays only
// for the panels opened) and keeps it; given ready objects, it only
// switches their visibility.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/core/components/Component.h"

namespace tw {

class SubViewStack : public Component {
public:
    // Makes a sub-view with no arguments.
    using ViewClass = std::function<std::shared_ptr<rt::DisplayObject>()>;
    template <class T>
    static ViewClass classOf() {
        return [] { return Component::create<T>(); };
    }

    SubViewStack();
    std::string className() const override { return "SubViewStack"; }
    void constructed() override;

    // The shown sub-view, or null.
    virtual std::shared_ptr<rt::DisplayObject> selection() const;
    // The classes by index; selects index 0 when not empty.
    virtual void cls_array(std::vector<ViewClass> val);
    // Ready objects by index (left where the caller put them); hides them
    // all and selects index 0 when not empty.
    virtual void group_array(std::vector<std::shared_ptr<rt::DisplayObject>> val);
    virtual int select_index() const { return _selectedIndex; }
    virtual void setSelect_index(int val);

private:
    int _selectedIndex = -1;
    std::vector<ViewClass> _cls_array;
    std::vector<std::shared_ptr<rt::DisplayObject>> _items;
};

}  // namespace tw
