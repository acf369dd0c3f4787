// Reading the display list from outside the game (scripted input and stage
// dumps of headless runs): finding what shows a text, and a JSON picture of
// what is visible. Nothing here changes the display list.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

// The objects under `root` that are visible and enabled (they, and every
// ancestor up to root) and whose own text equals `text`, in display order.
// A match's children are parts of it (a button's caption label, a label's
// text field) and are not counted again.
std::vector<std::shared_ptr<DisplayObject>> findByText(DisplayObject& root, const std::string& text);

// The visible display list under `root` as JSON: per object its class,
// name, bounds in root's coordinates (x, y, width, height), alpha, whether
// it takes the pointer ("mouse"), its own text when it has one, and its
// visible children in order ("children", containers only). One object a
// line, children indented; numbers rounded to hundredths.
std::string dumpDisplayList(const DisplayObject& root);

}  // namespace rt
