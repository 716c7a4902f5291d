/*
 * Runs the picking of a target for an item and the flight of the ball shot at a creature.
 * setTargeting arms an item, targetingFrame moves the cursor in targetLastPos by pointer or by
 * keys, and targetingExecute uses the item on the pick and disarms it. shootXBall files a Flight
 * in _flights and starts a tween that looks it up by key. A flight leaves the list either through
 * onXBallHit, which completes the item's use, or through settleProjectiles, which cancels it.
 */
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvItem.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "dv/DvSpecialEffectValue.h"
#include "dv/effects/DvEffects.h"
#include "dv/ui/GameUI.h"
#include "dv/ui/PlayScreen.h"

#include "dv/ui/panels/DvMapDialog.h"
#include "dv/ui/panels/DvPanelContainer.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlMouse.h"
#include "mirel/MrlUtil.h"
#include "mirel/Visibility.h"
#include "platform/Shape.h"
#include "world/Tile.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// The drawn tile size in pixels, and half the source tile, where a ball
// starts and aims on its creatures.
constexpr double DRAWN_TILE = 32;
constexpr double BALL_INSET = 8;
const char* const FLIGHT_CHANNEL = "xball";

// Whether the creature is one a creature item may snap onto: an enemy of
// the hero that can be seen.
bool snapsOnto(const DvActor& creature) {
    return creature.faction != DvActor::HERO_SIDE && !creature.isGhost &&
           !creature.hasEffect(DvSpecialEffectValue::INVISIBLE);
}

// The tile on the level in sight, or null.
Tile* tileInSight(const mirel::MrlPoint& at) {
    auto level = data::Registery::getLevel<DvLevel>();
    // The bounds are tested before the level is asked for the tile, so callers may pass positions
    // off the map. On a level 40 tiles wide, x = 39 passes and x = 40 gives null.
    if (!level || at.x < 0 || at.y < 0 || at.x >= level->widthInTiles || at.y >= level->heightInTiles)
        return nullptr;
    Tile* tile = level->getGameTile(at.x, at.y);
    return tile && tile->visibility == mirel::Visibility::IN_SIGHT ? tile : nullptr;
}

} // namespace

// A null item ends the targeting: the prompt is emptied and its text hidden. With an item only the
// prompt is built here; updateTargeting puts it on screen.
void GameUI::setTargeting(const std::shared_ptr<DvItem>& item) {
    targetSpell = item;
    if (!item) {
        targetString.clear();
        if (auto display = getInstance(); display && display->targetText)
            display->targetText->visible = false;
        return;
    }
    const char* first = item->targetsEmptyTile ? "NOTIFY_PICK_SPACE1" : "NOTIFY_PICK_TARGET1";
    const char* second = item->targetsEmptyTile ? "NOTIFY_PICK_SPACE2" : "NOTIFY_PICK_TARGET2";
    targetString =
        data::Resources::getString(first) + " " + item->name + " " + data::Resources::getString(second);
}

void GameUI::setTargetingPos(const mirel::MrlPoint& tile) {
    if (!isTargeting()) return;
    if (auto display = getInstance()) display->targetLastPos = tile;
}

double GameUI::getMouseTileX() {
    const auto& mouse = mirel::MrlGraphics::mouse;
    auto display = getInstance();
    // With the map panel current, the mouse is measured in that map's cells, from the map's origin
    // and the container's offset. Otherwise its world position is divided by the drawn tile: x =
    // 100 gives 3.125, which lies in column 3. The fraction is kept because the snapping measures
    // from tile centres.
    if (mouse && display && display->mapPanelCurrent()) {
        const DvMapDialog& map = *display->panels->panelMap;
        return (mouse->screenX - map.getOriginX() - display->panels->x) / map.cellSize.x;
    }
    return mouse ? mouse->x / DRAWN_TILE : 0;
}

double GameUI::getMouseTileY() {
    const auto& mouse = mirel::MrlGraphics::mouse;
    auto display = getInstance();
    if (mouse && display && display->mapPanelCurrent()) {
        const DvMapDialog& map = *display->panels->panelMap;
        return (mouse->screenY - map.getOriginY() - display->panels->y) / map.cellSize.y;
    }
    // As for the column, a missing mouse reads as 0, so callers get a number in either case.
    return mouse ? mouse->y / DRAWN_TILE : 0;
}

mirel::MrlPoint GameUI::targetEnemyClosestToMouse(double radius) {
    const double mx = getMouseTileX(), my = getMouseTileY();
    const double tx = std::floor(mx), ty = std::floor(my);
    // The tile under the mouse is the answer when no creature qualifies, so the caller gets a
    // position even if it lies off the map.
    mirel::MrlPoint best(tx, ty);
    // Distances are compared squared, which spares the root. The test below is strict: a creature
    // exactly at the radius does not count, and of two equally near the first one scanned stays.
    double bestDistance = radius * radius;
    // Rounding up makes the square of tiles cover the whole circle wherever in its tile the mouse
    // stands. A radius of 1.5 gives a reach of 2, hence 5 by 5 tiles.
    const int reach = static_cast<int>(std::ceil(radius));
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            const mirel::MrlPoint at(tx + dx, ty + dy);
            const Tile* tile = tileInSight(at);
            if (!tile || tile->actors.empty()) continue;
            // Just the front actor of a tile is looked at, as in targetingExecute, so the snap and
            // the pick judge the same creature.
            auto creature = std::dynamic_pointer_cast<DvActor>(tile->actors.front());
            if (!creature || !snapsOnto(*creature)) continue;
            // Measured to the centre of the tile: with the mouse at 3.2 and a creature in column
            // 4, ex is 3.2 - 4.5 = -1.3.
            const double ex = mx - (at.x + 0.5), ey = my - (at.y + 0.5);
            const double distance = ex * ex + ey * ey;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = at;
            }
        }
    }
    return best;
}

// Snapping is for items that aim at another creature and not at an empty tile. Others take the
// exact tile under the mouse.
mirel::MrlPoint GameUI::pointerPick() const {
    if (targetSpell && targetSpell->targetsOther && !targetSpell->targetsEmptyTile)
        return const_cast<GameUI*>(this)->targetEnemyClosestToMouse(SNAP_RADIUS);
    return mirel::MrlPoint(std::floor(getMouseTileX()), std::floor(getMouseTileY()));
}

void GameUI::targetingFrame(bool& lastMouse, int& keyPressCounter) {
    auto play = PlayScreen::current();
    auto level = data::Registery::getLevel<DvLevel>();
    auto hero = data::Registery::getPlayer();
    if (!play || !level || !hero || hero->isDying) return;
    // A direction from the keys takes the cursor away from the pointer. The flag belongs to the
    // caller, so the keys stay in charge on later frames until the caller sets it again.
    if (level->getCursorTargetAccordingToKeyPress(&targetLastPos)) lastMouse = false;
    if (lastMouse) {
        updateTargeting(true);
        return;
    }
    ++keyPressCounter;
    // Held keys are slowed to one step in three calls: from 0, the counter reaches 1, 2, then 3,
    // and the cursor moves. A fresh press skips the wait, and both cases restart the count.
    if (keyPressCounter >= 3 || play->justPressedTargetingKey()) {
        updateTargeting(false);
        keyPressCounter = 0;
    }
}

void GameUI::updateTargeting(bool fromPointer) {
    if (!isTargeting() || !targetText) return;
    targetText->visible = true;
    targetText->setText(targetString);
    mirel::MrlPoint candidate = targetLastPos;
    if (fromPointer) {
        candidate = pointerPick();
    } else if (auto level = data::Registery::getLevel<DvLevel>()) {
        const auto step = level->getCursorTargetAccordingToKeyPress(&targetLastPos);
        // A step of (0, 0) is the keys' confirmation, not a move: it picks the tile the cursor is
        // already on. The return keeps the rest of the method from running after the pick.
        if (step && step->x == 0 && step->y == 0) {
            targetingExecute(false);
            return;
        }
        if (step) {
            candidate = mirel::MrlPoint(targetLastPos.x + step->x, targetLastPos.y + step->y);
            // The cursor keeps to the map.
            candidate.x = std::clamp(candidate.x, 0.0, static_cast<double>(level->widthInTiles - 1));
            candidate.y = std::clamp(candidate.y, 0.0, static_cast<double>(level->heightInTiles - 1));
        }
    }
    targetLastPos = candidate;
}

// A pick on an unfit tile still ends the targeting, but costs no turn. Without an armed item only
// the prompt is cleared up.
void GameUI::targetingExecute(bool fromPointer) {
    if (_destroyed) return;
    if (!targetSpell) {
        setTargeting(nullptr);
        return;
    }
    auto hero = data::Registery::getPlayer();
    // A dying hero aims at nothing: the press is not a pick.
    if (!hero || hero->isDying) return;
    // This copy keeps the item alive through activate, even if targetSpell changes during that
    // call.
    const auto item = targetSpell;
    // A pointer pick is worked out afresh at the press, so it does not depend on the position left
    // by the last frame.
    const mirel::MrlPoint at = fromPointer ? pointerPick() : targetLastPos;
    bool used = false;
    if (Tile* tile = tileInSight(at)) {
        if (item->targetsEmptyTile) {
            if (tile->actors.empty() && !tile->blocksMovement) {
                item->activate(hero, nullptr, at);
                used = true;
            }
        } else if (!tile->actors.empty()) {
            auto creature = std::dynamic_pointer_cast<DvActor>(tile->actors.front());
            // Wider than the snap rule: creatures on the hero's side may be picked, even invisible
            // ones, though not the hero himself. Ghosts are refused on either side, and
            // invisibility protects only the others.
            if (creature && creature.get() != static_cast<DvActor*>(hero.get()) && !creature->isGhost &&
                (creature->faction == DvActor::HERO_SIDE ||
                 !creature->hasEffect(DvSpecialEffectValue::INVISIBLE))) {
                item->activate(hero, creature, std::nullopt);
                used = true;
            }
        }
    }
    // The turn passes after activate has returned, and only when the item was really used.
    if (used)
        if (auto play = PlayScreen::current()) play->passTurn();
    setTargeting(nullptr);
}

// --- the projectile ---

platform::BitmapPtr GameUI::getXBallGraphic(const platform::Bitmap* picture) {
    // 32 * 0.84375 gives a bitmap 27 pixels square. Half its diagonal, r, is then about 19.1, and
    // the dots number ceil(65.61) - 1 = 65.
    const int s = static_cast<int>(std::floor(DRAWN_TILE * 0.84375));
    auto bitmap = platform::Bitmap::create(s, s, true, 0);
    const double r = 0.5 * std::sqrt(2.0 * s * s);
    const int dots = static_cast<int>(std::ceil(0.09 * s * s)) - 1;
    platform::Shape shape;
    for (int i = 0; i < dots; ++i) {
        double x = 0, y = 0;
        // Places are drawn again until one is accepted, and the chance falls with the distance
        // from the centre. A dot about 9.5 pixels out has a ratio near 0.5 and is refused about
        // half the time, so the ball is dense in the middle and thin at the rim.
        do {
            x = 2 + std::floor(mirel::MrlUtil::random() * (s - 4));
            y = 2 + std::floor(mirel::MrlUtil::random() * (s - 4));
        } while (std::hypot(s / 2.0 - x, s / 2.0 - y) / r > mirel::MrlUtil::random());
        // The dot's place is passed as fractions of the ball, so the picture's own size does not
        // matter here: x = 13 becomes 13 / 27, about 0.48.
        const uint32_t colour = DvEffectSpell::randomColorBiased(picture, x / s, y / s, 0.1);
        const double radius = 1 + 0.5 * std::floor(mirel::MrlUtil::random() * 5);
        shape.beginFill(colour, 1);
        shape.drawCircle(x, y, radius);
        shape.endFill();
    }
    shape.draw(*bitmap);
    return bitmap;
}

void GameUI::shootXBall(const std::shared_ptr<DvActor>& caster, const std::shared_ptr<DvActor>& target,
                        const platform::BitmapPtr& picture, const std::shared_ptr<DvItem>& item) {
    mirel::MrlState* on = mirel::MrlGraphics::getState();
    // With no screen to draw on, the use is completed at once without a ball. If the caster,
    // target or item is missing, nothing happens at all.
    if (!caster || !target || !item || !on) {
        if (item && caster && target) item->completeUseOn(caster, target);
        return;
    }
    Flight flight;
    flight.key = _nextFlight++;
    flight.item = item;
    flight.caster = caster;
    flight.target = target;
    flight.x1 = caster->x + BALL_INSET;
    flight.y1 = caster->y + BALL_INSET;
    flight.ball = std::make_shared<mirel::MrlSprite>(flight.x1, flight.y1);
    flight.ball->loadSuppliedGraphic(getXBallGraphic(picture.get()));
    flight.ball->zIndex = 5;
    // The screen is remembered weakly so that leave can take the ball off the screen it was added
    // to, even when another one has come on top since.
    flight.screen = std::dynamic_pointer_cast<mirel::MrlState>(on->weak_from_this().lock());
    on->add(flight.ball);

    const double distance =
        std::hypot(target->x + BALL_INSET - flight.x1, target->y + BALL_INSET - flight.y1);
    // Flight time grows with distance up to the cap; beyond that the ball covers the longer way in
    // the same time.
    const double seconds = std::min(distance / PROJECTILE_SPEED, PROJECTILE_MAX_SECONDS);
    std::weak_ptr<GameUI> weak = std::static_pointer_cast<GameUI>(shared_from_this());
    const uint64_t key = flight.key;
    // Filed before the tween starts, because its callbacks find the flight through this list.
    _flights.push_back(flight);
    // Looks the flight up by key on each call. A stored pointer into the vector would dangle once
    // another flight is added or erased.
    auto find = [weak, key]() -> Flight* {
        auto display = weak.lock();
        if (!display) return nullptr;
        for (Flight& f : display->_flights)
            if (f.key == key) return &f;
        return nullptr;
    };
    // Filed under the ball: the flight ends silently with it.
    const platform::TweenId id = platform::Tweener::shared().tweenValue(
        platform::TweenTarget(flight.ball), FLIGHT_CHANNEL, seconds, 0, 1,
        [find](double dt) {
            Flight* f = find();
            if (!f) return;
            f->dt = dt;
            auto aim = f->target.lock();
            // If the target is gone the ball stays where it is, while the tween runs on to its
            // end.
            if (!aim) return;
            f->ball->angle += 20 + 15 * mirel::MrlUtil::random();
            const double t = dt + 0.01 * mirel::MrlUtil::random();
            // The end point is read anew each time, so the ball follows a moving target. From 8
            // towards 108, t = 0.25 puts it at 8 * 0.75 + 108 * 0.25 = 33. The small random part
            // of t makes it tremble along its path.
            f->ball->x = f->x1 * (1 - t) + (aim->x + BALL_INSET) * t;
            f->ball->y = f->y1 * (1 - t) + (aim->y + BALL_INSET) * t;
        },
        [weak, key] {
            if (auto display = weak.lock()) display->onXBallHit(key);
        },
        platform::Easing::LINEAR);
    // The list holds a copy of the local flight, so the id has to be written to the stored one,
    // which settleProjectiles reads.
    for (Flight& f : _flights)
        if (f.key == key) f.id = id;
    // An id of 0 means no tween will report the end, so the hit is settled here. If the flight has
    // already left the list, the call does nothing.
    if (id == 0) onXBallHit(key);
}

void GameUI::leave(const Flight& flight) {
    if (!flight.ball) return;
    // Should the ball's own screen be gone, the removal is tried on the current state instead. The
    // ball is destroyed in either case.
    if (auto screen = flight.screen.lock())
        screen->remove(flight.ball);
    else if (mirel::MrlState* on = mirel::MrlGraphics::getState())
        on->remove(flight.ball);
    flight.ball->destroy();
}

void GameUI::onXBallHit(uint64_t key) {
    auto it = std::find_if(_flights.begin(), _flights.end(), [key](const Flight& f) { return f.key == key; });
    if (it == _flights.end()) return;
    // The flight is copied and erased before completeUseOn runs, so code called from there cannot
    // settle it a second time or upset the iterator.
    const Flight flight = *it;
    _flights.erase(it);
    leave(flight);
    auto item = flight.item.lock();
    auto caster = flight.caster.lock();
    auto target = flight.target.lock();
    // The use is completed only if item, caster and target all still exist; otherwise the flight
    // just ends.
    if (item && caster && target) item->completeUseOn(caster, target);
}

void GameUI::settleProjectiles() {
    // The list is emptied before any flight is settled, so a call back into this class finds none
    // of them.
    const auto flying = std::move(_flights);
    _flights.clear();
    for (const Flight& flight : flying) {
        // The tween is stopped before its ball is destroyed, so it cannot go on to report a hit
        // for a cancelled use.
        if (flight.id) platform::Tweener::shared().stop(flight.id);
        leave(flight);
        if (auto item = flight.item.lock()) item->cancelUse();
        // Clears the mark on the target, which would otherwise keep it from being snapped onto or
        // picked.
        if (auto target = flight.target.lock()) target->isGhost = false;
    }
}

} // namespace dv
