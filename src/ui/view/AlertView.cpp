// STAND-IN: see AlertView.h.
#include "ui/view/AlertView.h"

namespace tw {

void AlertView::show(const std::string& text, std::function<void()> cb) { queue.push_back({text, std::move(cb)}); }

bool AlertView::confirm() {
    if (queue.empty()) return false;
    // The alert leaves the queue before its callback runs, so a callback that shows another alert
    // does not disturb the one being confirmed.
    Pending p = std::move(queue.front());
    queue.pop_front();
    if (p.cb) p.cb();
    return true;
}

bool AlertView::cancel() {
    if (queue.empty()) return false;
    queue.pop_front();
    return true;
}

}  // namespace tw
