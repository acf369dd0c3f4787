/*
 * Turns frame ticks into calls of scheduled jobs. create files a pooled record in the map
 * _handlers, for lookup by key, and in a linked list, for running in order of creation; clearTimer
 * takes it out of both and back to a pool. Each pass of onEnterFrame copies the list with the
 * jobs' serials and hands the records to runJob. Records stay in records_ as long as the manager
 * lives, so a raw pointer held across a job's call remains valid and the serial tells whether it
 * still means the same job.
 */
#include "kit/core/managers/TimerManager.h"

#include <cmath>
#include <functional>

#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Shape.h"

namespace tw {

bool TimerKey::operator==(const TimerKey& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Method: return method_ == o.method_;
        case Kind::Number: return number_ == o.number_;
    }
    return false;
}

// Equal keys must hash alike: 0.0 and -0.0 compare equal, so both are hashed as 0.0.
size_t TimerKey::hash() const {
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Method: return method_.hash();
        case Kind::Number: return std::hash<double>()(number_ == 0 ? 0.0 : number_);
    }
    return 0;
}

void TimerHandler::clear() {
    method = rt::Handler();
    args.clear();
}

TimerManager::TimerManager() {
    _shape = std::make_shared<rt::Shape>();
    // Jobs made before the first pass count their delay from this reading.
    _currTimer = rt::getTimer();
    frameListener_ = rt::Handler(this, &TimerManager::onEnterFrame);
    _shape->addEventListener(rt::Event::ENTER_FRAME, frameListener_);
}

void TimerManager::stop() {
    // Removing the listener does not end a pass already under way; the flag does, when a job
    // itself calls stop.
    stopped_ = true;
    _shape->removeEventListener(rt::Event::ENTER_FRAME, frameListener_);
}

TimerHandler* TimerManager::take(bool encode) {
    auto& pool = encode ? _poolX : _pool;
    if (!pool.empty()) {
        TimerHandler* h = pool.back();
        pool.pop_back();
        return h;
    }
    if (encode) records_.push_back(std::make_unique<TimerHandlerX>());
    else records_.push_back(std::make_unique<TimerHandler>());
    return records_.back().get();
}

void TimerManager::link(TimerHandler* h) {
    h->prev_ = last_;
    h->next_ = nullptr;
    if (last_) last_->next_ = h;
    else first_ = h;
    last_ = h;
}

// A missing neighbour means the record was at that end of the list, so first_ or last_ moves
// instead. Both links end up null, so a caller walking the list must read next_ beforehand.
void TimerManager::unlink(TimerHandler* h) {
    if (h->prev_) h->prev_->next_ = h->next_;
    else first_ = h->next_;
    if (h->next_) h->next_->prev_ = h->prev_;
    else last_ = h->prev_;
    h->prev_ = h->next_ = nullptr;
}

TimerKey TimerManager::create(bool useFrame, bool repeat, int delay, const rt::Handler& method, rt::Args args,
                              bool cover, bool loop_optimose, bool encode) {
    TimerKey key;
    if (cover) {
        key = TimerKey(method);
        // Runs before the delay is looked at, so a covering call with delay 0 also cancels the
        // method's earlier job. It also keeps the key free for the emplace below.
        clearTimer(key);
    } else {
        key = TimerKey(static_cast<double>(_index));
        ++_index;  // uint: wraps at 2^32
    }
    if (delay < 1) {
        // A null method is refused quietly rather than thrown from here.
        if (method) method.call(args);
        // Counter keys start at 0 and are unsigned, so -1 matches no job and clearing it does
        // nothing.
        return TimerKey(-1);
    }
    // A job without a callable would never do anything; nothing is kept.
    if (!method) return key;

    TimerHandler* h = take(encode);
    h->repeat = repeat;
    h->userFrame = useFrame;
    h->setDelay(delay);
    h->method = method;
    h->args = std::move(args);
    h->loop_optimose = loop_optimose;
    // Counts from the last pass, not from the live clock: with _currTimer at 1000 and a delay of
    // 50 the job is due at 1050, even if the clock already reads 1030.
    h->setExeTime((useFrame ? _currFrame : _currTimer) + delay);
    h->key_ = key;
    h->serial_ = ++nextSerial_;
    link(h);
    _handlers.emplace(key, h);
    ++_count;
    return key;
}

TimerKey TimerManager::doOnce(int delay, const rt::Handler& method, rt::Args args, bool cover) {
    return create(false, false, delay, method, std::move(args), cover, false, false);
}
TimerKey TimerManager::doLoop(int delay, const rt::Handler& method, rt::Args args, bool cover) {
    return create(false, true, delay, method, std::move(args), cover, false, false);
}
// repeat stays false here although the job loops: runJob tests loop_optimose separately.
TimerKey TimerManager::doLoopOptimosed(int delay, const rt::Handler& method, rt::Args args, bool cover) {
    return create(false, false, delay, method, std::move(args), cover, true, false);
}
TimerKey TimerManager::doFrameOnce(int delay, const rt::Handler& method, rt::Args args, bool cover) {
    return create(true, false, delay, method, std::move(args), cover, false, false);
}
TimerKey TimerManager::doFrameLoop(int delay, const rt::Handler& method, rt::Args args, bool cover) {
    return create(true, true, delay, method, std::move(args), cover, false, false);
}
TimerKey TimerManager::doFrameLoopOptimose(int delay, const rt::Handler& method, rt::Args args, bool cover,
                                           bool encode) {
    return create(true, false, delay, method, std::move(args), cover, true, encode);
}

// The key may be a reference to the record's own key_, as runJob and clearTimersOf pass it, so the
// lookup has to come before key_ is reset.
void TimerManager::clearTimer(const TimerKey& key) {
    if (key.isNull()) return;
    auto it = _handlers.find(key);
    if (it == _handlers.end()) return;
    TimerHandler* h = it->second;
    _handlers.erase(it);
    unlink(h);
    h->clear();
    h->key_ = TimerKey();
    // Serials are handed out from 1, so 0 matches no entry of a running pass and the cleared job
    // is skipped there.
    h->serial_ = 0;
    if (dynamic_cast<TimerHandlerX*>(h)) _poolX.push_back(h);
    else _pool.push_back(h);
    --_count;
}

void TimerManager::clearTimersOf(const void* owner) {
    if (!owner) return;
    for (TimerHandler* h = first_; h;) {
        TimerHandler* next = h->next_;
        if (h->method.owner() == owner) clearTimer(h->key_);
        h = next;
    }
}

// The record goes back to a pool when its job ends and may then describe another job, so the
// pointer should not be kept.
const TimerHandler* TimerManager::find(const TimerKey& key) const {
    auto it = _handlers.find(key);
    return it == _handlers.end() ? nullptr : it->second;
}

void TimerManager::onEnterFrame(rt::Event&) {
    ++_currFrame;
    int64_t t = rt::getTimer();
    // The frame is already counted, so a frame job due in a skipped pass is late but not lost: it
    // runs in the next pass in which the clock has moved.
    if (t == _currTimer) return;
    _currTimer = t;

    // The jobs scheduled at the start of the pass, in the order they were
    // made; jobs added during the pass wait (they are not due yet anyway),
    // jobs cleared during the pass are skipped by their serial.
    std::vector<std::pair<TimerHandler*, uint64_t>> visit;
    // The pass works on its own vector, so a nested pass started by a job could not disturb it.
    // The larger buffer is put back at the end for reuse.
    visit.swap(visit_);
    visit.clear();
    for (TimerHandler* h = first_; h; h = h->next_) visit.emplace_back(h, h->serial_);
    for (auto& [h, serial] : visit) {
        if (stopped_) break;
        if (h->serial_ != serial) continue;
        runJob(h, serial);
    }
    visit.clear();
    if (visit_.capacity() < visit.capacity()) visit_.swap(visit);
}

void TimerManager::runJob(TimerHandler* h, uint64_t serial) {
    int64_t now = h->userFrame ? _currFrame : _currTimer;
    if (h->exeTime() > now) return;
    // An error escaping a job is reported and the pass goes on with the
    // other jobs; the job's own bookkeeping is done before its call.
    auto call = [](const rt::Handler& m, const rt::Args& a) {
        try {
            m.call(a);
            return true;
        } catch (...) {
            rt::reportUncaughtError(std::current_exception());
            return false;
        }
    };
    if (!h->repeat && !h->loop_optimose) {
        // Callable and arguments are moved out first because clearTimer empties the record. The
        // call comes last, so the method can schedule itself again under the same key without that
        // new job being cleared.
        rt::Handler m = std::move(h->method);
        rt::Args a = std::move(h->args);
        clearTimer(h->key_);
        call(m, a);
    } else if (h->loop_optimose) {
        // One run however late: with a delay of 100, due at 1000 and run at 1250, the next is due
        // at 1350. The method is copied because the job may cancel itself during the call, which
        // empties the record.
        h->setExeTime(now + h->delay());
        rt::Handler m = h->method;
        const rt::Args& a = h->args;
        call(m, rt::Args(a));
    } else {
        int runs = 0;
        // Makes up each missed period: with a delay of 100, due at 1000 and now 1250, it runs for
        // 1000, 1100 and 1200 and is next due at 1300. The serial is checked again before each
        // run, since the job may have cancelled or replaced itself.
        while (h->serial_ == serial && h->exeTime() <= now) {
            if (runs == MAX_CATCH_UP_RUNS) {
                h->setExeTime(now + h->delay());
                break;
            }
            h->setExeTime(h->exeTime() + h->delay());
            ++runs;
            rt::Handler m = h->method;
            // A failing run ends this job's catch-up for the pass: its due time
            // has already moved one period on, and the rest waits for the next
            // pass rather than failing once per missed period in a row.
            if (!call(m, rt::Args(h->args))) break;
            if (stopped_) break;
        }
    }
}

}  // namespace tw
