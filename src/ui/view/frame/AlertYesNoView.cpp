/*
 * Feeds a queue of yes/no questions to its own alert panel and hands each answer to the question's
 * callback. show queues at once, while push goes through a one-question slot that firePush empties
 * a frame later.
 */
#include "ui/view/frame/AlertYesNoView.h"

#include "App.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/CCV.h"
#include "rt/core/Check.h"

namespace tw {

AlertPanel& AlertYesNoView::panel() {
    static AlertPanel p;
    return p;
}

void AlertYesNoView::refresh() {
    if (queue.empty())
        panel().dismiss();
    else
        panel().present(queue.front().text, true, [](bool yes) { answer(yes); }, &AlertYesNoView::onMaskRemoved);
}

void AlertYesNoView::onMaskRemoved() {
    if (queue.empty()) return;
    Pending p = std::move(queue.front());
    queue.pop_front();
    _waiting = !queue.empty();
    // The queue and _waiting are settled before the callback, so a question it asks goes to the
    // front of those held back and opens at once.
    if (p.cb) p.cb(false);
}

void AlertYesNoView::show(const std::string& text, std::function<void(bool)> cb) {
    if (_waiting) {
        _waiting = false;
        queue.push_front({text, std::move(cb)});
        refresh();
        return;
    }
    queue.push_back({text, std::move(cb)});
    if (queue.size() == 1) refresh();
}

void AlertYesNoView::push(const std::string& text, std::function<void(bool)> cb) {
    if (!RT_CHECK(App::timer, "the UI services are made")) return;
    _pushed = Pending{text, std::move(cb)};
    App::timer->doFrameOnce(CCV::INT_1, rt::Handler(&AlertYesNoView::firePush));
}

void AlertYesNoView::firePush() {
    // The slot can be empty by the time the timer fires, for instance after resetAll.
    if (!_pushed) return;
    Pending p = std::move(*_pushed);
    // Cleared before show, so the slot is free for the next push.
    _pushed.reset();
    show(p.text, std::move(p.cb));
}

bool AlertYesNoView::answer(bool yes) {
    if (queue.empty() || _waiting) return false;
    Pending p = std::move(queue.front());
    queue.pop_front();
    if (p.cb) p.cb(yes);
    refresh();
    return true;
}

void AlertYesNoView::resetAll() {
    queue.clear();
    _waiting = false;
    _pushed.reset();
    panel().reset();
}

}  // namespace tw
