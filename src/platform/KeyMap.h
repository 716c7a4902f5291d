#pragma once

struct SDL_Keysym;

namespace platform {

// Turns SDL key events into the engine's key and character codes. Letters,
// digits and punctuation follow the key's symbol on the active layout and
// fall back to its position on a US keyboard; keypad keys follow their
// position and the Num Lock state.
class KeyMap {
public:
    // The engine's key code, or 0 for a key that has none.
    static int keyCode(const SDL_Keysym& key);
    // The character the key types with the shift and caps state of the
    // event (27 for Escape, 13 for Enter), or 0.
    static int charCode(const SDL_Keysym& key);
};

} // namespace platform
