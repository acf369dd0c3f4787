/*
 * Walks a display list depth first, in child order, to collect the objects that show a given text
 * or to write the tree as indented JSON. Each public function starts a recursive helper that
 * appends to one output passed by reference. Invisible branches are left out, except that a dump
 * still writes an invisible root.
 */
#include "rt/display/StageInspect.h"

#include <cmath>

#include "rt/core/Number.h"
#include "rt/core/Value.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/io/Json.h"

namespace rt {

namespace {

void stageInspectFind(DisplayObject& o, const std::string& text, bool enabled,
                      std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o.visible()) return;
    // Passed down by value, so a disabled ancestor rules out its whole branch but not its
    // siblings.
    enabled = enabled && o.isEnabled();
    // A match ends the branch even when disabled, so nested objects with equal text give at most
    // one hit.
    if (auto own = o.ownText(); own && *own == text) {
        if (enabled) out.push_back(o.self());
        return;
    }
    if (!o.isContainer()) return;
    for (const auto& c : static_cast<DisplayObjectContainer&>(o).children()) stageInspectFind(*c, text, enabled, out);
}

std::string stageInspectNumber(double v) {
    if (!std::isfinite(v)) return "null";
    // Two decimals: -0.001 rounds to -0, which the test below turns into plain 0.
    double r = std::round(v * 100) / 100;
    return numberToString(r == 0 ? 0.0 : r);
}

void stageInspectDump(const DisplayObject& o, const DisplayObject& root, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    // Measured against the same root at every depth, not against the parent.
    Rectangle b = o.getBounds(&root);
    bool mouse = o.isInteractive() && static_cast<const InteractiveObject&>(o).mouseEnabled();
    out += "{\"class\": " + json::stringify(Value(o.className())) + ", \"name\": " + json::stringify(Value(o.name())) +
           ", \"x\": " + stageInspectNumber(b.x) + ", \"y\": " + stageInspectNumber(b.y) +
           ", \"width\": " + stageInspectNumber(b.width) + ", \"height\": " + stageInspectNumber(b.height) +
           ", \"alpha\": " + stageInspectNumber(o.alpha()) + ", \"mouse\": " + (mouse ? "true" : "false");
    if (auto own = o.ownText()) out += ", \"text\": " + json::stringify(Value(*own));
    if (o.isContainer()) {
        out += ", \"children\": [";
        bool first = true;
        for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) {
            // Skipped before the separator is written, so no stray comma appears.
            if (!c->visible()) continue;
            out += first ? "\n" : ",\n";
            first = false;
            stageInspectDump(*c, root, depth + 1, out);
        }
        if (!first) {
            out += "\n";
            out.append(static_cast<size_t>(depth) * 2, ' ');
        }
        out += "]";
    }
    out += "}";
}

}  // namespace

std::vector<std::shared_ptr<DisplayObject>> findByText(DisplayObject& root, const std::string& text) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    stageInspectFind(root, text, true, out);
    return out;
}

std::string dumpDisplayList(const DisplayObject& root) {
    std::string out;
    stageInspectDump(root, root, 0, out);
    out += "\n";
    return out;
}

}  // namespace rt
