/*
 * Converts an SDL key event into a key code and a character by trying sources in a fixed order.
 * Both methods ask a keypad function first, where -1 means the scancode is not handled there and
 * any other result is final. They then use the symbol of the active layout, and fall back to
 * usSymbol() when that symbol is of no use. keyCode() ignores shift, while charCode() applies
 * shift and Caps Lock at the end. No state is kept between calls.
 */
#include "platform/KeyMap.h"

#include "platform/Key.h"

#include <SDL.h>
#include <cstring>

namespace platform {

namespace {

int keypadCode(SDL_Scancode sc, bool numLock) {
    // With Num Lock off the keypad acts as the navigation block.
    switch (sc) {
    case SDL_SCANCODE_KP_0:
        return numLock ? key::NUMPAD_0.code : key::INSERT.code;
    case SDL_SCANCODE_KP_1:
        return numLock ? key::NUMPAD_1.code : key::END.code;
    case SDL_SCANCODE_KP_2:
        return numLock ? key::NUMPAD_2.code : key::DOWN.code;
    case SDL_SCANCODE_KP_3:
        return numLock ? key::NUMPAD_3.code : key::PAGE_DOWN.code;
    case SDL_SCANCODE_KP_4:
        return numLock ? key::NUMPAD_4.code : key::LEFT.code;
    case SDL_SCANCODE_KP_5:
        return numLock ? key::NUMPAD_5.code : key::NONUMLOCK_5.code;
    case SDL_SCANCODE_KP_6:
        return numLock ? key::NUMPAD_6.code : key::RIGHT.code;
    case SDL_SCANCODE_KP_7:
        return numLock ? key::NUMPAD_7.code : key::HOME.code;
    case SDL_SCANCODE_KP_8:
        return numLock ? key::NUMPAD_8.code : key::UP.code;
    case SDL_SCANCODE_KP_9:
        return numLock ? key::NUMPAD_9.code : key::PAGE_UP.code;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? key::NUMPAD_DECIMAL.code : key::DELETE.code;
    case SDL_SCANCODE_KP_MULTIPLY:
        return key::NUMPAD_MULTIPLY.code;
    case SDL_SCANCODE_KP_PLUS:
        return key::NUMPAD_ADD.code;
    case SDL_SCANCODE_KP_MINUS:
        return key::NUMPAD_SUBTRACT.code;
    case SDL_SCANCODE_KP_DIVIDE:
        return key::NUMPAD_DIVIDE.code;
    // Shares the main Enter key's code, so the two cannot be told apart afterwards.
    case SDL_SCANCODE_KP_ENTER:
        return key::ENTER.code;
    default:
        return -1;
    }
}

// Returns 0 for a keypad key that types nothing with Num Lock off, and -1 for a key not handled
// here. The two must stay distinct, since only -1 lets charCode() go on to the layout symbol.
int keypadChar(SDL_Scancode sc, bool numLock) {
    switch (sc) {
    case SDL_SCANCODE_KP_MULTIPLY:
        return '*';
    case SDL_SCANCODE_KP_PLUS:
        return '+';
    case SDL_SCANCODE_KP_MINUS:
        return '-';
    case SDL_SCANCODE_KP_DIVIDE:
        return '/';
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? '.' : 127;
    case SDL_SCANCODE_KP_0:
        return numLock ? '0' : 0;
    default:
        // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own case above. KP_5 gives '1'
        // + 4 = '5'.
        if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
            return numLock ? '1' + (sc - SDL_SCANCODE_KP_1) : 0;
        return -1;
    }
}

int symCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return key::A.code + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return key::ZERO.code + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1.code + (k - SDLK_F1);
    // SDL's codes for F13 onwards do not follow F12 directly, so they need a range of their own;
    // F14 gives 124 + 1 = 125.
    if (k >= SDLK_F13 && k <= SDLK_F15) return key::F13.code + (k - SDLK_F13);
    switch (k) {
    case SDLK_BACKSPACE:
        return key::BACKSPACE.code;
    case SDLK_TAB:
        return key::TAB.code;
    case SDLK_CLEAR:
        return key::NONUMLOCK_5.code;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return key::ENTER.code;
    // Left and right modifiers merge into one code.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return key::SHIFT.code;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return key::CONTROL.code;
    case SDLK_LALT:
    case SDLK_RALT:
        return key::ALT.code;
    case SDLK_PAUSE:
        return key::PAUSE.code;
    case SDLK_CAPSLOCK:
        return key::CAPSLOCK.code;
    case SDLK_ESCAPE:
        return key::ESCAPE.code;
    case SDLK_SPACE:
        return key::SPACE.code;
    case SDLK_PAGEUP:
        return key::PAGE_UP.code;
    case SDLK_PAGEDOWN:
        return key::PAGE_DOWN.code;
    case SDLK_END:
        return key::END.code;
    case SDLK_HOME:
        return key::HOME.code;
    case SDLK_LEFT:
        return key::LEFT.code;
    case SDLK_UP:
        return key::UP.code;
    case SDLK_RIGHT:
        return key::RIGHT.code;
    case SDLK_DOWN:
        return key::DOWN.code;
    case SDLK_INSERT:
        return key::INSERT.code;
    case SDLK_DELETE:
        return key::DELETE.code;
    case SDLK_NUMLOCKCLEAR:
        return key::NUMLOCK.code;
    case SDLK_SCROLLLOCK:
        return key::SCROLLLOCK.code;
    case SDLK_SEMICOLON:
        return key::SEMICOLON.code;
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return key::PLUS.code;
    case SDLK_COMMA:
        return key::COMMA.code;
    case SDLK_MINUS:
        return key::MINUS.code;
    case SDLK_PERIOD:
        return key::PERIOD.code;
    case SDLK_SLASH:
        return key::SLASH.code;
    case SDLK_BACKQUOTE:
        return key::BACKQUOTE.code;
    case SDLK_LEFTBRACKET:
        return key::LBRACKET.code;
    case SDLK_BACKSLASH:
        return key::BACKSLASH.code;
    case SDLK_RIGHTBRACKET:
        return key::RBRACKET.code;
    case SDLK_QUOTE:
        return key::QUOTE.code;
    default:
        return 0;
    }
}

// The US-layout symbol at a scancode, for keys whose symbol on the active
// layout has no code of its own (accented letters, shifted digits).
SDL_Keycode usSymbol(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
    // Scancodes run 1 to 9 and then 0, while the characters start at '0', so 0 is handled apart.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return SDLK_1 + (sc - SDL_SCANCODE_1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return SDLK_0;
    case SDL_SCANCODE_MINUS:
        return SDLK_MINUS;
    case SDL_SCANCODE_EQUALS:
        return SDLK_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET:
        return SDLK_LEFTBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET:
        return SDLK_RIGHTBRACKET;
    case SDL_SCANCODE_BACKSLASH:
    // The extra key of non-US keyboards has no US position and is treated as the backslash.
    case SDL_SCANCODE_NONUSBACKSLASH:
        return SDLK_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON:
        return SDLK_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE:
        return SDLK_QUOTE;
    case SDL_SCANCODE_GRAVE:
        return SDLK_BACKQUOTE;
    case SDL_SCANCODE_COMMA:
        return SDLK_COMMA;
    case SDL_SCANCODE_PERIOD:
        return SDLK_PERIOD;
    case SDL_SCANCODE_SLASH:
        return SDLK_SLASH;
    default:
        return SDLK_UNKNOWN;
    }
}

} // namespace

int KeyMap::keyCode(const SDL_Keysym& key) {
    int kp = keypadCode(key.scancode, (key.mod & KMOD_NUM) != 0);
    if (kp >= 0) return kp;
    int code = symCode(key.sym);
    // On a French layout the key at SDL_SCANCODE_2 has the symbol 'é', which has no code, so its
    // position gives '2' and code 50. An unknown position yields SDLK_UNKNOWN, for which symCode()
    // returns 0.
    return code ? code : symCode(usSymbol(key.scancode));
}

int KeyMap::charCode(const SDL_Keysym& key) {
    int kp = keypadChar(key.scancode, (key.mod & KMOD_NUM) != 0);
    if (kp >= 0) return kp;
    // These characters lie outside 32 to 126, so the printable range check below would lose them.
    switch (key.sym) {
    case SDLK_ESCAPE:
        return 27;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_DELETE:
        return 127;
    default:
        break;
    }
    SDL_Keycode sym = key.sym;
    // Covers accented letters, and also arrows and function keys, whose SDL codes are far above
    // 126; the latter have no US symbol and end as 0.
    if (sym < 32 || sym > 126) sym = usSymbol(key.scancode);
    if (sym < 32 || sym > 126) return 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    // Shift and Caps Lock cancel each other: either one alone gives 'A', both together give 'a'.
    // Caps Lock has no effect on digits and punctuation.
    if (sym >= 'a' && sym <= 'z') return (shift != ((key.mod & KMOD_CAPS) != 0)) ? sym - 'a' + 'A' : sym;
    if (!shift) return sym;
    // The two strings pair up by index and must stay equally long: '2' at index 1 becomes '@'.
    static const char kPlain[] = "1234567890-=[]\\;',./`";
    static const char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    const char* at = std::strchr(kPlain, int(sym));
    // A symbol not listed, such as space, is returned unchanged.
    return at ? kShifted[at - kPlain] : sym;
}

} // namespace platform
