/*
 * Checks how KeyMap turns an SDL key description into a key code and a character code. The first
 * test compares hand-built keys with a table of expected numbers; the second runs the constants
 * and typing function of Key.h through the same mapping, so scripted and real key presses cannot
 * drift apart. Both build their SDL_Keysym with one helper and need no window or SDL events.
 */
#include "platform/KeyMap.h"

#include "platform/Key.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Fills in the physical key (scancode), the symbol the layout gives it (sym) and the modifiers.
// The braces zero the remaining field, so nothing undefined reaches KeyMap.
SDL_Keysym keysym(SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = sc;
    k.sym = sym;
    k.mod = mod;
    return k;
}

} // namespace

// The key code names the key and ignores shift and caps lock, while the character follows them: Z
// with shift keeps 90 but types 'Z', and 9 with shift keeps 57 but types '('. Changing a number
// here changes what listeners receive in keyCode or charCode.
TEST(KeyMap, CodesOfTheEngineTable) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        // A charCode of 0 means that the key types nothing, as with arrows and function keys. It
        // can differ from the code even for keys that do type: DELETE has code 46 and character
        // 127.
        int code, charCode;
    };
    // Num lock decides the keypad digits: with it they count up from 96, so 5 gives 101 and '5';
    // without it they act as navigation keys, so 8 gives 38 like UP, and 5 gives 12 with no
    // character. The symbol goes before the physical key: the Q position with symbol a gives 65.
    // When the symbol has no code, the position decides, so 0xE9 on the 2 key gives 50 and '2'. A
    // key known by neither gives 0 for both.
    const Case cases[] = {
        {"A", keysym(SDL_SCANCODE_A, SDLK_a), 65, 'a'},
        {"shift Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT), 90, 'Z'},
        {"caps Q", keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS), 81, 'Q'},
        {"ZERO", keysym(SDL_SCANCODE_0, SDLK_0), 48, '0'},
        {"shift NINE", keysym(SDL_SCANCODE_9, SDLK_9, KMOD_RSHIFT), 57, '('},
        {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), 112, 0},
        {"F12", keysym(SDL_SCANCODE_F12, SDLK_F12), 123, 0},
        {"ESCAPE", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 27, 27},
        {"ENTER", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), 13, 13},
        {"SPACE", keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), 32, 32},
        {"TAB", keysym(SDL_SCANCODE_TAB, SDLK_TAB), 9, 9},
        {"BACKSPACE", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 8, 8},
        {"DELETE", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), 46, 127},
        {"LEFT", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), 37, 0},
        {"UP", keysym(SDL_SCANCODE_UP, SDLK_UP), 38, 0},
        {"RIGHT", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), 39, 0},
        {"DOWN", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), 40, 0},
        {"right SHIFT", keysym(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), 16, 0},
        {"left CONTROL", keysym(SDL_SCANCODE_LCTRL, SDLK_LCTRL), 17, 0},
        {"right ALT", keysym(SDL_SCANCODE_RALT, SDLK_RALT), 18, 0},
        {"CAPSLOCK", keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), 20, 0},
        {"PLUS", keysym(SDL_SCANCODE_EQUALS, SDLK_EQUALS), 187, '='},
        {"shift PLUS", keysym(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT), 187, '+'},
        {"MINUS", keysym(SDL_SCANCODE_MINUS, SDLK_MINUS), 189, '-'},
        {"COMMA", keysym(SDL_SCANCODE_COMMA, SDLK_COMMA), 188, ','},
        {"PERIOD", keysym(SDL_SCANCODE_PERIOD, SDLK_PERIOD), 190, '.'},
        {"SLASH", keysym(SDL_SCANCODE_SLASH, SDLK_SLASH), 191, '/'},
        {"SEMICOLON", keysym(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON), 186, ';'},
        {"QUOTE", keysym(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), 222, '\''},
        {"LBRACKET", keysym(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET), 219, '['},
        {"RBRACKET", keysym(SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET), 221, ']'},
        {"BACKSLASH", keysym(SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH), 220, '\\'},
        {"backquote", keysym(SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE), 192, '`'},
        {"keypad 5 num lock", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), 101, '5'},
        {"keypad 0 num lock", keysym(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), 96, '0'},
        {"keypad 9 num lock", keysym(SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM), 105, '9'},
        {"NONUMLOCK_5", keysym(SDL_SCANCODE_KP_5, SDLK_KP_5), 12, 0},
        {"keypad 8 without num lock", keysym(SDL_SCANCODE_KP_8, SDLK_UP), 38, 0},
        {"keypad 2 without num lock", keysym(SDL_SCANCODE_KP_2, SDLK_KP_2), 40, 0},
        {"keypad 4 without num lock", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), 37, 0},
        {"keypad 6 without num lock", keysym(SDL_SCANCODE_KP_6, SDLK_KP_6), 39, 0},
        {"keypad enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), 13, 13},
        {"keypad plus", keysym(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), 107, '+'},
        // An accented letter on a foreign layout falls back to the key's place.
        {"layout symbol without code", keysym(SDL_SCANCODE_2, 0xE9), 50, '2'},
        {"layout letter", keysym(SDL_SCANCODE_Q, SDLK_a), 65, 'a'},
        {"unknown", keysym(SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), 0, 0},
    };
    // The two functions are checked separately for each row, so a failure names the key and shows
    // which of its two numbers is wrong.
    for (const auto& c : cases) {
        EXPECT_EQ(KeyMap::keyCode(c.key), c.code) << c.name;
        EXPECT_EQ(KeyMap::charCode(c.key), c.charCode) << c.name;
    }
}

// The key constants' unshifted characters are what the window host reports
// for those keys, so that scripted typing matches real typing.
TEST(KeyMap, KeyConstantsTypeWhatTheWindowReports) {
    // Holds unshifted characters alone, as the keysyms below carry no modifier; a capital or '+'
    // would need shift to match.
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789-=[]\\;',./` ")) {
        // SDL gives printable keys the value of their unshifted character, so 'a' is SDLK_a and a
        // cast is enough. The scancode is then looked up from that symbol.
        const SDL_Keycode sym = static_cast<SDL_Keycode>(c);
        const SDL_Keysym k = keysym(SDL_GetScancodeFromKey(sym), sym);
        const Key typed = key::typing(c);
        EXPECT_EQ(typed.code, KeyMap::keyCode(k)) << c;
        EXPECT_EQ(typed.charCode, KeyMap::charCode(k)) << c;
    }
    // These keys come as named constants and not through key::typing, so each has to be paired
    // with its SDL symbol by hand.
    for (const Key& special : {key::ESCAPE, key::ENTER, key::BACKSPACE, key::TAB, key::DELETE}) {
        // DELETE is the fallback of this chain: a constant added to the list above without a
        // branch of its own would be compared with the delete key.
        const SDL_Keycode sym = special == key::ENTER       ? SDLK_RETURN
                                : special == key::ESCAPE    ? SDLK_ESCAPE
                                : special == key::BACKSPACE ? SDLK_BACKSPACE
                                : special == key::TAB       ? SDLK_TAB
                                                            : SDLK_DELETE;
        const SDL_Keysym k = keysym(SDL_GetScancodeFromKey(sym), sym);
        EXPECT_EQ(special.code, KeyMap::keyCode(k)) << special.name;
        EXPECT_EQ(special.charCode, KeyMap::charCode(k)) << special.name;
    }
}
