/*
 * Turns key-down and key-up events into per-key state that is polled once a frame. The constructor
 * fills a table indexed by key code and a name index into it, so queries by name and by key end at
 * the same record. Events change a record at once, while update() ages the two short-lived states
 * and has to run once per frame for them to last one frame. A record may also drive a named bool,
 * which is what pressed() reads.
 */
#include "mirel/MrlKeyboard.h"

namespace mirel {

MrlKeyboard::MrlKeyboard() {
    _lookup.reserve(keyTable().size());
    for (const platform::Key& k : keyTable())
        addKey(std::string(k.name), k.code);
}

// The table holds member pointers rather than addresses, so one static copy serves every keyboard
// and is bound to this object only on return. The result points into this keyboard: a copied
// record would go on writing the original's flags, hence the deleted copy operations.
bool* MrlKeyboard::flagFor(const std::string& n) {
    static const std::unordered_map<std::string, bool MrlKeyboard::*> fields = {
        {"A", &MrlKeyboard::A},
        {"B", &MrlKeyboard::B},
        {"C", &MrlKeyboard::C},
        {"D", &MrlKeyboard::D},
        {"E", &MrlKeyboard::E},
        {"F", &MrlKeyboard::F},
        {"G", &MrlKeyboard::G},
        {"H", &MrlKeyboard::H},
        {"I", &MrlKeyboard::I},
        {"J", &MrlKeyboard::J},
        {"K", &MrlKeyboard::K},
        {"L", &MrlKeyboard::L},
        {"M", &MrlKeyboard::M},
        {"N", &MrlKeyboard::N},
        {"O", &MrlKeyboard::O},
        {"P", &MrlKeyboard::P},
        {"Q", &MrlKeyboard::Q},
        {"R", &MrlKeyboard::R},
        {"S", &MrlKeyboard::S},
        {"T", &MrlKeyboard::T},
        {"U", &MrlKeyboard::U},
        {"V", &MrlKeyboard::V},
        {"W", &MrlKeyboard::W},
        {"X", &MrlKeyboard::X},
        {"Y", &MrlKeyboard::Y},
        {"Z", &MrlKeyboard::Z},
        {"ZERO", &MrlKeyboard::ZERO},
        {"ONE", &MrlKeyboard::ONE},
        {"TWO", &MrlKeyboard::TWO},
        {"THREE", &MrlKeyboard::THREE},
        {"FOUR", &MrlKeyboard::FOUR},
        {"FIVE", &MrlKeyboard::FIVE},
        {"SIX", &MrlKeyboard::SIX},
        {"SEVEN", &MrlKeyboard::SEVEN},
        {"EIGHT", &MrlKeyboard::EIGHT},
        {"NINE", &MrlKeyboard::NINE},
        {"F1", &MrlKeyboard::F1},
        {"F2", &MrlKeyboard::F2},
        {"F3", &MrlKeyboard::F3},
        {"F4", &MrlKeyboard::F4},
        {"F5", &MrlKeyboard::F5},
        {"F6", &MrlKeyboard::F6},
        {"F7", &MrlKeyboard::F7},
        {"F8", &MrlKeyboard::F8},
        {"F9", &MrlKeyboard::F9},
        {"F10", &MrlKeyboard::F10},
        {"F11", &MrlKeyboard::F11},
        {"F12", &MrlKeyboard::F12},
        {"ESCAPE", &MrlKeyboard::ESCAPE},
        {"MINUS", &MrlKeyboard::MINUS},
        {"PLUS", &MrlKeyboard::PLUS},
        {"DELETE", &MrlKeyboard::DELETE},
        {"BACKSPACE", &MrlKeyboard::BACKSPACE},
        {"LBRACKET", &MrlKeyboard::LBRACKET},
        {"RBRACKET", &MrlKeyboard::RBRACKET},
        {"BACKSLASH", &MrlKeyboard::BACKSLASH},
        {"CAPSLOCK", &MrlKeyboard::CAPSLOCK},
        {"SEMICOLON", &MrlKeyboard::SEMICOLON},
        {"QUOTE", &MrlKeyboard::QUOTE},
        {"ENTER", &MrlKeyboard::ENTER},
        {"SHIFT", &MrlKeyboard::SHIFT},
        {"COMMA", &MrlKeyboard::COMMA},
        {"PERIOD", &MrlKeyboard::PERIOD},
        {"SLASH", &MrlKeyboard::SLASH},
        {"CONTROL", &MrlKeyboard::CONTROL},
        {"ALT", &MrlKeyboard::ALT},
        {"SPACE", &MrlKeyboard::SPACE},
        {"UP", &MrlKeyboard::UP},
        {"DOWN", &MrlKeyboard::DOWN},
        {"LEFT", &MrlKeyboard::LEFT},
        {"RIGHT", &MrlKeyboard::RIGHT},
        {"NONUMLOCK_5", &MrlKeyboard::NONUMLOCK_5},
        {"TAB", &MrlKeyboard::TAB},
    };
    auto it = fields.find(n);
    return it == fields.end() ? nullptr : &(this->*(it->second));
}

// A code outside 0 to 255 is ignored. Adding a code again replaces its record with a fresh one in
// state 0, while an earlier name for that code still leads to the slot.
void MrlKeyboard::addKey(const std::string& name, int code) {
    if (code < 0 || code >= _t) return;
    _lookup[name] = code;
    _map[static_cast<size_t>(code)] = Key{name, 0, 0, flagFor(name)};
}

MrlKeyboard::Key* MrlKeyboard::record(int code) {
    if (code < 0 || code >= _t) return nullptr;
    auto& slot = _map[static_cast<size_t>(code)];
    return slot ? &*slot : nullptr;
}

const MrlKeyboard::Key* MrlKeyboard::record(int code) const {
    if (code < 0 || code >= _t) return nullptr;
    const auto& slot = _map[static_cast<size_t>(code)];
    return slot ? &*slot : nullptr;
}

const MrlKeyboard::Key* MrlKeyboard::find(const std::string& name) const {
    auto it = _lookup.find(name);
    if (it == _lookup.end()) return nullptr;
    const auto& slot = _map[static_cast<size_t>(it->second)];
    return slot ? &*slot : nullptr;
}

void MrlKeyboard::handleKeyDown(platform::Event& event) {
    Key* k = record(event.keyCode);
    if (!k) return;
    // A repeated key-down of a key that is already down is no fresh press and skips the callback.
    if (k->current > 0) {
        k->current = 1;
    } else {
        if (onJustPressed) {
            onJustPressed(event);
            // The callback may have stepped or reset the keys; re-read the slot.
            k = record(event.keyCode);
            if (!k) return;
        }
        // Set after the callback, so the callback still sees the old state, and a reset() made
        // inside it does not cancel this press.
        k->current = 2;
    }
    if (k->flag) *k->flag = true;
}

void MrlKeyboard::handleKeyUp(platform::Event& event) {
    Key* k = record(event.keyCode);
    if (!k) return;
    // Only a key that was down gives -1; a release with no known press, as after reset(), leaves
    // 0.
    k->current = k->current > 0 ? -1 : 0;
    if (k->flag) *k->flag = false;
}

void MrlKeyboard::update() {
    for (auto& slot : _map) {
        if (!slot) continue;
        Key& k = *slot;
        // A short-lived state ends only when last shows that an earlier step already saw it. After
        // a press, current is 2 and last 0: the first step keeps 2 and sets last to 2, the second
        // turns it into 1. A release goes from -1 to 0 the same way.
        if (k.last == -1 && k.current == -1)
            k.current = 0;
        else if (k.last == 2 && k.current == 2)
            k.current = 1;
        k.last = k.current;
    }
}

// Forgets held keys too: the next key-down of a key still held counts as a fresh press.
void MrlKeyboard::reset() {
    for (auto& slot : _map) {
        if (!slot) continue;
        slot->current = slot->last = 0;
        if (slot->flag) *slot->flag = false;
    }
}

// Reads the flag, not the state, so a key without a named field reads false even while its state
// is 1 or 2.
bool MrlKeyboard::pressed(const std::string& name) const {
    const Key* k = find(name);
    return k && k->flag && *k->flag;
}

bool MrlKeyboard::justPressed(const std::string& name) const {
    return state(name) == 2;
}

bool MrlKeyboard::justReleased(const std::string& name) const {
    return state(name) == -1;
}

int MrlKeyboard::state(const std::string& name) const {
    const Key* k = find(name);
    return k ? k->current : 0;
}

bool MrlKeyboard::pressed(MrlKey key) const {
    const Key* k = record(key.code());
    return k && k->flag && *k->flag;
}

bool MrlKeyboard::justPressed(MrlKey key) const {
    return state(key) == 2;
}

bool MrlKeyboard::justReleased(MrlKey key) const {
    return state(key) == -1;
}

int MrlKeyboard::state(MrlKey key) const {
    const Key* k = record(key.code());
    return k ? k->current : 0;
}

} // namespace mirel
