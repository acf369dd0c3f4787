/*
 * Translates SDL key codes into the runtime's key codes and, separately, into character codes.
 * Both functions are stateless lookups that test contiguous ranges by arithmetic and the remaining
 * keys one by one, with 0 for a key they do not know. The window's event handler calls both for
 * each key press and release and delivers the two results together.
 */
#include "rt/backend/KeyMap.h"

#include <SDL.h>

#include "rt/display/Events.h"

namespace rt {

uint32_t keyCodeFromSdl(int32_t k) {
    // SDL names letter keys by their small letter whatever shift does: SDLK_c (99) becomes 'C'
    // (67).
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint32_t>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Keyboard::F1 + static_cast<uint32_t>(k - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so keypad 0 needs its own case below. Keypad 5
    // gives 101.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + static_cast<uint32_t>(k - SDLK_KP_1);
    switch (k) {
        case SDLK_ESCAPE: return Keyboard::BACK;
        case SDLK_AC_BACK: return Keyboard::BACK;
        case SDLK_MENU: return Keyboard::MENU;
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return Keyboard::ALTERNATE;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_PAGEUP: return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
        case SDLK_END: return Keyboard::END;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_KP_0: return 96;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

uint32_t charCodeFromSdl(int32_t k, bool shift) {
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return 13;
    if (k == SDLK_BACKSPACE) return 8;
    if (k == SDLK_TAB) return 9;
    if (k == SDLK_ESCAPE) return 27;
    // Must come before the printable range, which would return small letters even with shift held.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint32_t>((shift ? 'A' : 'a') + (k - SDLK_a));
    // Shift is not applied here: shift with the 1 key still gives 49. Delete (127) and SDL's codes
    // for keys without a character lie outside and give 0.
    if (k >= 32 && k < 127) return static_cast<uint32_t>(k);
    return 0;
}

}  // namespace rt
