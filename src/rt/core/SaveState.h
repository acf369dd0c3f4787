// The open save's state in one object.
//
// Everything that belongs to one save (its player and pets, its tables, the
// modifiers its bonuses set, a running fight, daily counters) lives in one
// SaveState: opening a slot makes a fresh one (SaveState::open, which drops
// the previous one first), resetting the program drops it. Nothing of one
// slot can therefore be seen from the next.
//
// Game code keeps its static names: a static member declared as
// `static inline rt::PerSave<T> name{initial...};` is a small proxy whose
// value is stored in the current SaveState (made from the initial value the
// first time the state is asked for it), so `Global::player->x`,
// `ExtGlobal::max_task_id = 3`, `Fight::a_team.push_back(r)` and
// `for (auto* r : Fight::b_team)` read and write the open save's value.
// Where a template needs the value itself (std::dynamic_pointer_cast,
// algorithms over a container), `name.ref()` is the T&.
//
// Reading a per-save value while no slot is open gives the value of a state
// made on demand, dropped like any other when a slot opens.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/core/Reset.h"

namespace rt {

class SaveState {
public:
    // The state of the open save (made on demand when none is).
    [[gnu::always_inline]] static SaveState& current() {
        if (SaveState* s = fast_) [[likely]]
            return *s;
        return currentSlow();
    }
    [[gnu::noinline]] static SaveState& currentSlow() {
        auto& c = cur();
        if (!c) c.reset(new SaveState());
        fast_ = c.get();
        return *c;
    }
    // A slot opens: the previous state is dropped, a fresh one is current.
    static void open() {
        drop();
        cur().reset(new SaveState());
        fast_ = cur().get();
    }
    // The state is dropped (its values destroyed, newest first; values read
    // while it is torn down are still its own).
    static void drop() {
        auto& c = cur();
        if (!c) return;
        c->clear();
        fast_ = nullptr;
        c.reset();
    }

    // The value of slot id, made by its maker the first time. Fight code
    // reads per-save values in its inner loops: the made value is returned
    // inline, the first read goes the long way.
    [[gnu::always_inline]] void* slot(std::size_t id) {
        if (id < values_.size()) {
            if (void* p = values_[id].get()) return p;
        }
        return make(id);
    }

    ~SaveState() { clear(); }

    struct Deleter {
        void (*fn)(void*) = nullptr;
        void operator()(void* p) const {
            if (fn) fn(p);
        }
    };
    using Value = std::unique_ptr<void, Deleter>;
    // Registers the maker of one per-save value; returns its slot id.
    static std::size_t addSlot(std::function<Value()> maker) {
        makers().push_back(std::move(maker));
        return makers().size() - 1;
    }

private:
    [[gnu::noinline]] void* make(std::size_t id) {
        if (id >= values_.size()) values_.resize(makers().size());
        auto& v = values_[id];
        if (!v) {
            v = makers()[id]();
            made_.push_back(id);
        }
        return v.get();
    }
    SaveState() = default;
    // The holder and the makers are never destroyed: objects in other
    // statics that go at exit may still read a per-save value (they get an
    // empty state). The program drops the state itself before it ends.
    static std::unique_ptr<SaveState>& cur() {
        static auto* c = new std::unique_ptr<SaveState>();
        return *c;
    }
    static std::vector<std::function<Value()>>& makers() {
        static auto* m = new std::vector<std::function<Value()>>();
        return *m;
    }
    // The value made last goes first (the reverse of the load sequence), one
    // at a time, until none is left (a destructor may ask for a value again).
    void clear() {
        while (!made_.empty()) {
            std::size_t id = made_.back();
            made_.pop_back();
            Value v = std::move(values_[id]);
            v.reset();
        }
    }
    std::vector<Value> values_;
    std::vector<std::size_t> made_;
    // cur()'s state, read without the guard of a function-local static
    // (per-save values are read in every fight turn).
    static inline SaveState* fast_ = nullptr;
    static inline ResetHook resetHook_{ResetPhase::Save, &SaveState::drop};
};

template <class T>
class PerSave;

namespace persave_detail {
template <class T>
inline constexpr bool is_persave = false;
template <class T>
inline constexpr bool is_persave<PerSave<T>> = true;
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(T& t) { t.operator->(); };
template <class T>
concept BoolTestable = std::is_class_v<T> && std::is_constructible_v<bool, const T&>;
}  // namespace persave_detail

template <class T>
class PerSave {
public:
    // The initial value of each new save: T(args...).
    template <class... A>
        requires(!(persave_detail::is_persave<std::decay_t<A>> || ...)) &&
                std::is_constructible_v<T, const std::decay_t<A>&...>
    PerSave(A&&... args)  // NOLINT: `static inline PerSave<int> n = 0;`
        : id_(SaveState::addSlot([... a = std::decay_t<A>(std::forward<A>(args))]() {
              return SaveState::Value(new T(a...), SaveState::Deleter{[](void* p) { delete static_cast<T*>(p); }});
          })) {}
    PerSave(const PerSave&) = delete;
    PerSave& operator=(const PerSave&) = delete;

    // The open save's value.
    // Inlined: fight code reads per-save values in its inner loops.
    [[gnu::always_inline]] T& ref() const { return *static_cast<T*>(SaveState::current().slot(id_)); }
    [[gnu::always_inline]] operator T&() const { return ref(); }
    // A number or flag also goes where a class made from it is expected (a
    // parameter taking an rt::Value).
    template <class U>
        requires std::is_arithmetic_v<T> && std::is_class_v<U> && (!persave_detail::is_persave<U>) &&
                 std::is_constructible_v<U, const T&>
    operator U() const {
        return U(ref());
    }

    template <class U>
        requires std::is_assignable_v<T&, U&&>
    PerSave& operator=(U&& v) {
        ref() = std::forward<U>(v);
        return *this;
    }
    template <class U>
    PerSave& operator+=(U&& v) requires requires(T& t) { t += std::forward<U>(v); } {
        ref() += std::forward<U>(v);
        return *this;
    }
    template <class U>
    PerSave& operator-=(U&& v) requires requires(T& t) { t -= std::forward<U>(v); } {
        ref() -= std::forward<U>(v);
        return *this;
    }

    // Pointer-like values (shared_ptr, raw pointers) pass -> and * on.
    decltype(auto) operator->() const {
        if constexpr (persave_detail::PointerLike<T>)
            return ref();
        else
            return &ref();
    }
    decltype(auto) operator*() const requires persave_detail::PointerLike<T> { return *ref(); }
    explicit operator bool() const requires persave_detail::BoolTestable<T> { return static_cast<bool>(ref()); }

    template <class... A>
    decltype(auto) operator()(A&&... a) const requires std::is_invocable_v<T&, A&&...> {
        return ref()(std::forward<A>(a)...);
    }
    template <class K>
    decltype(auto) operator[](K&& k) const requires requires(T& t) { t[std::forward<K>(k)]; } {
        return ref()[std::forward<K>(k)];
    }

    template <class U>
        requires(!persave_detail::is_persave<U>) && requires(const T& t, const U& u) { t == u; }
    friend bool operator==(const PerSave& a, const U& b) {
        return a.ref() == b;
    }

    // The members that game code calls on these values.
#define RT_PERSAVE_FORWARD(name)                                                   \
    template <class... A>                                                          \
    [[gnu::always_inline]] decltype(auto) name(A&&... a) const requires requires(T& t) { t.name(std::forward<A>(a)...); } { \
        return ref().name(std::forward<A>(a)...);                                  \
    }
    RT_PERSAVE_FORWARD(v)
    RT_PERSAVE_FORWARD(change)
    RT_PERSAVE_FORWARD(change2)
    RT_PERSAVE_FORWARD(get)
    RT_PERSAVE_FORWARD(reset)
    RT_PERSAVE_FORWARD(begin)
    RT_PERSAVE_FORWARD(end)
    RT_PERSAVE_FORWARD(size)
    RT_PERSAVE_FORWARD(empty)
    RT_PERSAVE_FORWARD(clear)
    RT_PERSAVE_FORWARD(push_back)
    RT_PERSAVE_FORWARD(emplace_back)
    RT_PERSAVE_FORWARD(pop_back)
    RT_PERSAVE_FORWARD(front)
    RT_PERSAVE_FORWARD(back)
    RT_PERSAVE_FORWARD(at)
    RT_PERSAVE_FORWARD(find)
    RT_PERSAVE_FORWARD(count)
    RT_PERSAVE_FORWARD(contains)
    RT_PERSAVE_FORWARD(erase)
    RT_PERSAVE_FORWARD(insert)
    RT_PERSAVE_FORWARD(emplace)
    RT_PERSAVE_FORWARD(resize)
    RT_PERSAVE_FORWARD(assign)
#undef RT_PERSAVE_FORWARD

private:
    std::size_t id_;
};

}  // namespace rt
