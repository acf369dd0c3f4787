#include "dragon/core/DgObjectPool.h"

#include "dragon/core/DgFrameLoops.h"

namespace tw {

namespace {

// Every class's free list; the lists live as long as the program (each
// class keeps a pointer to its own).
std::vector<std::unique_ptr<std::vector<std::shared_ptr<void>>>>& dgObjectPoolLists() {
    static auto* lists = new std::vector<std::unique_ptr<std::vector<std::shared_ptr<void>>>>();
    return *lists;
}

}  // namespace

DgObjectPool::List* DgObjectPool::newList() {
    auto& lists = dgObjectPoolLists();
    lists.push_back(std::make_unique<List>());
    return lists.back().get();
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

void DgObjectPool::put(List& list, std::shared_ptr<void> obj, const rt::Handler& cb, const rt::Value& self) {
    if (cb) cb.call(rt::Args{self});
    if (std::find(list.begin(), list.end(), obj) == list.end()) list.push_back(std::move(obj));
}

void DgObjectPool::freeObject(const DgPoolClass& p_cls, IObjectPool& p_obj, const rt::Handler& p_cb) {
    std::shared_ptr<void> stored = p_cls.stored(p_obj);
    if (!stored) return;
    rt::Value self;
    if (p_cb) {
        if (auto* n = dynamic_cast<rt::NativeObject*>(&p_obj)) self = rt::Value(n->shared_from_this());
    }
    put(*p_cls.idle, std::move(stored), p_cb, self);
}

void DgObjectPool::gc() {
    for (auto& list : dgObjectPoolLists()) List().swap(*list);
}

void DgObjectPool::resetAll() {
    gc();
    _gc_started = false;
}

}  // namespace tw
