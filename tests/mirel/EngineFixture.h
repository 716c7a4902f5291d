#pragma once

#include "mirel/MrlGraphics.h"

#include <gtest/gtest.h>

// Engine tests on a 480 x 320 game area. Every test starts from the
// start-up values of every static (StaticsReset.cpp).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { mirel::MrlGraphics::setGameData(nullptr, 480, 320, 1); }
};
