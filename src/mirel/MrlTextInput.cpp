/*
 * Wraps a native text field as a sprite: listeners feed it key characters and filter its text.
 * render and onEnterFrame share nextFrameHide to decide whether the field shows: a draw clears the
 * flag, and a frame event hides the field if the flag is still set, then sets it again. So the
 * first event after the last draw leaves the field shown and the second hides it. stopListening
 * ends this traffic and is called from destroy, from the destructor and when the field has left
 * the display tree.
 */
#include "mirel/MrlTextInput.h"

#include "mirel/MrlGraphics.h"
#include "mirel/MrlState.h"
#include "platform/Key.h"

#include <cctype>

namespace mirel {

MrlTextInput::MrlTextInput(double px, double py, int w, const std::string& text, bool embeddedFont)
    : MrlText(px, py, w, text, embeddedFont) {
    _tf->editable = true;
    _tf->setMultiline(false);
    _tf->setWordWrap(false);
    _tf->background = true;
    _tf->backgroundColor = 0x000000;
    _tf->border = true;
    _tf->borderColor = 0xFFFFFF;
    _tf->visible = false;
    alwaysVisible = true;
    listen();
    if (auto* screen = MrlGraphics::getState()) screen->addChild(_tf);
}

MrlTextInput::~MrlTextInput() {
    // The listeners hold a plain pointer to this object, so they must be gone before it is, even
    // when destroy was not called.
    stopListening();
    if (_tf && _tf->parent()) _tf->parent()->removeChild(_tf);
}

// Registered from the constructor, before any shared owner exists: the
// listeners call the sprite directly, and its teardown removes them.
void MrlTextInput::listen() {
    MrlTextInput* self = this;
    _tf->onChange = [self] { self->onTextChange(); };
    _listening = true;
    auto stage = MrlGraphics::getStage();
    if (!stage) return;
    _stage = stage;
    _frameId = stage->addEventListener(platform::events::ENTER_FRAME,
                                       [self](platform::Event& e) { self->onEnterFrame(e); });
    _keyId = stage->addEventListener(platform::events::KEY_DOWN,
                                     [self](platform::Event& e) { self->onKeyDown(e); });
}

void MrlTextInput::stopListening() {
    if (auto stage = _stage.lock()) {
        stage->removeEventListener(_frameId);
        stage->removeEventListener(_keyId);
    }
    _frameId = _keyId = 0;
    // The display tree can hold the field longer than this sprite lives, so the callback is
    // cleared on the field itself.
    if (_tf) _tf->onChange = nullptr;
    _listening = false;
}

void MrlTextInput::render() {
    if (!_tf) return;
    _tf->x = x;
    _tf->y = y;
    _tf->visible = true;
    nextFrameHide = false;
}

void MrlTextInput::onEnterFrame(platform::Event&) {
    if (!_tf) return;
    // The display tree reports no removal; a field taken out of it is found here.
    if (!_tf->parent() && MrlGraphics::getState()) {
        onInputFieldRemoved();
        return;
    }
    if (nextFrameHide) _tf->visible = false;
    nextFrameHide = true;
}

void MrlTextInput::onInputFieldRemoved() {
    stopListening();
}

namespace {

std::string keepOnly(const std::string& text, int (*keep)(int)) {
    std::string out;
    // Read as unsigned so that bytes from 0x80 up, the parts of multi-byte UTF-8 characters, fail
    // the first test and are dropped: "aé1" filtered for letters gives "a".
    for (unsigned char c : text)
        if (c < 0x80 && keep(c)) out += static_cast<char>(c);
    return out;
}

int isAsciiAlpha(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
int isAsciiDigit(int c) {
    return c >= '0' && c <= '9';
}
int isAsciiAlnum(int c) {
    return isAsciiAlpha(c) || isAsciiDigit(c);
}

} // namespace

void MrlTextInput::onTextChange() {
    if (!_tf) return;
    std::string text = _tf->text();
    // Upper-casing comes first, so the filters see capitals: with ONLY_ALPHA "ab1" becomes "AB1"
    // and then "AB", and a custom pattern that names just a to z finds nothing to remove.
    if (forceUpperCase)
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    switch (filterMode) {
    case ONLY_ALPHA:
        text = keepOnly(text, isAsciiAlpha);
        break;
    case ONLY_NUMERIC:
        text = keepOnly(text, isAsciiDigit);
        break;
    case ONLY_ALPHANUMERIC:
        text = keepOnly(text, isAsciiAlnum);
        break;
    case CUSTOM_FILTER:
        text = std::regex_replace(text, customFilterPattern, "");
        break;
    default:
        break;
    }
    // Written back only on a difference, so text that passes unchanged is not set again.
    if (text != _tf->text()) _tf->setText(text);
}

void MrlTextInput::onKeyDown(platform::Event& e) {
    if (!_tf) return;
    // Enter is swallowed even while the field is hidden; of the other keys, a charCode of 0 or
    // less types nothing.
    if (e.charCode == platform::key::ENTER.charCode) {
        e.preventDefault();
        return;
    }
    if (_tf->visible && e.charCode > 0) _tf->typeCharacter(e.charCode);
}

void MrlTextInput::setMaxLength(int count) {
    if (_tf) _tf->maxLength = count;
}

void MrlTextInput::setBorderVisible(bool on) {
    if (_tf) _tf->border = on;
}
bool MrlTextInput::getBorderVisible() const {
    return _tf && _tf->border;
}
// The mask drops the alpha bits: 0xFF336699 is stored as 0x336699.
void MrlTextInput::setBorderColor(uint32_t colour) {
    if (_tf) _tf->borderColor = colour & 0xFFFFFF;
}
uint32_t MrlTextInput::getBorderColor() const {
    return _tf ? _tf->borderColor : 0;
}
void MrlTextInput::setBackgroundVisible(bool on) {
    if (_tf) _tf->background = on;
}
bool MrlTextInput::getBackgroundVisible() const {
    return _tf && _tf->background;
}
void MrlTextInput::setBackgroundColor(uint32_t colour) {
    if (_tf) _tf->backgroundColor = colour & 0xFFFFFF;
}
uint32_t MrlTextInput::getBackgroundColor() const {
    return _tf ? _tf->backgroundColor : 0;
}

void MrlTextInput::destroy() {
    if (_destroyed) return;
    stopListening();
    if (_tf && _tf->parent()) _tf->parent()->removeChild(_tf);
    MrlText::destroy();
}

} // namespace mirel
