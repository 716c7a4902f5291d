// The whole-game loader over any save: the input is a save in the soak's
// compact byte form (see SaveBlocks::encode), put into the store as the game
// would find it. Every input must either be refused, by the stand-alone check
// and the loader alike, or load into a game that keeps the soak's rules,
// plays a few turns keeping them, and saves to records that load again into
// the same game.
#include "Autopilot.h"
#include "Invariants.h"
#include "SaveBlocks.h"
#include "Session.h"

#include "data/io/LocalStoreIO.h"
#include "dv/DvGame.h"
#include "dv/DvLevel.h"
#include "dv/DvPlayer.h"
#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

soak::Session* session = nullptr;

[[noreturn]] void fault(const std::string& text) {
    std::fprintf(stderr, "fuzz_game_loader: %s\n", text.c_str());
    std::abort();
}

void keepsTheRules(const char* when) {
    soak::Invariants rules;
    for (const auto& f : rules.check(*session->level(), session->hero()))
        fault(std::string(when) + ": " + f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    session = new soak::Session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto blocks = soak::SaveBlocks::decode(data, size);
    if (!blocks) return -1;

    // What the title menu asks before it offers to resume, then the resume.
    auto store = std::make_shared<platform::LocalStoreMemory>();
    store->put(data::io::LocalStoreIO::StoreName, blocks->toRecord());
    platform::LocalStore::install(store);
    data::io::LocalStoreIO::reset();
    const auto refusal = dv::DvGame::checkSave();
    std::string loadRefusal;
    const bool loaded = session->loadFromStore(loadRefusal);
    session->useMemoryStore();
    if (loaded && refusal) fault("a save the check refuses (" + *refusal + ") was loaded");
    if (!loaded && !refusal) fault("a save the check passes was refused: " + loadRefusal);
    if (!loaded) return 0;

    keepsTheRules("loaded");
    const soak::SaveBlocks first = session->save();
    std::string again;
    if (!session->load(first, again)) fault("the loaded game's own save was refused: " + again);
    keepsTheRules("loaded again");
    int grown = 0;
    if (const std::string d = first.reloadDifference(session->save(), grown); !d.empty())
        fault("the loaded game's save saves differently when loaded: " + d);

    {
        soak::Invariants rules;
        soak::Autopilot pilot(*session);
        pilot.useStairs = false;
        for (int turn = 0; turn < 3 && !session->gameOver && !session->ending; ++turn) {
            pilot.turn();
            session->advance(0.2);
            for (const auto& f : rules.check(*session->level(), session->hero()))
                fault("turn " + std::to_string(turn + 1) + " of a loaded game: " + f);
        }
    }
    session->endGame();
    return 0;
}
