/*
 * Stands in for the game's display in tests: calls from the model are stored in lists, counted, or
 * kept as the latest value, and nothing is drawn. A test installs the view, sets the public
 * switches that decide its answers, runs the model and reads the records. Casts take one of two
 * paths: by default they go on to the base view, and with holdProjectiles they queue up until
 * landProjectiles completes them.
 */
#pragma once

#include "dv/DvItem.h"
#include "dv/GameView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The creature is kept as a bare address for comparison, which does not keep it alive.
struct ShownText {
    const dv::DvActor* creature;
    std::string text;
    uint32_t colour;
};

struct Notification {
    std::string text;
    uint32_t colour;
};

// A view that records what the model asks of the display, for tests. It
// answers as the silent view does unless a test says otherwise; casts land
// at once unless the test holds the projectiles, which then land when it
// says.
class RecordingView : public dv::GameView {
public:
    bool playScreen = false;
    bool autosave = true;
    bool holdProjectiles = false;
    std::optional<mirel::MrlRect> frame;
    std::optional<mirel::MrlPoint> panelOffset;

    std::vector<ShownText> texts;
    std::vector<Notification> notifications;
    // These lists hold addresses only, so an entry may outlive the floor or creature it points to;
    // compare it, do not follow it.
    std::vector<const dv::Level*> popupsRemoved;
    std::vector<const dv::DvActor*> healthBars;
    // Targeting and cursor hold just the last value set, not a history like the lists above.
    std::shared_ptr<dv::DvItem> targeting;
    std::optional<mirel::MrlPoint> cursor;
    std::vector<std::function<void()>> projectiles;
    int turnsAsked = 0;
    int turnsShown = 0;
    int endings = 0;
    int gameOvers = 0;
    int floorChanges = 0;
    int textClears = 0;
    int popupHides = 0;
    int mapRedraws = 0;
    int heroBarUpdates = 0;
    int inventoryFlashes = 0;
    int bursts = 0;

    // Makes a new recording view the game's view.
    static std::shared_ptr<RecordingView> install() {
        auto view = std::make_shared<RecordingView>();
        dv::GameView::install(view);
        return view;
    }

    // Texts shown over a creature, in order.
    std::vector<std::string> textsOn(const dv::DvActor& creature) const {
        std::vector<std::string> out;
        for (const auto& t : texts)
            if (t.creature == &creature) out.push_back(t.text);
        return out;
    }
    // The held projectiles arrive, in the order launched.
    void landProjectiles() {
        // The queue is moved out before anything lands, so a cast launched by a landing one goes
        // into the emptied list and waits for the next call instead of changing the list being
        // looped over.
        const auto arriving = std::move(projectiles);
        projectiles.clear();
        for (const auto& arrive : arriving)
            arrive();
    }

    bool isPlayScreen() override { return playScreen; }
    // Only counts the request; no turn is run from here.
    void passTurn() override { ++turnsAsked; }
    void turnPassed() override { ++turnsShown; }
    void startBossAnim() override { ++endings; }
    void gameOver() override { ++gameOvers; }
    bool mayAutosave() override { return autosave; }
    void beforeFloorChange() override { ++floorChanges; }
    void showEffectText(dv::DvActor& creature, const std::string& text, uint32_t colour) override {
        texts.push_back({&creature, text, colour});
    }
    void showTextNotification(const std::string& text, uint32_t colour) override {
        notifications.push_back({text, colour});
    }
    void clearEffectText() override { ++textClears; }
    void hidePopups() override { ++popupHides; }
    void removePopups(dv::Level& level) override { popupsRemoved.push_back(&level); }
    void addHealthBar(const std::shared_ptr<dv::DvActor>& creature) override {
        healthBars.push_back(creature.get());
    }
    void updatePlayerHealthBars(dv::DvPlayer&) override { ++heroBarUpdates; }
    void updateMapPanel() override { ++mapRedraws; }
    void flashInventoryButton() override { ++inventoryFlashes; }
    void spellBurst(double, double, const platform::BitmapPtr&) override { ++bursts; }
    void setTargeting(const std::shared_ptr<dv::DvItem>& item) override { targeting = item; }
    void setTargetingPos(const mirel::MrlPoint& tile) override { cursor = tile; }
    void shootXBall(const std::shared_ptr<dv::DvActor>& caster, const std::shared_ptr<dv::DvActor>& target,
                    const platform::BitmapPtr& picture, const std::shared_ptr<dv::DvItem>& item) override {
        // A cast that is not held leaves no entry in projectiles. A held one shares ownership of
        // caster, target and item, so all three still exist when it lands, even if the floor has
        // dropped them.
        if (!holdProjectiles) return GameView::shootXBall(caster, target, picture, item);
        projectiles.push_back([caster, target, item] { item->completeUseOn(caster, target); });
    }
    std::optional<mirel::MrlRect> mapFrame() override { return frame; }
    std::optional<mirel::MrlPoint> mapPanelPointerOffset() override { return panelOffset; }
};
