// A small scene that shows what the runtime draws (shapes, a bitmap,
// Chinese text with an outline, a clipped scrolling list, a button and a
// timer). The executable shows it until the game's start-up takes its place.
#pragma once

#include <memory>

namespace rt {
class Stage;
}

namespace demo {

void build(const std::shared_ptr<rt::Stage>& stage);

}  // namespace demo
