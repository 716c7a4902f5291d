#pragma once

#include "mirel/MrlDialog.h"
#include "mirel/MrlListenerRecord.h"
#include "mirel/MrlMenuItem.h"
#include "platform/AudioClass.h"
#include "platform/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace mirel {

// A vertical list of choices, one of them current in its hover look. Up and
// Down (or W and S) move the current choice with wrap-around and Enter takes
// it; the pointer makes the choice under it current in the menu's update and
// a release over it takes it. A menu found invisible at an update switches
// its input off, and showing it again does not switch it back on.
class MrlMenu : public MrlDialog {
public:
    std::vector<MrlMenuItemPtr> items;
    // -1 while there is none.
    int currentItem = -1;
    bool inputEnabled = false;
    std::optional<platform::AudioClass> _scrollSound;
    std::optional<platform::AudioClass> _selectSound;

    explicit MrlMenu(double x = 0, double y = 0, double width = 0, double height = 0);

    // Placed by the caller in the menu's own coordinates; the first item
    // becomes current.
    virtual void addItem(const MrlMenuItemPtr& item);
    // Registers or removes the key-down and pointer-release listeners.
    virtual void toggleInput(bool on);
    virtual void setScrollSound(const platform::AudioClass& sound) { _scrollSound = sound; }
    virtual void setSelectSound(const platform::AudioClass& sound) { _selectSound = sound; }
    virtual void playScrollSound();
    virtual void playSelectSound();
    virtual void onKeyDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    void update() override;
    void destroy() override;

private:
    void moveTo(int index);
    MrlHandler _keyHandler;
    MrlHandler _mouseHandler;
};

using MrlMenuPtr = std::shared_ptr<MrlMenu>;

} // namespace mirel
