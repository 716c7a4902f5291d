/*
 * Drives whole games with the autopilot, either to write sample saves or to test the game over
 * many seeds, floors and classes. In play, a turn runs the pilot, lets game time pass, mixes the
 * result into a digest and checks the invariants. A save and reload is made partway through and
 * again at the end, and the game goes on from the loaded copy. Faults are collected in the figures
 * and do not stop the run: the next combination starts a new game in the same session.
 */
#include "Play.h"

#include "Autopilot.h"
#include "Invariants.h"
#include "Session.h"

#include "dv/DvLevel.h"
#include "dv/DvMob.h"
#include "dv/DvPlayer.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlUtil.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace soak {

namespace {

// Floors are indexed from 0 to 7.
constexpr int FloorCount = 8;
// The game time let pass after each turn: the step animations (0.15 s) end
// within it, a fall and the respawn after a few.
constexpr double TurnSeconds = 0.2;
// At 0.2 s a turn this allows 20 s of game time for a fall and respawn.
constexpr int DyingTurnsMax = 100;

bool floorCleared(const dv::DvLevel& level) {
    for (const auto& mob : level.mobs) {
        const auto monster = std::dynamic_pointer_cast<dv::DvMob>(mob);
        // Only monsters worth experience hold a floor back. One on the hero's side is ignored,
        // unless it is there because it is charmed: then it still counts as left to beat.
        if (monster && monster->xpValue > 0 &&
            (monster->faction != dv::DvActor::HERO_SIDE || monster->isCharmed))
            return false;
    }
    return true;
}

// FNV-1a over 64-bit words.
void mix(uint64_t& digest, uint64_t word) {
    // Bytes go in from the lowest up by shifting, so the digest does not depend on the machine's
    // byte order.
    for (int i = 0; i < 8; ++i) {
        digest ^= (word >> (8 * i)) & 0xFF;
        digest *= 0x100000001b3ull;
    }
}

void mixPosition(uint64_t& digest, const dv::DvActor& creature) {
    const auto at = creature.getTilePos();
    // Packs both coordinates into one number, (3, 7) giving 12295, which stays distinct while y is
    // below 4096. All bits set stands for no tile.
    mix(digest, at ? static_cast<uint64_t>(at->x * 4096 + at->y) : ~0ull);
}

// What a turn left: the draws of the floor so far, the hero and every monster, the
// floor's discovery counter.
void mixTurn(uint64_t& digest, uint64_t draws, const dv::DvLevel& level, const dv::DvPlayer* hero) {
    // The count of random draws shows two runs parting even while hero and monsters still look
    // alike.
    mix(digest, draws);
    if (hero) {
        mixPosition(digest, *hero);
        mix(digest, static_cast<uint64_t>(hero->hp));
        mix(digest, static_cast<uint64_t>(hero->xp));
        mix(digest, static_cast<uint64_t>(hero->actionPoints));
    }
    mix(digest, level.mobs.size());
    for (const auto& entry : level.mobs) {
        const auto* mob = dynamic_cast<const dv::DvMob*>(entry.get());
        if (!mob) continue;
        mixPosition(digest, *mob);
        mix(digest, static_cast<uint64_t>(mob->hp));
        mix(digest, static_cast<uint64_t>(mob->aware));
        mix(digest, static_cast<uint64_t>(mob->actionPoints));
    }
    // Scaled before the cast so that a fraction down to a sixteenth is kept: 2.25 goes in as 36.
    mix(digest, static_cast<uint64_t>(level.ticksSinceNewDiscovery * 16));
}

// Saves the game, loads the save and saves again; a fault when the save is
// refused or the blocks differ. The game in play is the loaded one after.
bool roundTrip(Session& session, PlayFigures& figures, std::string& fault) {
    const SaveBlocks first = session.save();
    const auto h = session.hero();
    // Described before the load, so a refusal reports the hero that was saved and not whatever the
    // session holds afterwards.
    const std::string hero = "hero hp " + std::to_string(h->hp) + " of " + std::to_string(h->maxHp) +
                             ", life buff " + std::to_string(h->getBuff(dv::EffectiveStats::LIFE)) +
                             ", lives " + std::to_string(h->lives) + (h->isDying ? ", dying" : "");
    std::string message;
    if (!session.load(first, message)) {
        fault = "its own save was refused: " + message + " (" + hero + ")";
        return false;
    }
    const SaveBlocks second = session.save();
    int grown = 0;
    if (const std::string d = first.reloadDifference(second, grown); !d.empty()) {
        fault = "save, load and save differ: " + d;
        return false;
    }
    figures.mirrorsGrown += grown;
    return true;
}

} // namespace

int writeSaves(const std::string& folder, const PlayOptions& options) {
    std::filesystem::create_directories(folder);
    Session session;
    int written = 0;
    for (long seed = options.firstSeed; seed < options.firstSeed + options.seeds; ++seed)
        for (int floorIndex = 0; floorIndex < FloorCount; ++floorIndex) {
            // Classes rotate over seeds and floors, so one save per floor still covers all three:
            // seed 5 on floor 2 gives 7 % 3, class 1.
            const int c = static_cast<int>((seed + floorIndex) % 3);
            // Floor and class add at most 7 * 4 + 2 = 30, below 64, so neighbouring seeds never
            // share a game number. Seed 5, floor 2, class 1 gives 329, the number play uses for
            // the same combination.
            session.newGame(static_cast<uint32_t>(seed * 64 + floorIndex * 4 + c), Session::Classes[c],
                            floorIndex);
            // Created after newGame because it takes the hero at construction, and destroyed at
            // the end of this pass, before the next game begins.
            Autopilot pilot(session);
            // Keeps the hero on the floor that the file name states.
            pilot.useStairs = false;
            // For seeds from 0 up this gives 10 to 99 turns, so the saves catch floors at
            // different stages. Seed 5 on floor 2 gives 10 + 207 % 90 = 37.
            const int turns = 10 + static_cast<int>((seed * 37 + floorIndex * 11) % 90);
            for (int t = 0; t < turns && !session.gameOver; ++t) {
                pilot.turn();
                session.advance(TurnSeconds);
            }
            for (int t = 0; t < DyingTurnsMax && session.hero() && session.hero()->isDying; ++t)
                session.advance(TurnSeconds);
            // A game that is over or a hero still falling leaves no file, so the count returned
            // can be below eight per seed.
            if (session.gameOver || !session.hero() || session.hero()->isDying) continue;
            const std::string bytes = session.save().encode();
            const auto path = std::filesystem::path(folder) / ("floor" + std::to_string(floorIndex) +
                                                               "-seed" + std::to_string(seed) + ".save");
            std::ofstream(path, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            ++written;
        }
    session.endGame();
    return written;
}

PlayFigures play(const PlayOptions& options) {
    PlayFigures figures;
    Session session;
    for (long seed = options.firstSeed; seed < options.firstSeed + options.seeds; ++seed) {
        for (int floorIndex = 0; floorIndex < FloorCount; ++floorIndex) {
            for (int c = 0; c < 3; ++c) {
                const char* classId = Session::Classes[c];
                // A negative onlyFloor or an empty onlyClass leaves that filter off.
                if ((options.onlyFloor >= 0 && floorIndex != options.onlyFloor) ||
                    (!options.onlyClass.empty() && options.onlyClass != classId))
                    continue;
                std::ostringstream where;
                where << "seed " << seed << " floor " << floorIndex << " " << classId;
                auto fail = [&](const std::string& text, int turn) {
                    std::ostringstream out;
                    out << where.str() << " turn " << turn << ": " << text;
                    figures.failures.push_back(out.str());
                    std::fprintf(stderr, "soak: %s\n", out.str().c_str());
                };
                ++figures.floors;
                int turn = 0;
                try {
                    session.newGame(static_cast<uint64_t>(seed) * 64 +
                                        static_cast<uint64_t>(floorIndex * 4 + c),
                                    classId, floorIndex);
                    // A hero as seasoned as one that walked down to this floor.
                    for (int l = 0; l < 64 && session.hero()->level <= floorIndex; ++l)
                        session.hero()->gainExperience(std::max(
                            1,
                            static_cast<int>(std::ceil(session.hero()->nextLevel() - session.hero()->xp))));
                    Invariants invariants;
                    auto pilot = std::make_unique<Autopilot>(session);
                    // Drawn before drawsBefore is read, so this draw is not part of the floor's
                    // digest.
                    const int midway = mirel::MrlUtil::randomIntInRange(1, options.maxTurns / 2);
                    bool failed = false, ended = false, wasCleared = false, wasDying = false,
                         tookStairs = false, gameOver = false;
                    int dyingTurns = 0;
                    // Every floor starts from the same initial value, so its digest does not
                    // depend on the floors played before it.
                    uint64_t floorDigest = PlayFigures().digest;
                    const uint64_t drawsBefore = platform::Random::draws();
                    // Reports all the faults found, not just the first. The failed flag stays set,
                    // and the code after the loop reads it.
                    auto checkNow = [&] {
                        for (const auto& f : invariants.check(*session.level(), session.hero())) {
                            fail(f, turn);
                            failed = true;
                        }
                        return !failed;
                    };
                    // This first check also puts the listeners on the creatures, so that acts of
                    // the very first turn are seen.
                    if (!checkNow()) continue;
                    while (turn < options.maxTurns && !ended) {
                        const auto outcome = pilot->turn();
                        session.advance(TurnSeconds);
                        if (session.hero()->isDying) {
                            // A dying hero yields Outcome::None, which does not advance turn.
                            // Without this separate count, a hero that never got up would keep the
                            // loop running forever.
                            if (++dyingTurns > DyingTurnsMax) {
                                fail("the hero never got up again", turn);
                                failed = true;
                                break;
                            }
                        } else {
                            dyingTurns = 0;
                        }
                        if (outcome != Autopilot::Outcome::None) ++turn;
                        // Counted on the change to dying, since one fall lasts several passes.
                        if (session.hero()->isDying && !wasDying) ++figures.deaths;
                        wasDying = session.hero()->isDying;
                        mixTurn(floorDigest, platform::Random::draws() - drawsBefore, *session.level(),
                                session.hero().get());
                        if (!checkNow()) break;
                        if (session.gameOver) {
                            ++figures.gameOvers;
                            ended = gameOver = true;
                        } else if (session.ending) {
                            ended = true;
                        } else if (outcome == Autopilot::Outcome::TookStairs) {
                            ++figures.stairsTaken;
                            ended = tookStairs = true;
                        }
                        if (!wasCleared && floorCleared(*session.level())) {
                            wasCleared = true;
                            ++figures.cleared;
                        }
                        // If the hero is dying when midway is reached, turn stands still, so the
                        // round trip takes place once it is up again.
                        if (turn == midway && !ended && !session.hero()->isDying) {
                            std::string fault;
                            ++figures.roundTrips;
                            if (!roundTrip(session, figures, fault)) {
                                fail(fault, turn);
                                failed = true;
                                break;
                            }
                            // Loading replaces the creatures in play. Without the reset the old
                            // ones would be taken for creatures that left the floor.
                            invariants.reset();
                            // The old pilot still holds the hero from before the load.
                            pilot = std::make_unique<Autopilot>(session);
                            if (!checkNow()) break;
                        }
                    }
                    figures.turns += turn;
                    // Floors are folded in as they are played, so the total depends on their order
                    // and on the filters. A floor that ended in an exception is left out.
                    mix(figures.digest, floorDigest);
                    if (failed) continue;
                    if (!ended) ++figures.outOfTurns;
                    // Also reached after taking the stairs, so a hero that has just changed floors
                    // is saved and reloaded too.
                    if (!session.gameOver && !session.ending && !session.hero()->isDying) {
                        std::string fault;
                        ++figures.roundTrips;
                        if (!roundTrip(session, figures, fault))
                            fail(fault, turn);
                        else
                            checkNow();
                    }
                    // The digest per floor lets two runs be compared to find the first floor where
                    // they part.
                    if (options.verbose)
                        std::printf("%s: %d turns%s%s%s%s, digest %016llx\n", where.str().c_str(), turn,
                                    wasCleared ? ", cleared" : "", gameOver ? ", game over" : "",
                                    tookStairs ? ", took the stairs" : "", ended ? "" : ", out of turns",
                                    static_cast<unsigned long long>(floorDigest));
                } catch (const std::exception& e) {
                    // The turns played before the exception still count, since the normal tally
                    // above was skipped.
                    figures.turns += turn;
                    fail(std::string("exception: ") + e.what(), turn);
                }
            }
        }
    }
    session.endGame();
    return figures;
}

} // namespace soak
