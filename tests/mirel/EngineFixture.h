#pragma once

#include "mirel/MrlGraphics.h"

#include <gtest/gtest.h>

// Every engine test starts from the start-up values of the engine's statics
// and a 480 x 320 game area.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirel::MrlGraphics::resetStatics();
        mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1);
    }
    void TearDown() override { mirel::MrlGraphics::resetStatics(); }
};
