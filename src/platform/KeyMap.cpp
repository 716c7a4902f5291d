#include "platform/KeyMap.h"

#include <SDL.h>
#include <cstring>

namespace platform {

namespace {

int keypadCode(SDL_Scancode sc, bool numLock) {
    // With Num Lock off the keypad acts as the navigation block.
    switch (sc) {
    case SDL_SCANCODE_KP_0:
        return numLock ? 96 : 45;
    case SDL_SCANCODE_KP_1:
        return numLock ? 97 : 35;
    case SDL_SCANCODE_KP_2:
        return numLock ? 98 : 40;
    case SDL_SCANCODE_KP_3:
        return numLock ? 99 : 34;
    case SDL_SCANCODE_KP_4:
        return numLock ? 100 : 37;
    case SDL_SCANCODE_KP_5:
        return numLock ? 101 : 12;
    case SDL_SCANCODE_KP_6:
        return numLock ? 102 : 39;
    case SDL_SCANCODE_KP_7:
        return numLock ? 103 : 36;
    case SDL_SCANCODE_KP_8:
        return numLock ? 104 : 38;
    case SDL_SCANCODE_KP_9:
        return numLock ? 105 : 33;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? 110 : 46;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_KP_ENTER:
        return 13;
    default:
        return -1;
    }
}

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
        if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
            return numLock ? '1' + (sc - SDL_SCANCODE_KP_1) : 0;
        return -1;
    }
}

int symCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    if (k >= SDLK_F13 && k <= SDLK_F15) return 124 + (k - SDLK_F13);
    switch (k) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_CLEAR:
        return 12;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_NUMLOCKCLEAR:
        return 144;
    case SDLK_SCROLLLOCK:
        return 145;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_BACKSLASH:
        return 220;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_QUOTE:
        return 222;
    default:
        return 0;
    }
}

// The US-layout symbol at a scancode, for keys whose symbol on the active
// layout has no code of its own (accented letters, shifted digits).
SDL_Keycode usSymbol(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return SDLK_a + (sc - SDL_SCANCODE_A);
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
    return code ? code : symCode(usSymbol(key.scancode));
}

int KeyMap::charCode(const SDL_Keysym& key) {
    int kp = keypadChar(key.scancode, (key.mod & KMOD_NUM) != 0);
    if (kp >= 0) return kp;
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
    if (sym < 32 || sym > 126) sym = usSymbol(key.scancode);
    if (sym < 32 || sym > 126) return 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (sym >= 'a' && sym <= 'z') return (shift != ((key.mod & KMOD_CAPS) != 0)) ? sym - 'a' + 'A' : sym;
    if (!shift) return sym;
    static const char kPlain[] = "1234567890-=[]\\;',./`";
    static const char kShifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    const char* at = std::strchr(kPlain, int(sym));
    return at ? kShifted[at - kPlain] : sym;
}

} // namespace platform
