// One process-wide free-list pool of short-lived objects, keyed by class.
// The pool forgets everything it holds once a minute (1800 frames) and when
// the game is suspended, so it never grows without bound.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "dragon/core/IObjectPool.h"
#include "rt/core/Handler.h"
#include "rt/core/Reset.h"

namespace tw {

class DgObjectPool {
public:
    DgObjectPool() = delete;

    // A reused instance of T (last returned, first out) or a new one (a UI
    // component is constructed as Component::create would). The
    // init callback gets the instance and, when p_arg is truthy, p_arg.
    // Reused instances keep their state except what the callbacks reset.
    template <class T>
    static std::shared_ptr<T> getObject(const rt::Handler& p_init_cb = {}, const rt::Value& p_arg = {});

    // Returns an instance under class T; the reset callback runs first (also
    // when the instance is already in the pool). A null object does nothing.
    template <class T>
    static void freeObject(const std::shared_ptr<T>& p_obj, const rt::Handler& p_cb = {});
    // Returns an instance made by the pool under the class it was made as.
    static void freeObject(const DgPoolClass& p_cls, IObjectPool& p_obj, const rt::Handler& p_cb = {});

    // Drops every idle instance.
    static void gc();

    // Idle instances of T (tests).
    template <class T>
    static size_t idleCount() {
        return classOf<T>().idle->size();
    }
    static bool gcStarted() { return _gc_started; }
    // Forgets the pool and the schedule (a new start; tests).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &resetAll};

    template <class T>
    static const DgPoolClass& classOf();

private:
    using List = std::vector<std::shared_ptr<void>>;
    // A new free list, kept for the life of the program so gc() can empty it.
    static List* newList();
    static void startGc();
    static void callInit(const rt::Handler& cb, const rt::Value& self, const rt::Value& arg);
    static void put(List& list, std::shared_ptr<void> obj, const rt::Handler& cb, const rt::Value& self);

    static inline bool _gc_started = false;
};

template <class T>
const DgPoolClass& DgObjectPool::classOf() {
    static const DgPoolClass cls{std::type_index(typeid(T)),
                                 [](IObjectPool& o) -> std::shared_ptr<void> {
                                     if constexpr (std::is_base_of_v<rt::NativeObject, T>) {
                                         return std::dynamic_pointer_cast<T>(dynamic_cast<T&>(o).shared_from_this());
                                     } else {
                                         return nullptr;
                                     }
                                 },
                                 newList()};
    return cls;
}

template <class T>
std::shared_ptr<T> DgObjectPool::getObject(const rt::Handler& p_init_cb, const rt::Value& p_arg) {
    if (!_gc_started) startGc();
    std::shared_ptr<T> obj;
    List& idle = *classOf<T>().idle;
    if (!idle.empty()) {
        obj = std::static_pointer_cast<T>(std::move(idle.back()));
        idle.pop_back();
    } else {
        obj = std::make_shared<T>();
        // UI components finish their construction once they are owned.
        if constexpr (requires { obj->construct(); }) obj->construct();
        if constexpr (std::is_base_of_v<IObjectPool, T>) obj->obj_cls = &classOf<T>();
    }
    if (p_init_cb) {
        rt::Value self;
        if constexpr (std::is_base_of_v<rt::NativeObject, T>) self = rt::Value(obj);
        callInit(p_init_cb, self, p_arg);
    }
    return obj;
}

template <class T>
void DgObjectPool::freeObject(const std::shared_ptr<T>& p_obj, const rt::Handler& p_cb) {
    if (!p_obj) return;
    rt::Value self;
    if constexpr (std::is_base_of_v<rt::NativeObject, T>) {
        if (p_cb) self = rt::Value(p_obj);
    }
    put(*classOf<T>().idle, std::static_pointer_cast<void>(p_obj), p_cb, self);
}

}  // namespace tw
