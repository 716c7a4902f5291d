#pragma once

#include "platform/LocalStore.h"
#include "platform/LocalStoreMemory.h"

#include <gtest/gtest.h>

#include <memory>

// Runs the program's reset of its statics before and after every test of a
// test program, fixtures or not, so that tests pass in any order and
// repeated. Each test then starts on an empty in-memory store: none reaches
// the user's own.
class StaticsReset : public ::testing::EmptyTestEventListener {
public:
    explicit StaticsReset(void (*reset)()) : _reset(reset) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        _reset();
        platform::LocalStore::install(std::make_shared<platform::LocalStoreMemory>());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { _reset(); }

private:
    void (*_reset)();
};

// Once in each test program, with that program's top-most reset.
#define DUVESSA_RESET_STATICS_AROUND_EVERY_TEST(reset)                                                       \
    [[maybe_unused]] static const bool duvessa_statics_reset = [] {                                          \
        ::testing::UnitTest::GetInstance()->listeners().Append(new StaticsReset(reset));                     \
        return true;                                                                                         \
    }()
