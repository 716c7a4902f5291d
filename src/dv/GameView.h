#pragma once

#include "mirel/MrlPoint.h"
#include "mirel/MrlRect.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace dv {

class DvActor;
class DvItem;
class DvPlayer;
class Level;

// What the model asks of whatever shows the game: the play screen and its
// heads-up display in the program, a tool's or a test's own view elsewhere.
// Every call has its silent answer here, which is the game while no screen
// shows it; a view overrides what it shows or answers. The model reaches
// the installed view through current() and never holds it.
class GameView {
public:
    virtual ~GameView() = default;

    // The installed view, else the silent one.
    static GameView& current();
    // Installs the view the model speaks to; none puts the silent one back.
    static void install(std::shared_ptr<GameView> view);

    // --- the play screen ---
    // Whether the play screen is the current screen: items are used only
    // there.
    virtual bool isPlayScreen() { return false; }
    // An item used at once ends the hero's turn.
    virtual void passTurn() {}
    // Every hero turn ends here: what the turn changed is shown again.
    virtual void turnPassed() {}
    // The last floor is cleared: the boss ending.
    virtual void startBossAnim() {}
    // The hero's last life is gone.
    virtual void gameOver() {}
    // Whether the save after the stairs may be written now.
    virtual bool mayAutosave() { return true; }
    // Runs before the floor in play is destroyed, which stops every tween:
    // ends what would be cut half-way.
    virtual void beforeFloorChange() {}

    // --- the heads-up display ---
    // A floating text over the creature in 0xRRGGBB.
    virtual void showEffectText(DvActor&, const std::string&, uint32_t) {}
    // A notification in 0xRRGGBB.
    virtual void showTextNotification(const std::string&, uint32_t) {}
    // Every floating text and notification gone at once.
    virtual void clearEffectText() {}
    // Hides every tooltip.
    virtual void hidePopups() {}
    // Takes the name popups of a level's monsters off the display.
    virtual void removePopups(Level&) {}
    // Gives a creature that joined the floor its health bar.
    virtual void addHealthBar(const std::shared_ptr<DvActor>&) {}
    // Redraws the hero's health bars.
    virtual void updatePlayerHealthBars(DvPlayer&) {}
    virtual void updateMapPanel() {}
    virtual void flashInventoryButton() {}
    // A spell's burst at a pixel position, in the colours of the picture.
    virtual void spellBurst(double, double, const platform::BitmapPtr&) {}
    // Enters targeting with the item (leaves it for none), and places the
    // cursor on a tile.
    virtual void setTargeting(const std::shared_ptr<DvItem>&) {}
    virtual void setTargetingPos(const mirel::MrlPoint&) {}
    // Launches the projectile of an aimed cast; its arrival calls the
    // item's completeUseOn. Silent: the cast lands at once.
    virtual void shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                            const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item);
    // The screen rectangle of the map view; none centres the floor on the
    // screen.
    virtual std::optional<mirel::MrlRect> mapFrame() { return std::nullopt; }
    // While the map panel is the current panel: the pointer's offset in
    // tiles from the centre of the hero's cell on the panel; none otherwise.
    virtual std::optional<mirel::MrlPoint> mapPanelPointerOffset() { return std::nullopt; }

private:
    static inline std::shared_ptr<GameView> s_installed;
};

} // namespace dv
