#include "dragon/core/DgObjectPool.h"

#include "dragon/core/DgFrameLoops.h"

namespace tw {

std::unordered_map<std::type_index, DgObjectPool::List>& DgObjectPool::pool() {
    static auto* p = new std::unordered_map<std::type_index, List>();
    return *p;
}

void DgObjectPool::startGc() {
    // Without the scheduler (early start-up, tests) the clearing is
    // scheduled by the first request made once it exists.
    if (!DgFrameLoops::startLoop(1800, rt::Handler(&DgObjectPool::gc))) return;
    _gc_started = true;
}

void DgObjectPool::callInit(const rt::Handler& cb, const rt::Value& self, const rt::Value& arg) {
    if (arg.toBoolean()) {
        cb.call(rt::Args{self, arg});
    } else {
        cb.call(rt::Args{self});
    }
}

void DgObjectPool::put(std::type_index key, std::shared_ptr<void> obj, const rt::Handler& cb, const rt::Value& self) {
    if (cb) cb.call(rt::Args{self});
    List& list = pool()[key];
    if (std::find(list.begin(), list.end(), obj) == list.end()) list.push_back(std::move(obj));
}

void DgObjectPool::freeObject(const DgPoolClass& p_cls, IObjectPool& p_obj, const rt::Handler& p_cb) {
    std::shared_ptr<void> stored = p_cls.stored(p_obj);
    if (!stored) return;
    rt::Value self;
    if (auto* n = dynamic_cast<rt::NativeObject*>(&p_obj)) self = rt::Value(n->shared_from_this());
    put(p_cls.type, std::move(stored), p_cb, self);
}

void DgObjectPool::gc() { pool().clear(); }

void DgObjectPool::resetAll() {
    pool().clear();
    _gc_started = false;
}

}  // namespace tw
