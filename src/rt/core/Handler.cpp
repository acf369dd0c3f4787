/*
 * Implements the parts of Handler that need no template: the null check before a call, the serials
 * that tell anonymous callables apart, and a hash that agrees with Identity's comparison.
 */
#include "rt/core/Handler.h"

#include <atomic>

#include "rt/core/Error.h"

namespace rt {

void throwArgumentTypeError(const char* expected) {
    throw TypeError(std::string("Error #1034: Type Coercion failed: argument is not a ") + expected + ".");
}

uint64_t Handler::nextSerial() {
    static uint64_t serial = 0;  // single-threaded by design
    // The first serial is 1, since 0 marks methods and free functions, which are told apart by
    // owner and tag.
    return ++serial;
}

Handler Handler::fromArgs(Fn fn) {
    Handler h;
    h.fn_ = std::move(fn);
    h.id_.serial = nextSerial();
    return h;
}

Value Handler::call(const Args& args) const {
    if (!fn_) throw TypeError("Error #1006: call of a null function.");
    return fn_(args);
}

// Identity::type is left out: equal identities still hash alike, and == separates the rest.
size_t Handler::hash() const {
    size_t h = std::hash<const void*>()(id_.owner);
    h ^= std::hash<uint64_t>()(id_.serial) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    uint64_t a = 0, b = 0;
    std::memcpy(&a, id_.tag.data(), 8);
    std::memcpy(&b, id_.tag.data() + 8, 8);
    h ^= std::hash<uint64_t>()(a) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<uint64_t>()(b) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

}  // namespace rt
