/*
 * Raises the library's failures as runtime exceptions: numbered TypeError or EOFError where the
 * runtime has an error of its own, rt::Error with number 0 for a library message.
 */
#include "com/vessik/util/Errors.h"

#include "rt/core/Error.h"

namespace tw::vessik {

void throwNullReference() {
    throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.", 1009);
}

void throwError(const std::string& message) { throw rt::Error(message, 0); }

void throwEndOfFile() { throw rt::EOFError("Error #2030: End of file was encountered.", 2030); }

}  // namespace tw::vessik

namespace tw::vessik {

void throwNullArgument() { throw rt::TypeError("Error #2007: Parameter source must be non-null.", 2007); }

}  // namespace tw::vessik
