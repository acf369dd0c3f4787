// Key codes of SDL's keyboard events mapped to the app runtime's key
// codes (US layout codes: letters are their capitals, digits their ASCII
// codes, Enter 13, arrows 37-40 ...). Escape is the device's back key.
#pragma once

#include <cstdint>

namespace rt {

// 0 when the key has no code in the app runtime.
uint32_t keyCodeFromSdl(int32_t sdlKeycode);
// The character code a key produces without text input (printable ASCII,
// Enter, Backspace, Tab), else 0.
uint32_t charCodeFromSdl(int32_t sdlKeycode, bool shift);

}  // namespace rt
