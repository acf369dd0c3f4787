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

}  // namespace tw
