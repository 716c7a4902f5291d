#pragma once

#include "mirel/MrlText.h"
#include "platform/Event.h"

#include <cstdint>
#include <memory>
#include <regex>
#include <string>

namespace mirel {

// An editable one-line field: the text's native field is shown on top of the
// current screen, at the sprite's place, for as long as the engine keeps
// drawing the sprite; a frame event without a draw since the previous one
// hides it. Typed text can be upper-cased and filtered. The platform has no
// keyboard focus, so a shown field takes the characters of every key-down.
class MrlTextInput : public MrlText {
public:
    static constexpr int NO_FILTER = 0;
    static constexpr int ONLY_ALPHA = 1;
    static constexpr int ONLY_NUMERIC = 2;
    static constexpr int ONLY_ALPHANUMERIC = 3;
    static constexpr int CUSTOM_FILTER = 4;

    int filterMode = NO_FILTER;
    bool forceUpperCase = false;
    // What CUSTOM_FILTER removes, every match of it.
    std::regex customFilterPattern{"^$"};
    bool nextFrameHide = false;

    explicit MrlTextInput(double x = 0, double y = 0, int width = 0, const std::string& text = std::string(),
                          bool embeddedFont = true);
    ~MrlTextInput() override;

    void render() override;
    void setMaxLength(int count);
    void setBorderVisible(bool on);
    bool getBorderVisible() const;
    // 0xRRGGBB.
    void setBorderColor(uint32_t colour);
    uint32_t getBorderColor() const;
    void setBackgroundVisible(bool on);
    bool getBackgroundVisible() const;
    void setBackgroundColor(uint32_t colour);
    uint32_t getBackgroundColor() const;

    virtual void onEnterFrame(platform::Event& event);
    virtual void onInputFieldRemoved();
    virtual void onTextChange();
    virtual void onKeyDown(platform::Event& event);
    void destroy() override;

private:
    void listen();
    void stopListening();
    platform::ListenerId _frameId = 0;
    platform::ListenerId _keyId = 0;
    std::weak_ptr<platform::Stage> _stage;
    bool _listening = false;
};

using MrlTextInputPtr = std::shared_ptr<MrlTextInput>;

} // namespace mirel
