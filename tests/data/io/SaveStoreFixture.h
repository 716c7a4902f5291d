#pragma once

#include "data/io/LocalStoreIO.h"
#include "platform/LocalStoreMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every test gets a fresh in-memory store, no shared handle yet, and the
// stream's log captured.
class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        memory = std::make_shared<platform::LocalStoreMemory>();
        platform::LocalStore::install(memory);
        data::io::LocalStoreIO::setLog([this](const std::string& text) { logged.push_back(text); });
    }
    std::shared_ptr<platform::LocalStoreMemory> memory;
    std::vector<std::string> logged;
};
