/*
 * Defines the key table once and derives from it both the named constants in platform::key and the
 * ALL array that the lookups search. The table is a macro that applies its ENTRY argument to each
 * row, so a new row adds the constant and the array element together. byCode() turns a key code
 * back into its full Key, and typing() goes from a character to the key that produces it. Both
 * walk ALL from the front, so among matching rows the earlier one wins. Nothing here is mutable,
 * and the lookups are constexpr, so they can also run at compile time.
 */
#pragma once

#include <string_view>

namespace platform {

// A key as the hosts report it: its name, its key code and the character
// it types without shift (0 for none). Code names keys through the
// constants of platform::key, never by free text or number.
struct Key {
    // For table keys this views a string literal, such as "A", which lives as long as the program,
    // so those keys can be copied and stored freely. A Key built by hand around a temporary string
    // would be left with a dangling view.
    std::string_view name;
    // Tells keys apart where the character cannot: FIVE is 53 and NUMPAD_5 is 101, though both
    // type '5'. Codes are unique across the table. KeyMap.cpp computes codes as offsets from A,
    // ZERO, F1 and F13, so letters, digits and function keys must keep consecutive codes; SDLK_c,
    // for example, gives 65 + 2 = 67. No row uses 0, which marks the absence of a key.
    int code;
    // Holds the unshifted character, so A has 'a' and PLUS has '=', not '+'. Control characters
    // count too: ENTER has 13, TAB 9, ESCAPE 27 and DELETE 127. Several keys may share one value,
    // as MINUS and NUMPAD_SUBTRACT both have '-', so a character alone does not identify a key.
    int charCode;
    // Compares all three members, the name by its text and not its address, so FIVE and NUMPAD_5
    // differ. Key{} is unequal to every table key, which gives callers a test for a failed lookup.
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Every key code the hosts deliver: name, code, unshifted character.
#define DUVESSA_PLATFORM_KEYS(ENTRY)                                                                         \
    ENTRY(A, 65, 'a')                                                                                        \
    ENTRY(B, 66, 'b')                                                                                        \
    ENTRY(C, 67, 'c')                                                                                        \
    ENTRY(D, 68, 'd')                                                                                        \
    ENTRY(E, 69, 'e')                                                                                        \
    ENTRY(F, 70, 'f')                                                                                        \
    ENTRY(G, 71, 'g')                                                                                        \
    ENTRY(H, 72, 'h')                                                                                        \
    ENTRY(I, 73, 'i')                                                                                        \
    ENTRY(J, 74, 'j')                                                                                        \
    ENTRY(K, 75, 'k')                                                                                        \
    ENTRY(L, 76, 'l')                                                                                        \
    ENTRY(M, 77, 'm')                                                                                        \
    ENTRY(N, 78, 'n')                                                                                        \
    ENTRY(O, 79, 'o')                                                                                        \
    ENTRY(P, 80, 'p')                                                                                        \
    ENTRY(Q, 81, 'q')                                                                                        \
    ENTRY(R, 82, 'r')                                                                                        \
    ENTRY(S, 83, 's')                                                                                        \
    ENTRY(T, 84, 't')                                                                                        \
    ENTRY(U, 85, 'u')                                                                                        \
    ENTRY(V, 86, 'v')                                                                                        \
    ENTRY(W, 87, 'w')                                                                                        \
    ENTRY(X, 88, 'x')                                                                                        \
    ENTRY(Y, 89, 'y')                                                                                        \
    ENTRY(Z, 90, 'z')                                                                                        \
    ENTRY(ZERO, 48, '0')                                                                                     \
    ENTRY(ONE, 49, '1')                                                                                      \
    ENTRY(TWO, 50, '2')                                                                                      \
    ENTRY(THREE, 51, '3')                                                                                    \
    ENTRY(FOUR, 52, '4')                                                                                     \
    ENTRY(FIVE, 53, '5')                                                                                     \
    ENTRY(SIX, 54, '6')                                                                                      \
    ENTRY(SEVEN, 55, '7')                                                                                    \
    ENTRY(EIGHT, 56, '8')                                                                                    \
    ENTRY(NINE, 57, '9')                                                                                     \
    ENTRY(F1, 112, 0)                                                                                        \
    ENTRY(F2, 113, 0)                                                                                        \
    ENTRY(F3, 114, 0)                                                                                        \
    ENTRY(F4, 115, 0)                                                                                        \
    ENTRY(F5, 116, 0)                                                                                        \
    ENTRY(F6, 117, 0)                                                                                        \
    ENTRY(F7, 118, 0)                                                                                        \
    ENTRY(F8, 119, 0)                                                                                        \
    ENTRY(F9, 120, 0)                                                                                        \
    ENTRY(F10, 121, 0)                                                                                       \
    ENTRY(F11, 122, 0)                                                                                       \
    ENTRY(F12, 123, 0)                                                                                       \
    ENTRY(F13, 124, 0)                                                                                       \
    ENTRY(F14, 125, 0)                                                                                       \
    ENTRY(F15, 126, 0)                                                                                       \
    ENTRY(ESCAPE, 27, 27)                                                                                    \
    ENTRY(MINUS, 189, '-')                                                                                   \
    ENTRY(PLUS, 187, '=')                                                                                    \
    ENTRY(DELETE, 46, 127)                                                                                   \
    ENTRY(BACKSPACE, 8, 8)                                                                                   \
    ENTRY(LBRACKET, 219, '[')                                                                                \
    ENTRY(RBRACKET, 221, ']')                                                                                \
    ENTRY(BACKSLASH, 220, '\\')                                                                              \
    ENTRY(CAPSLOCK, 20, 0)                                                                                   \
    ENTRY(SEMICOLON, 186, ';')                                                                               \
    ENTRY(QUOTE, 222, '\'')                                                                                  \
    ENTRY(ENTER, 13, 13)                                                                                     \
    ENTRY(SHIFT, 16, 0)                                                                                      \
    ENTRY(COMMA, 188, ',')                                                                                   \
    ENTRY(PERIOD, 190, '.')                                                                                  \
    ENTRY(SLASH, 191, '/')                                                                                   \
    ENTRY(CONTROL, 17, 0)                                                                                    \
    ENTRY(ALT, 18, 0)                                                                                        \
    ENTRY(SPACE, 32, ' ')                                                                                    \
    ENTRY(UP, 38, 0)                                                                                         \
    ENTRY(DOWN, 40, 0)                                                                                       \
    ENTRY(LEFT, 37, 0)                                                                                       \
    ENTRY(RIGHT, 39, 0)                                                                                      \
    ENTRY(NONUMLOCK_5, 12, 0)                                                                                \
    ENTRY(TAB, 9, 9)                                                                                         \
    ENTRY(BACKQUOTE, 192, '`')                                                                               \
    ENTRY(PAUSE, 19, 0)                                                                                      \
    ENTRY(PAGE_UP, 33, 0)                                                                                    \
    ENTRY(PAGE_DOWN, 34, 0)                                                                                  \
    ENTRY(END, 35, 0)                                                                                        \
    ENTRY(HOME, 36, 0)                                                                                       \
    ENTRY(INSERT, 45, 0)                                                                                     \
    ENTRY(NUMLOCK, 144, 0)                                                                                   \
    ENTRY(SCROLLLOCK, 145, 0)                                                                                \
    ENTRY(NUMPAD_0, 96, '0')                                                                                 \
    ENTRY(NUMPAD_1, 97, '1')                                                                                 \
    ENTRY(NUMPAD_2, 98, '2')                                                                                 \
    ENTRY(NUMPAD_3, 99, '3')                                                                                 \
    ENTRY(NUMPAD_4, 100, '4')                                                                                \
    ENTRY(NUMPAD_5, 101, '5')                                                                                \
    ENTRY(NUMPAD_6, 102, '6')                                                                                \
    ENTRY(NUMPAD_7, 103, '7')                                                                                \
    ENTRY(NUMPAD_8, 104, '8')                                                                                \
    ENTRY(NUMPAD_9, 105, '9')                                                                                \
    ENTRY(NUMPAD_MULTIPLY, 106, '*')                                                                         \
    ENTRY(NUMPAD_ADD, 107, '+')                                                                              \
    ENTRY(NUMPAD_SUBTRACT, 109, '-')                                                                         \
    ENTRY(NUMPAD_DECIMAL, 110, '.')                                                                          \
    ENTRY(NUMPAD_DIVIDE, 111, '/')

namespace key {
// N serves twice, as the identifier and, through #N, as the name text: ENTRY(A, 65, 'a') becomes
// inline constexpr Key A{"A", 65, 'a'}. The braces fill Key by position, so the order of its
// members must match the order of the table's columns. With inline, all files that include this
// header share one object per key.
#define DUVESSA_KEY_CONSTANT(N, CODE, CHAR) inline constexpr Key N{#N, CODE, CHAR};
// Must come before ALL, whose elements are the names declared here. The first column of a row has
// to be a valid identifier, so the digits appear as words, ZERO to NINE. Repeating a name would
// fail to compile, but repeating a code would compile and leave the later row out of reach of
// byCode().
DUVESSA_PLATFORM_KEYS(DUVESSA_KEY_CONSTANT)
#undef DUVESSA_KEY_CONSTANT

inline constexpr Key ALL[] = {
#define DUVESSA_KEY_ENTRY(N, CODE, CHAR) N,
    DUVESSA_PLATFORM_KEYS(DUVESSA_KEY_ENTRY)
#undef DUVESSA_KEY_ENTRY
};

// The key of that code, or none (name empty, code 0).
constexpr Key byCode(int code) {
    // A linear scan that copies out the first match. byCode(13) gives ENTER for the keypad's Enter
    // as well, because the table has no separate row for it and KeyMap reports 13 for both.
    for (const Key& k : ALL)
        if (k.code == code) return k;
    // Empty braces also set charCode to 0. A code of 0 ends here too, so the 0 that
    // KeyMap::keyCode() returns for an unmapped key becomes this empty Key.
    return {};
}

// The key that types the character without shift on a US layout, or none.
constexpr Key typing(char c) {
    // The table stores letters in lower case, so 'Q' becomes 'q' (81 - 65 + 97 = 113) and both
    // give key Q. Only letters are folded: '!' is not turned into '1' and finds no key.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Codes 96 to 111 are the keypad rows and are skipped. For digits, '-', '.' and '/' the main
    // rows come first in the table and would win anyway, but '*' and '+' stand only on keypad
    // rows: without the skip, typing('*') would give NUMPAD_MULTIPLY. The test goes by code, so a
    // keypad row added outside this range would become a candidate.
    for (const Key& k : ALL)
        if (k.code < 96 || k.code > 111)
            if (k.charCode == c) return k;
    // Reached for shifted symbols such as '*', '+' or '?', and for characters outside ASCII. A
    // caller that wants the key behind a shifted symbol has to pass the unshifted one: '?' shares
    // a key with '/', so typing('/') gives SLASH.
    return {};
}
} // namespace key

} // namespace platform
