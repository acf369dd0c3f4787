// Pooled skills and buffs start as new ones: a pooled object keeps the
// fields of its last use (turns, amounts, target rules), so an instance taken
// from the pool again gets the state of a default-constructed one copied
// over it. T's copy assignment copies its own state, not its pool class.
#pragma once

#include <memory>

#include "dragon/core/DgObjectPool.h"

namespace tw {

template <class T>
std::shared_ptr<T> takeFresh() {
    const bool reused = DgObjectPool::idleCount<T>() > 0;
    std::shared_ptr<T> obj = DgObjectPool::getObject<T>();
    if (reused) {
        T fresh;
        *obj = fresh;
    }
    return obj;
}

}  // namespace tw
