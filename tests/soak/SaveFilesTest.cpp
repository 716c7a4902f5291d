#include "SaveBlocks.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves written by earlier builds (played by the soak's autopilot) load
// through the game's check and loader, and the loaded game saves to the
// very bytes it was read from: the stored format has not moved.
TEST(SaveFilesTest, SavesOfEarlierBuildsLoadAndSaveAgainToTheSameBytes) {
    soak::Session session;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DUVESSA_SAVE_FIXTURES)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string bytes = bytesOf(entry.path());
        const auto blocks =
            soak::SaveBlocks::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ASSERT_TRUE(blocks);
        std::string refusal;
        ASSERT_TRUE(session.load(*blocks, refusal)) << refusal;
        const soak::SaveBlocks again = session.save();
        EXPECT_EQ(again.firstDifference(*blocks), "");
        EXPECT_EQ(again.encode(), bytes);
        ++files;
    }
    EXPECT_GT(files, 0);
}

} // namespace
