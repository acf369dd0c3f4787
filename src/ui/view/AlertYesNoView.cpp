// STAND-IN behaviour: see AlertYesNoView.h.
#include "ui/view/AlertYesNoView.h"

namespace tw {

AlertPanel& AlertYesNoView::panel() {
    static AlertPanel p;
    return p;
}

void AlertYesNoView::refresh() {
    if (queue.empty())
        panel().dismiss();
    else
        panel().present(queue.front().text, true, [](bool yes) { answer(yes); });
}

void AlertYesNoView::show(const std::string& text, std::function<void(bool)> cb) {
    queue.push_back({text, std::move(cb)});
    // Only the first alert is presented here; later ones wait until answer() refreshes the panel.
    if (queue.size() == 1) refresh();
}

bool AlertYesNoView::answer(bool yes) {
    if (queue.empty()) return false;
    Pending p = std::move(queue.front());
    queue.pop_front();
    if (p.cb) p.cb(yes);
    // Runs after the callback, so an alert queued by it is presented, and the panel is dismissed
    // only if the queue is still empty.
    refresh();
    return true;
}

void AlertYesNoView::resetAll() {
    queue.clear();
    panel() = AlertPanel();
}

}  // namespace tw
