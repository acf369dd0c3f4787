// A box that shows one of its pages at a time: the pages are the children
// named item0, item1, ... (up to the first gap) and only the page at
// selectedIndex is visible. setIndexHandler lets a tab bar or radio group
// drive it.
#pragma once

#include <memory>
#include <vector>

#include "kit/core/components/Box.h"
#include "kit/editor/core/IItem.h"

namespace tw {

class Handler;

class ViewStack : public Box, public IItem {
public:
    using Items = std::vector<std::shared_ptr<rt::DisplayObject>>;

    std::string className() const override { return "ViewStack"; }
    void constructed() override;

    // An integer or a text selects that page; anything else goes to the
    // children by name.
    void setDataSource(const rt::Value& v) override;

    // Replaces the children by the views (null elements are skipped).
    virtual void setItems(const Items& views);
    virtual void addItem(const std::shared_ptr<rt::DisplayObject>& view);
    void initItems() override;
    virtual int selectedIndex() const { return _selectedIndex; }
    virtual void setSelectedIndex(int v);
    virtual void setSelect(int index, bool selected);
    // The visible page, or null when the index has none.
    virtual std::shared_ptr<rt::DisplayObject> selection() const;
    virtual void setSelection(const std::shared_ptr<rt::DisplayObject>& view);
    virtual const std::shared_ptr<Handler>& setIndexHandler() const { return _setIndexHandler; }
    virtual void setSetIndexHandler(const std::shared_ptr<Handler>& h) { _setIndexHandler = h; }
    virtual void setIndex(int index);
    virtual const Items& items() const { return _items; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    Items _items;
    bool _collected = false;
    std::shared_ptr<Handler> _setIndexHandler;
    int _selectedIndex = 0;
};

}  // namespace tw
