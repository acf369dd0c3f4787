// Pop-up 16: picks one material out of the caller's list, with the count
// held beside each. Opened with {cb, arr}: "arr" holds item ids (as the
// material bag's lists do); "确定" hands the chosen id to cb, at most once
// per opening. Without a callback or with an empty list it closes at once.
#pragma once

#include "game/ui/MatSelectUI.h"

namespace tw {

class MaterialSelectView : public MatSelectUI {
public:
    MaterialSelectView();
    std::string className() const override { return "MaterialSelectView"; }
    void initialize() override;
    void show(const rt::Value& param) override;

    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);

    rt::Value _cb = rt::Value(nullptr);

private:
    void close();
};

}  // namespace tw
