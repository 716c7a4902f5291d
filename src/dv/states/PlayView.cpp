/*
 * Passes the game's requests on to the play screen or its display and keeps no state of its own.
 * Matters of the turn and of the run go to GameState, those of what is drawn to GameUI. Where a
 * call needs a live object, it is looked up and tested first, and without it the call does nothing
 * or gives an empty result; shootXBall falls back on the base class instead.
 */
#include "dv/states/PlayView.h"

#include "dv/DvPlayer.h"
#include "dv/states/GameState.h"
#include "dv/ui/DvVitalBar.h"
#include "dv/ui/GameUI.h"

namespace dv {

// A play screen may exist while another screen, such as a menu, lies over it. The answer is true
// only if the play screen is itself the current one.
bool PlayView::isPlayScreen() {
    const auto play = GameState::current();
    return play && play == GameState::currentScreen();
}

void PlayView::passTurn() {
    if (const auto play = GameState::current()) play->passTurn();
}

// Takes the display from the play screen, not from GameUI::getInstance, so with no play screen
// nothing is refreshed. Charges are updated after every turn, the map only while its panel is the
// current one.
void PlayView::turnPassed() {
    const auto play = GameState::current();
    const GameUIPtr display = play ? play->gameUI : nullptr;
    if (!display) return;
    display->updateCharges();
    if (display->mapPanelCurrent()) display->updateMapPanel();
}

void PlayView::startBossAnim() {
    if (const auto play = GameState::current()) play->startBossAnim();
}

void PlayView::gameOver() {
    GameState::goToGameOver();
}

// With no play screen the answer is false, so nothing is saved automatically then.
bool PlayView::mayAutosave() {
    const auto play = GameState::current();
    return play && play->canSave();
}

void PlayView::beforeFloorChange() {
    GameState::settleAnimations();
}

void PlayView::showEffectText(DvActor& creature, const std::string& text, uint32_t colour) {
    GameUI::showEffectText(creature, text, colour);
}

void PlayView::showTextNotification(const std::string& text, uint32_t colour) {
    GameUI::showTextNotification(text, colour);
}

void PlayView::clearEffectText() {
    GameUI::clearEffectText();
}

void PlayView::hidePopups() {
    if (const auto display = GameUI::getInstance()) display->hidePopups();
}

void PlayView::removePopups(Level& level) {
    if (const auto display = GameUI::getInstance()) display->removePopups(level);
}

void PlayView::addHealthBar(const std::shared_ptr<DvActor>& creature) {
    if (const auto display = GameUI::getInstance()) display->addHealthBar(creature);
}

// Needs no display, as both bars hang on the hero. The cast passes over a bar that is not set or
// is of another type, so either may be missing.
void PlayView::updatePlayerHealthBars(DvPlayer& hero) {
    for (const auto& bar : {hero.infoViewHealthBar, hero.centralHealthBar})
        if (auto health = std::dynamic_pointer_cast<DvHealthBar>(bar)) health->updateValue();
}

void PlayView::updateMapPanel() {
    if (const auto display = GameUI::getInstance()) display->updateMapPanel();
}

void PlayView::flashInventoryButton() {
    if (const auto display = GameUI::getInstance()) display->flashInventoryButton();
}

void PlayView::spellBurst(double x, double y, const platform::BitmapPtr& picture) {
    GameUI::spellBurst(x, y, picture);
}

void PlayView::setTargeting(const std::shared_ptr<DvItem>& item) {
    GameUI::setTargeting(item);
}

void PlayView::setTargetingPos(const mirel::MrlPoint& tile) {
    GameUI::setTargetingPos(tile);
}

void PlayView::shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                          const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item) {
    // The shot is still handed to the base class when there is no display, so the request is not
    // simply dropped as in the calls above.
    if (const auto display = GameUI::getInstance())
        display->shootXBall(caster, target, picture, item);
    else
        GameView::shootXBall(caster, target, picture, item);
}

// getMapFrame is static and could be called without a display; the test turns that case into an
// empty result instead of a frame that belongs to nothing on screen.
std::optional<mirel::MrlRect> PlayView::mapFrame() {
    if (!GameUI::getInstance()) return std::nullopt;
    return GameUI::getMapFrame();
}

std::optional<mirel::MrlPoint> PlayView::mapPanelPointerOffset() {
    const auto display = GameUI::getInstance();
    // Empty in two cases that the caller cannot tell apart: there is no display, or the display
    // itself has no offset to give.
    return display ? display->mapPointerOffset() : std::nullopt;
}

} // namespace dv
