// A callable with an identity, standing in for the script language's
// function values. A method taken from an object is identified by the pair
// (object, method): taking the same method of the same object again gives an
// equal Handler, so schedulers, listeners and bindings can find, replace and
// remove jobs by naming the method again. Other callables get a fresh identity
// when made; copies share it. std::functions are never compared.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rt/core/Value.h"

namespace rt {

// Conversion of a dynamic argument to a typed parameter.
template <class T, class = void>
struct ValueCast;

template <>
struct ValueCast<Value> {
    // By reference: a `const Value&` parameter takes the argument without a
    // copy (a long text passed along a chain of handlers stays one text).
    static const Value& get(const Value& v) { return v; }
};
template <>
struct ValueCast<bool> {
    static bool get(const Value& v) { return v.toBoolean(); }
};
template <>
struct ValueCast<int> {
    static int get(const Value& v) { return v.toInt32(); }
};
template <>
struct ValueCast<unsigned> {
    static unsigned get(const Value& v) { return v.toUint32(); }
};
template <>
struct ValueCast<double> {
    static double get(const Value& v) { return v.toNumber(); }
};
template <>
struct ValueCast<std::string> {
    static std::string get(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }
};
template <class T>
struct ValueCast<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<NativeObject, T>>> {
    static std::shared_ptr<T> get(const Value& v) { return v.native<T>(); }
};
template <class T>
struct ValueCast<T, std::enable_if_t<std::is_base_of_v<NativeObject, T>>> {
    // Used for T& parameters: a missing or mistyped argument throws.
    static T& get(const Value& v);
};

[[noreturn]] void throwArgumentTypeError(const char* expected);

template <class T>
T& ValueCast<T, std::enable_if_t<std::is_base_of_v<NativeObject, T>>>::get(const Value& v) {
    auto p = v.native<T>();
    if (!p) throwArgumentTypeError(typeid(T).name());
    return *p;
}

class EventDispatcher;

// Base of every object whose methods listen on dispatchers other than
// itself. Adding a listener taken from such an object's method records the
// dispatcher here, and the object's destruction removes those listeners, so
// no listener can outlive its object (the way the scheduler drops a
// component's jobs). Copies start with no registrations of their own.
class ListenerOwner {
public:
    ListenerOwner() = default;
    ListenerOwner(const ListenerOwner&) {}
    ListenerOwner& operator=(const ListenerOwner&) { return *this; }
    ~ListenerOwner();

private:
    friend class EventDispatcher;
    struct Link {
        EventDispatcher* dispatcher;
        uint64_t serial;    // tells a live dispatcher from a new one at the same address
        const void* owner;  // the handler's owner: this object as its own class
    };
    void recordLink(EventDispatcher* d, uint64_t serial, const void* owner);
    std::vector<Link> links_;
};

template <class T>
Value toValue(T&& t) {
    return Value(std::forward<T>(t));
}

class Handler {
public:
    using Fn = std::function<Value(const Args&)>;

    struct Identity {
        const void* owner = nullptr;
        std::array<unsigned char, 16> tag{};
        const std::type_info* type = nullptr;
        uint64_t serial = 0;  // non-zero for anonymous callables
        bool operator==(const Identity& o) const {
            return owner == o.owner && serial == o.serial && tag == o.tag &&
                   (type == o.type || (type && o.type && *type == *o.type));
        }
    };

    Handler() = default;
    Handler(std::nullptr_t) {}

    // An anonymous callable taking the dynamic argument list.
    static Handler fromArgs(Fn fn);
    // An anonymous callable of any signature; arguments are converted from
    // the dynamic list (missing ones read as undefined).
    template <class F>
    static Handler fn(F&& f) {
        Handler h;
        h.fn_ = adapt(std::function(std::forward<F>(f)));
        h.id_.serial = nextSerial();
        return h;
    }

    // A method of an object; identity (obj, method).
    template <class T, class R, class... A>
    Handler(T* obj, R (T::*m)(A...)) {
        setMethodIdentity(obj, m);
        fn_ = adaptMember(obj, m);
    }
    template <class T, class R, class... A>
    Handler(T* obj, R (T::*m)(A...) const) {
        setMethodIdentity(obj, m);
        fn_ = adaptMember(obj, m);
    }
    // A method of a shared object, held weakly: once the object is gone the
    // call does nothing and returns undefined.
    template <class T, class R, class... A>
    Handler(const std::shared_ptr<T>& obj, R (T::*m)(A...)) {
        setMethodIdentity(obj.get(), m);
        // Such a handler may be kept and added after its object is gone: it
        // names its ListenerOwner only while the object lives.
        if (lifetime_) {
            lifetimeAlive_ = obj;
            lifetimeWeak_ = true;
        }
        std::weak_ptr<T> w = obj;
        fn_ = [w, m](const Args& args) -> Value {
            auto p = w.lock();
            if (!p) return Value();
            T* raw = p.get();
            return invokeWith<R, A...>(
                [raw, m](A... a) -> R { return (raw->*m)(std::forward<A>(a)...); }, args,
                std::index_sequence_for<A...>{});
        };
    }
    // A free function; identity is the function itself.
    template <class R, class... A>
    Handler(R (*f)(A...)) {
        std::memcpy(id_.tag.data(), &f, sizeof f);
        id_.type = &typeid(f);
        fn_ = adapt(std::function<R(A...)>(f));
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool isNull() const { return !fn_; }

    Value call(const Args& args = {}) const;
    template <class... P>
    Value operator()(P&&... p) const {
        return call(Args{Value(std::forward<P>(p))...});
    }

    bool operator==(const Handler& o) const {
        if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
        return id_ == o.id_;
    }
    bool operator!=(const Handler& o) const { return !(*this == o); }
    size_t hash() const;
    const Identity& identity() const { return id_; }
    // The object a method handler was taken from (null otherwise).
    const void* owner() const { return id_.owner; }
    // That object as a ListenerOwner, when its class is one (null otherwise,
    // and for a weakly held object that is gone).
    ListenerOwner* lifetimeOwner() const {
        return lifetimeWeak_ && lifetimeAlive_.expired() ? nullptr : lifetime_;
    }

private:
    static uint64_t nextSerial();

    template <class T, class M>
    void setMethodIdentity(T* obj, M m) {
        static_assert(sizeof(M) <= 16, "member pointer larger than tag");
        id_.owner = obj;
        std::memcpy(id_.tag.data(), &m, sizeof m);
        id_.type = &typeid(M);
        if constexpr (std::is_base_of_v<ListenerOwner, T>)
            lifetime_ = const_cast<ListenerOwner*>(static_cast<const ListenerOwner*>(obj));
    }

    template <class R, class... A, class F, size_t... I>
    static Value invokeWith(F&& f, const Args& args, std::index_sequence<I...>) {
        static const Value undef;
        auto arg = [&](size_t i) -> const Value& { return i < args.size() ? args[i] : undef; };
        if constexpr (sizeof...(A) == 1 &&
                      std::is_same_v<std::decay_t<std::tuple_element_t<0, std::tuple<A..., void>>>, Args>) {
            // A single `const Args&` parameter takes the whole list.
            if constexpr (std::is_void_v<R>) {
                f(args);
                return Value();
            } else {
                return Value(f(args));
            }
        } else {
            if constexpr (std::is_void_v<R>) {
                f(ValueCast<std::decay_t<A>>::get(arg(I))...);
                return Value();
            } else {
                return Value(f(ValueCast<std::decay_t<A>>::get(arg(I))...));
            }
        }
    }

    template <class R, class... A>
    static Fn adapt(std::function<R(A...)> f) {
        return [f = std::move(f)](const Args& args) -> Value {
            return invokeWith<R, A...>(f, args, std::index_sequence_for<A...>{});
        };
    }
    template <class T, class R, class... A>
    static Fn adaptMember(T* obj, R (T::*m)(A...)) {
        return [obj, m](const Args& args) -> Value {
            return invokeWith<R, A...>([obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); },
                                       args, std::index_sequence_for<A...>{});
        };
    }
    template <class T, class R, class... A>
    static Fn adaptMember(T* obj, R (T::*m)(A...) const) {
        return [obj, m](const Args& args) -> Value {
            return invokeWith<R, A...>([obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); },
                                       args, std::index_sequence_for<A...>{});
        };
    }

    Fn fn_;
    Identity id_;
    ListenerOwner* lifetime_ = nullptr;
    std::weak_ptr<const void> lifetimeAlive_;  // for weakly held objects only
    bool lifetimeWeak_ = false;
};

struct HandlerHash {
    size_t operator()(const Handler& h) const { return h.hash(); }
};

}  // namespace rt
