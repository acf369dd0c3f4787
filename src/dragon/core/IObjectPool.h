// Marker of classes whose instances remember the class under which the pool
// made them, so they can return themselves to the pool.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace tw {

class IObjectPool;

// A class key of the pool: the type, how to get an instance of it as the
// pool stores it, and the class's own free list (so taking and returning
// need no lookup).
struct DgPoolClass {
    std::type_index type;
    std::shared_ptr<void> (*stored)(IObjectPool&);
    std::vector<std::shared_ptr<void>>* idle;
};

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // Set by the pool when it constructs the instance; null for an instance
    // made directly.
    const DgPoolClass* obj_cls = nullptr;
};

}  // namespace tw
