// Checks a built layout against its entry in a generated catalogue: its
// class and base, exactly the catalogue's fields in its property table,
// each field a distinct component of the named class inside the built tree,
// showing the text or label its element sets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ui/LayoutCatalogue.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/components/Label.h"
#include "ui/view/frame/ViewBase.h"

namespace tw::layout_checks {

inline bool isBaseOf(const Component& c, const std::string& base) {
    if (base == "Dialog") return dynamic_cast<const Dialog*>(&c) != nullptr;
    if (base == "ViewBase") return dynamic_cast<const ViewBase*>(&c) != nullptr;
    return dynamic_cast<const View*>(&c) != nullptr && dynamic_cast<const ViewBase*>(&c) == nullptr &&
           dynamic_cast<const Dialog*>(&c) == nullptr;
}

// The shown text of a field: a label's text, a button's label.
inline std::string shownText(const rt::Value& field) {
    if (auto b = field.native<Button>()) return b->label();
    if (auto l = field.native<Label>()) return l->text();
    return {};
}

inline bool isInside(const rt::DisplayObject* o, const rt::DisplayObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The names a class's own property table adds to its base class's.
inline std::set<std::string> ownProperties(const Component& c) {
    std::vector<std::string> all = c.propertyTable().names();
    std::vector<std::string> base;
    if (const rt::PropertyTable* b = c.propertyTable().base()) base = b->names();
    std::set<std::string> own;
    std::set_difference(all.begin(), all.end(), base.begin(), base.end(), std::inserter(own, own.end()));
    return own;
}

// Builds the layout and checks it; returns it for further checks.
inline std::shared_ptr<Component> checkLayout(const LayoutEntry& entry) {
    SCOPED_TRACE(entry.name);
    auto ui = entry.make();
    EXPECT_TRUE(ui);
    if (!ui) return ui;
    EXPECT_EQ(ui->className(), entry.name);
    EXPECT_TRUE(isBaseOf(*ui, entry.base)) << entry.base;
    std::set<std::string> declared;
    std::vector<const void*> seen;
    for (const LayoutField& f : entry.fields) {
        SCOPED_TRACE(f.name);
        declared.insert(f.name);
        EXPECT_TRUE(ui->hasProperty(f.name));
        rt::Value v = ui->getProperty(f.name);
        auto comp = v.isNative() ? v.native<Component>() : nullptr;
        EXPECT_TRUE(comp) << "the field holds its component once built";
        if (!comp) continue;
        EXPECT_EQ(comp->className(), f.type);
        EXPECT_TRUE(isInside(comp.get(), ui.get())) << "the field is part of the built tree";
        if (f.text) {
            EXPECT_EQ(shownText(v), f.text);
        }
        for (const void* p : seen) EXPECT_NE(p, comp.get()) << "two fields share one component";
        seen.push_back(comp.get());
    }
    EXPECT_EQ(ownProperties(*ui), declared) << "the class declares exactly the catalogue's fields";
    return ui;
}

}  // namespace tw::layout_checks
