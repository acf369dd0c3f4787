// The material bag (the bag screen's second sub-view): the held materials,
// either the usable ones ("材1") or the rest ("材2"); a tap on one opens its
// use menu.
#pragma once

#include <vector>

#include "game/ui/BagMatUI.h"

namespace tw {

class ItemObject;

class BagMatView : public BagMatUI {
public:
    BagMatView();
    std::string className() const override { return "BagMatView"; }
    void initialize() override;
    // Shows the usable materials (truthy) or the others.
    void show(const rt::Value& param) override;
    // Hidden: its binding paused; shown: resumed.
    void setVisible(bool v) override;

    void flush(const rt::Value& ignored = rt::Value());
    void listRender(const rt::Value& cell, int index);
    void onClickTip(rt::Event& e);

    bool _filter = true;
    // The materials "材1" lists, in order; membership by identity.
    std::vector<const ItemObject*> _useable_items;
};

}  // namespace tw
