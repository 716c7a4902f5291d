#pragma once

#include "dv/GameView.h"

namespace dv {

// The game's view in the program: the play screen on the root's stack and
// its heads-up display, found afresh on every call, so that the view holds
// neither and outlives both. With no play screen or no display a call does
// what the silent view does.
class PlayView : public GameView {
public:
    bool isPlayScreen() override;
    void passTurn() override;
    void turnPassed() override;
    void startBossAnim() override;
    void gameOver() override;
    bool mayAutosave() override;
    void beforeFloorChange() override;

    void showEffectText(DvActor& creature, const std::string& text, uint32_t colour) override;
    void showTextNotification(const std::string& text, uint32_t colour) override;
    void clearEffectText() override;
    void hidePopups() override;
    void removePopups(Level& level) override;
    void addHealthBar(const std::shared_ptr<DvActor>& creature) override;
    void updatePlayerHealthBars(DvPlayer& hero) override;
    void updateMapPanel() override;
    void flashInventoryButton() override;
    void spellBurst(double x, double y, const platform::BitmapPtr& picture) override;
    void setTargeting(const std::shared_ptr<DvItem>& item) override;
    void setTargetingPos(const mirel::MrlPoint& tile) override;
    void shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                    const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item) override;
    std::optional<mirel::MrlRect> mapFrame() override;
    std::optional<mirel::MrlPoint> mapPanelPointerOffset() override;
};

} // namespace dv
