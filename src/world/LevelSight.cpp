// The hero's view, the sight states of the tiles and the exploration counter.
#include "world/Level.h"

#include "data/Registery.h"
#include "mirel/MrlUtil.h"
#include "world/GameObjectImpl.h"

#include <array>
#include <cmath>
#include <numbers>

namespace dv {

using mirel::Visibility;

namespace {

constexpr double PI = std::numbers::pi;

// The grey a tile shows while seen before or sensed.
constexpr int DIM = 64;

// What a view takes off the counter for a tile coming into sight the n-th time.
double uncoverCost(int times) {
    // The count has already been raised when it gets here, so 1 is the first time. Four
    // uncoverings take off 180 + 120 + 60 + 15 = 375 in all, later ones nothing.
    switch (times) {
    case 1:
        return 180;
    case 2:
        return 120;
    case 3:
        return 60;
    case 4:
        return 15;
    default:
        return 0;
    }
}

// Shows or hides everything on a tile, walking each list by index and
// holding the entry, so an object that leaves the tile meanwhile is safe.
template <class List> void showList(const List& list, bool shown) {
    for (size_t i = 0; i < list.size(); ++i) {
        const auto object = list[i];
        if (object) object->setVisible(shown);
    }
}

void hidePopup(const std::shared_ptr<GameObject>& object) {
    if (const auto* sprite = object->asScreenObject(); sprite && sprite->popup)
        sprite->popup->visible = false;
}

// The tile of a row of the map, as the tile map's own look-up answers for a
// cell inside its width and height, inline for the view's loops: null where
// the row is not built that far. A level's tiles are all level tiles.
Tile* tileOfRow(const std::vector<mirel::MrlTilePtr>* row, int tx) {
    // A negative column becomes a huge unsigned number and fails this check too; rowOf treats rows
    // the same way.
    if (!row || static_cast<size_t>(tx) >= row->size()) return nullptr;
    return static_cast<Tile*>((*row)[static_cast<size_t>(tx)].get());
}

const std::vector<mirel::MrlTilePtr>* rowOf(const std::vector<std::vector<mirel::MrlTilePtr>>& tiles,
                                            int ty) {
    return static_cast<size_t>(ty) < tiles.size() ? &tiles[static_cast<size_t>(ty)] : nullptr;
}

// std::hypot of whole offsets up to this far on each axis, worked out once:
// every tile in sight is tinted by its distance from the viewer.
constexpr int DISTANCE_REACH = 16, DISTANCE_SIDE = 2 * DISTANCE_REACH + 1;

double distanceOf(double dx, double dy) {
    // Built on the first call: 33 by 33 distances, row by row. The offset x = 3, y = 4 lies at (4
    // + 16) * 33 + 3 + 16 = 679 and holds 5.
    static const std::array<double, DISTANCE_SIDE* DISTANCE_SIDE> table = [] {
        std::array<double, DISTANCE_SIDE * DISTANCE_SIDE> out{};
        for (int y = -DISTANCE_REACH; y <= DISTANCE_REACH; ++y)
            for (int x = -DISTANCE_REACH; x <= DISTANCE_REACH; ++x)
                out[static_cast<size_t>((y + DISTANCE_REACH) * DISTANCE_SIDE + x + DISTANCE_REACH)] =
                    std::hypot(static_cast<double>(x), static_cast<double>(y));
        return out;
    }();
    if (std::abs(dx) <= DISTANCE_REACH && std::abs(dy) <= DISTANCE_REACH) {
        const int x = static_cast<int>(dx), y = static_cast<int>(dy);
        if (x == dx && y == dy)
            return table[static_cast<size_t>((y + DISTANCE_REACH) * DISTANCE_SIDE + x + DISTANCE_REACH)];
    }
    return std::hypot(dx, dy);
}

} // namespace

// Fills the table updateFieldOfViewAtRange reads: for each offset from the viewer, the angles
// where the cell begins and ends and its distance. A reach of 2 gives 5 * 5 * 3 = 75 numbers.
// Build it again whenever fovTileAngleReach changes, since the reader derives its indexes from
// that value.
void Level::generateFOVTileAngles() {
    const int reach = fovTileAngleReach, side = 2 * reach + 1;
    fovTileAngles.assign(static_cast<size_t>(side) * side * 3, 0);
    // With x first, angle 0 points down the map, pi / 2 right, -pi / 2 left and +-pi up.
    auto cornerAngle = [](double cornerX, double cornerY) { return std::atan2(cornerX, cornerY); };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const double X = column - reach, Y = row - reach;
            double a0, a1;
            // Each case picks the two corners that bound the cell as seen from the viewer, the
            // smaller angle first. The cell to the right, X = 1 and Y = 0, has the corners (0.5,
            // 0.5) and (0.5, -0.5) and spans pi / 4 to 3 pi / 4.
            if (X < 0 && Y < 0) {
                a0 = cornerAngle(X + 0.5, Y - 0.5);
                a1 = cornerAngle(X - 0.5, Y + 0.5);
            } else if (X < 0 && Y == 0) {
                a0 = cornerAngle(X + 0.5, Y - 0.5);
                a1 = cornerAngle(X + 0.5, Y + 0.5);
            } else if (X < 0) {
                a0 = cornerAngle(X - 0.5, Y - 0.5);
                a1 = cornerAngle(X + 0.5, Y + 0.5);
            } else if (X == 0 && Y >= 0) {
                a0 = cornerAngle(X - 0.5, Y - 0.5);
                a1 = cornerAngle(X + 0.5, Y - 0.5);
            } else if (X > 0 && Y > 0) {
                a0 = cornerAngle(X - 0.5, Y + 0.5);
                a1 = cornerAngle(X + 0.5, Y - 0.5);
            } else if (X > 0 && Y == 0) {
                a0 = cornerAngle(X - 0.5, Y + 0.5);
                a1 = cornerAngle(X - 0.5, Y - 0.5);
            } else if (X > 0) {
                a0 = cornerAngle(X + 0.5, Y + 0.5);
                a1 = cornerAngle(X - 0.5, Y - 0.5);
            } else {
                // Straight up: the span crosses +-pi, so it is kept above pi.
                a0 = cornerAngle(X + 0.5, Y + 0.5);
                a1 = cornerAngle(X - 0.5, Y + 0.5) + 2 * PI;
            }
            const size_t at = (static_cast<size_t>(row) * side + column) * 3;
            fovTileAngles[at] = a0;
            fovTileAngles[at + 1] = a1;
            fovTileAngles[at + 2] = std::sqrt(X * X + Y * Y);
        }
    }
}

// Rounds the point down to a tile and hands it to see(); a null level, a null point or a place
// without a tile is ignored.
void Level::firstSeen(mirel::MrlState* screen, Level* level, const mirel::MrlPoint* position,
                      const Visibility& state, double amount) {
    if (!level || !position) return;
    Tile* tile = level->getGameTile(std::floor(position->x), std::floor(position->y));
    if (!tile) return;
    level->see(screen, *tile, state, amount);
}

// Records one sighting. Decoration and stairs are handled only while the tile is still unseen, so
// that block must run before the state changes. Sensing stops there and leaves a better state, the
// count and the amount alone.
void Level::see(mirel::MrlState* screen, Tile& tile, const Visibility& state, double amount) {
    const bool sensed = state == Visibility::SENSED;
    if (tile.visibility == Visibility::UNSEEN) {
        if (mirel::MrlUtil::random() < 0.2) addDecoration(tile, screen);
        if (sensed) tile.visibility = Visibility::SENSED;
        if (tile.isStairs) foundStairs(sensed);
    }
    if (sensed) return;
    // beginView has put the tiles around the viewer back to SEEN, so a tile met by several sectors
    // of one view is counted once. The check has to come before the new state is stored.
    if (!(tile.visibility == Visibility::IN_SIGHT)) uncover(tile);
    tile.visibility = state;
    tile.visAmount = std::min(1.0, tile.visAmount + amount);
}

void Level::uncover(Tile& tile) {
    ++tile.timesUncovered;
    ticksSinceNewDiscovery -= uncoverCost(tile.timesUncovered);
}

// Fades evenly from high at the viewer to low at the radius and rounds: distance 2 of radius 8
// between 64 and 255 gives 64 + 191 * 6 / 8 = 207.25, so 207. Beyond the radius the result drops
// below low.
int Level::normalizeColor(double distance, double radius, int low, int high) {
    return static_cast<int>(std::floor(low + (high - low) * (radius - distance) / radius + 0.5));
}

void Level::showContents(Tile& tile, bool shown) {
    showList(tile.loots, shown);
    showList(tile.actors, shown);
}

// Clears the last view and returns the window for the new one, or nothing, with no tile touched,
// when there is no viewer, position or map. Monsters and loot are hidden inside the window and
// out; endView shows those on tiles in sight again.
std::optional<Level::ViewArea> Level::beginView(const ActorPtr& actor) {
    ActorPtr viewer = actor;
    if (!viewer) {
        // The hero in its role, one virtual call where a cast would search
        // the class tree.
        const auto player = hero();
        // Shares ownership with player while pointing at its Actor part, so the hero stays alive
        // as long as viewer does.
        if (Actor* role = player ? player->asActor() : nullptr) viewer = ActorPtr(player, role);
    }
    if (!viewer || !viewer->getTilePos() || _tiles.empty()) return std::nullopt;
    ViewArea area;
    area.px = viewer->getTilePos()->x;
    area.py = viewer->getTilePos()->y;
    area.radius = viewer->getVisionRadius();
    const double px = area.px, py = area.py, r = area.radius;
    // The radius plus one tile of margin, clipped to the map, with bottom and right exclusive. A
    // viewer at row 10 with radius 5 gets 4 and 17, so rows 4 to 16.
    area.top = static_cast<int>(std::max(0.0, py - (r + 1)));
    area.bottom = static_cast<int>(std::min<double>(heightInTiles, py + (r + 1) + 1));
    area.left = static_cast<int>(std::max(0.0, px - (r + 1)));
    area.right = static_cast<int>(std::min<double>(widthInTiles, px + (r + 1) + 1));

    for (int ty = area.top; ty < area.bottom; ++ty) {
        const auto* row = rowOf(_tiles, ty);
        for (int tx = area.left; tx < area.right; ++tx) {
            Tile* tile = tileOfRow(row, tx);
            if (tile && tile->visibility == Visibility::IN_SIGHT) {
                tile->visibility = Visibility::SEEN;
                // see() adds to this amount, so a view has to start from 0.
                tile->visAmount = 0;
            }
        }
    }
    for (size_t i = 0; i < mobs.size(); ++i) {
        const MobPtr mob = mobs[i];
        mob->setVisible(false);
        hidePopup(mob);
    }
    showList(loots, false);
    return area;
}

// Paints from the states and amounts that see() left behind, so it must run after all tiles of the
// view are marked.
void Level::endView(const ViewArea& area) {
    const double px = area.px, py = area.py, r = area.radius;
    for (int ty = area.top; ty < area.bottom; ++ty) {
        const auto* row = rowOf(_tiles, ty);
        for (int tx = area.left; tx < area.right; ++tx) {
            Tile* tile = tileOfRow(row, tx);
            if (!tile || tile->visibility == Visibility::UNSEEN) continue;
            tile->visible = true;
            if (!(tile->visibility == Visibility::IN_SIGHT)) {
                tile->colorTo(DIM);
                continue;
            }
            const double d = distanceOf(tx - px, ty - py);
            // A tile seen only in part stays darker: an amount of 0.5 gives 64 + 95.5, cut to 159,
            // as its brightest grey.
            const int topGrey = static_cast<int>(DIM + (255 - DIM) * tile->visAmount);
            tile->colorTo(normalizeColor(d, r, DIM, topGrey));
            showList(tile->loots, true);
            for (size_t i = 0; i < tile->actors.size(); ++i) {
                const ActorPtr standing = tile->actors[i];
                if (!standing) continue;
                standing->setVisible(true);
                // A monster in sight lowers the counter in every view, not just when it first
                // appears.
                if (const Mob* mob = standing->asMob())
                    ticksSinceNewDiscovery -= mob->getXpValue() > 0 ? 60 : 25;
            }
        }
    }
}

void Level::updateFieldOfView(mirel::MrlState* screen, const ActorPtr& actor, bool) {
    const std::optional<ViewArea> area = beginView(actor);
    if (!area) return;
    const int cx = static_cast<int>(area->px), cy = static_cast<int>(area->py);
    // The rings start at 1, so the viewer's own tile is marked here.
    if (Tile* centre = tileOfRow(rowOf(_tiles, cy), cx); centre && cx < widthInTiles && cy < heightInTiles)
        see(screen, *centre, Visibility::IN_SIGHT, 1);
    updateFieldOfViewAtRange(screen, cx, cy, 1, static_cast<int>(area->radius), -PI, PI);
    endView(*area);
}

// Walks one square ring in order of rising angle and calls itself on the next ring once for each
// open gap between blocking cells. If the only blocker in ring 1 is directly to the right (pi / 4
// to 3 pi / 4), ring 2 is walked for -pi to pi / 4 and again for 3 pi / 4 to pi.
void Level::updateFieldOfViewAtRange(mirel::MrlState* screen, int cx, int cy, int ring, int radius,
                                     double startAngle, double endAngle) {
    const int reach = fovTileAngleReach, side = 2 * reach + 1;
    // The angle table ends at its reach.
    if (ring > radius || ring > reach || fovTileAngles.empty()) return;

    int tx, ty, dx, dy;
    bool firstCell = false;
    // Angles rise from up over left, down and right back to up. The walk begins just before the
    // axis that opens the sector's quadrant, or on it for straight up; cells that end before
    // startAngle are passed over below.
    if (startAngle > PI / 2) {
        tx = cx + ring, ty = cy + 1, dx = 0, dy = -1;
    } else if (startAngle > 0) {
        tx = cx - 1, ty = cy + ring, dx = 1, dy = 0;
    } else if (startAngle > -PI / 2) {
        tx = cx - ring, ty = cy - 1, dx = 0, dy = 1;
    } else {
        tx = cx, ty = cy - ring, dx = -1, dy = 0;
        firstCell = true;
    }

    double sectorStart = startAngle;
    // Counts as blocked before the first cell, so a blocker at the very start opens no empty
    // sector.
    bool previousBlocked = true;
    // Lets in tiles at the radius and slightly past it: with radius 3 the offset (3, 1) at 3.16 is
    // lit, (3, 2) at 3.61 is not.
    const double lit = radius + 0.2;
    for (;;) {
        const int X = tx - cx, Y = ty - cy;
        const size_t at = (static_cast<size_t>(Y + reach) * side + (X + reach)) * 3;
        double a0 = fovTileAngles[at], a1 = fovTileAngles[at + 1];
        const double distance = fovTileAngles[at + 2];
        // The cell straight up is both first and last in a full ring. The table holds it as 3 pi /
        // 4 to 5 pi / 4 in ring 1; for the first visit it is turned back to -5 pi / 4 to -3 pi /
        // 4, so each visit covers one half.
        if (firstCell && X == 0 && Y < 0) {
            a0 -= 2 * PI;
            a1 -= 2 * PI;
        }
        if (a1 > startAngle && a0 < endAngle) {
            // The part of the cell's span inside the sector. With half of it inside, an open cell
            // gets 0.3 + 0.35 = 0.65, while a blocking one already gets the full 1.
            const double share = (std::min(a1, endAngle) - std::max(a0, startAngle)) / (a1 - a0);
            // isBlockingView and firstSeen on the tile looked up once.
            Tile* tile = tx < widthInTiles && ty < heightInTiles ? tileOfRow(rowOf(_tiles, ty), tx) : nullptr;
            // A place without a tile, such as one off the map, closes the gap like a wall but is
            // not marked.
            if (!tile || tile->blocksView) {
                if (distance < lit && tile) see(screen, *tile, Visibility::IN_SIGHT, 0.5 + share);
                if (!previousBlocked)
                    updateFieldOfViewAtRange(screen, cx, cy, ring + 1, radius, sectorStart, a0);
                previousBlocked = true;
                sectorStart = a1;
            } else {
                if (distance < lit) see(screen, *tile, Visibility::IN_SIGHT, 0.3 + 0.7 * share);
                previousBlocked = false;
            }
        }
        // A cell reaching past the end is still handled first. In a full ring that is the second
        // visit to the cell straight up.
        if (a1 > endAngle) break;
        tx += dx;
        ty += dy;
        // At a corner of the ring the step makes a quarter turn: left becomes down, down right,
        // right up.
        if (std::abs(tx - cx) == std::abs(ty - cy)) {
            const int turned = dy;
            dy = -dx;
            dx = turned;
        }
        firstCell = false;
    }
    // No blocker closed the last gap, so it runs to the sector's end.
    if (!previousBlocked) updateFieldOfViewAtRange(screen, cx, cy, ring + 1, radius, sectorStart, endAngle);
}

// Lights the surroundings of a point, with the caller's greys. Unlike beginView it hides and shows
// only what lies on tiles in its window, and its bottom and right are inclusive.
void Level::updateFieldOfViewByPoint(mirel::MrlState* screen, const mirel::MrlPoint& point, double radius,
                                     double, int dim, int full) {
    if (_tiles.empty()) return;
    const int top = static_cast<int>(std::max(0.0, point.y - (radius + 1)));
    const int bottom = static_cast<int>(std::min(heightInTiles - 1.0, point.y + (radius + 1)));
    const int left = static_cast<int>(std::max(0.0, point.x - (radius + 1)));
    const int right = static_cast<int>(std::min(widthInTiles - 1.0, point.x + (radius + 1)));
    for (int ty = top; ty <= bottom; ++ty) {
        for (int tx = left; tx <= right; ++tx) {
            auto* tile = static_cast<Tile*>(tileAt(tx, ty));
            if (tile && tile->visibility == Visibility::IN_SIGHT) tile->visibility = Visibility::SEEN;
        }
    }
    const int ox = static_cast<int>(point.x), oy = static_cast<int>(point.y);
    // From inside a blocking tile just the adjacent tiles are lit. They get the state directly,
    // not through see(), so no count changes.
    if (isBlockingView(ox, oy)) {
        for (const auto& step : adjacent)
            if (auto* tile =
                    static_cast<Tile*>(tileAt(ox + static_cast<int>(step.x), oy + static_cast<int>(step.y))))
                tile->visibility = Visibility::IN_SIGHT;
    } else {
        mirel::MrlUtil::markFieldOfView(point, radius, *this, true, [&](const mirel::MrlPoint& p) {
            firstSeen(screen, this, &p, Visibility::IN_SIGHT, 1);
        });
    }
    for (int ty = top; ty <= bottom; ++ty) {
        for (int tx = left; tx <= right; ++tx) {
            auto* tile = static_cast<Tile*>(tileAt(tx, ty));
            if (!tile || tile->visibility == Visibility::UNSEEN) continue;
            tile->visible = true;
            const bool inSight = tile->visibility == Visibility::IN_SIGHT;
            showContents(*tile, inSight);
            tile->colorTo(inSight ? normalizeColor(std::hypot(tx - point.x, ty - point.y), radius, dim, full)
                                  : dim);
        }
    }
}

// Senses and whitens each tile with at least one adjacent cell open to movement. Sensing does not
// raise timesUncovered, so the reveal itself adds no exploration progress. The closing view tints
// the hero's surroundings again, over the white.
void Level::showAll(mirel::MrlState* screen) {
    for (int ty = 0; ty < heightInTiles; ++ty) {
        for (int tx = 0; tx < widthInTiles; ++tx) {
            bool walledIn = true;
            for (const auto& step : adjacent)
                walledIn = walledIn &&
                           isBlockingMovement(tx + static_cast<int>(step.x), ty + static_cast<int>(step.y));
            if (walledIn) continue;
            const mirel::MrlPoint cell(tx, ty);
            firstSeen(screen, this, &cell, Visibility::SENSED);
            auto* tile = static_cast<Tile*>(tileAt(tx, ty));
            if (!tile) continue;
            tile->visible = true;
            tile->setColor(0xFFFFFF);
            showContents(*tile, true);
        }
    }
    updateFieldOfView(screen);
}

// Ends the view over the whole map, not just a window. Tiles in sight become seen, in the grey
// 0x404040; sensed and unseen ones keep their state.
void Level::hideAll(mirel::MrlState*) {
    for (auto& row : _tiles) {
        for (auto& cell : row) {
            auto* tile = static_cast<Tile*>(cell.get());
            if (tile && tile->visibility == Visibility::IN_SIGHT) {
                tile->visibility = Visibility::SEEN;
                tile->visAmount = 0;
                tile->setColor(DIM << 16 | DIM << 8 | DIM);
            }
        }
    }
    for (size_t i = 0; i < mobs.size(); ++i) {
        const MobPtr mob = mobs[i];
        mob->setVisible(false);
        hidePopup(mob);
    }
    showList(loots, false);
}

// With a cap of 2, a tile uncovered 6 times goes back to 2, and its next uncovering takes 60 off
// the counter instead of nothing. A cap of 0 also puts getExplorationProgress back to 0.
void Level::restartExploration(int cap) {
    ticksSinceNewDiscovery = 0;
    for (auto& row : _tiles) {
        for (auto& cell : row) {
            auto* tile = static_cast<Tile*>(cell.get());
            if (tile && tile->timesUncovered > cap) tile->timesUncovered = cap;
        }
    }
}

// The share of tiles open to movement that have been uncovered: 30 of 120 give 0.25. Merely sensed
// tiles do not count, and a map without open tiles gives 0.
double Level::getExplorationProgress() const {
    int open = 0, uncovered = 0;
    for (const auto& row : _tiles) {
        for (const auto& cell : row) {
            const auto* tile = static_cast<const Tile*>(cell.get());
            if (!tile || tile->blocksMovement) continue;
            ++open;
            if (tile->timesUncovered > 0) ++uncovered;
        }
    }
    return open > 0 ? static_cast<double>(uncovered) / open : 0;
}

void Level::foundStairs(bool) {
    stairsAreFound = true;
}

} // namespace dv
