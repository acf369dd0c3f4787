// The failures the library raises itself. Library errors are plain rt::Error
// with error number 0; a use of something absent (a null argument, a field
// that dispose released) is the runtime's null-reference error.
#pragma once

#include <string>

namespace tw::vessik {

[[noreturn]] void throwNullReference();
[[noreturn]] void throwError(const std::string& message);
[[noreturn]] void throwEndOfFile();

// Throws the null-reference error when p is null; returns p otherwise.
template <class P>
inline P& need(P& p) {
    if (!p) throwNullReference();
    return p;
}

}  // namespace tw::vessik

namespace tw::vessik {

// The runtime's error for a null argument (writeBytes of null).
[[noreturn]] void throwNullArgument();

}  // namespace tw::vessik
