/*
 * Feeds a queue of confirmations to one alert panel. The front of the queue is the alert on
 * screen, unless _waiting says that the dialog was taken away and the rest are held back.
 */
#include "ui/view/frame/AlertView.h"

namespace tw {

AlertPanel& AlertView::panel() {
    static AlertPanel p;
    return p;
}

void AlertView::refresh() {
    if (queue.empty())
        panel().dismiss();
    else
        panel().present(
            queue.front().text, true, [](bool yes) { yes ? confirm() : cancel(); }, &AlertView::onMaskRemoved);
}

void AlertView::onMaskRemoved() {
    if (queue.empty()) return;
    Pending p = std::move(queue.front());
    queue.pop_front();
    _waiting = !queue.empty();
    if (p.gone) p.gone();
}

void AlertView::show(const std::string& text, std::function<void()> cb, std::function<void()> gone) {
    // With A and B queued, a tap on the mask drops A and holds B; showing C then gives the order
    // C, B and opens C.
    if (_waiting) {
        _waiting = false;
        queue.push_front({text, std::move(cb), std::move(gone)});
        refresh();
        return;
    }
    queue.push_back({text, std::move(cb), std::move(gone)});
    if (queue.size() == 1) refresh();
}

bool AlertView::confirm() {
    if (queue.empty()) return false;
    // Taken off the queue before its callback runs, so an alert shown by the callback never lands
    // behind the one just answered.
    Pending p = std::move(queue.front());
    queue.pop_front();
    if (p.cb) p.cb();
    refresh();
    if (p.gone) p.gone();
    return true;
}

bool AlertView::cancel() {
    if (queue.empty() || _waiting) return false;
    Pending p = std::move(queue.front());
    queue.pop_front();
    refresh();
    if (p.gone) p.gone();
    return true;
}

void AlertView::resetAll() {
    queue.clear();
    _waiting = false;
    panel().reset();
}

}  // namespace tw
