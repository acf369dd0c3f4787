/*
 * Runs a stored method with its bound arguments first and any call-time arguments after them,
 * leaving the bound ones unchanged for the next call.
 */
#include "kit/core/handlers/Handler.h"

namespace tw {

void Handler::execute() const {
    if (method) method.call(args);
}

void Handler::executeWith(const rt::Args& data) const {
    if (!method) return;
    if (data.empty()) {
        method.call(args);
        return;
    }
    rt::Args all = args;
    all.insert(all.end(), data.begin(), data.end());
    method.call(all);
}

void Handler::executeWith(rt::Args&& data) const {
    if (!method) return;
    if (args.empty()) {
        method.call(data);
        return;
    }
    rt::Args all;
    all.reserve(args.size() + data.size());
    all.insert(all.end(), args.begin(), args.end());
    // Leaves the caller's values moved-from, so `data` should not be read afterwards.
    for (auto& v : data) all.push_back(std::move(v));
    method.call(all);
}

}  // namespace tw
