// STAND-IN: see AlertYesNoView.h.
#include "ui/view/AlertYesNoView.h"

namespace tw {

void AlertYesNoView::show(const std::string& text, std::function<void(bool)> cb) {
    queue.push_back({text, std::move(cb)});
}

bool AlertYesNoView::answer(bool yes) {
    if (queue.empty()) return false;
    Pending p = std::move(queue.front());
    queue.pop_front();
    if (p.cb) p.cb(yes);
    return true;
}

}  // namespace tw
