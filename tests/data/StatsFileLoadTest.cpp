/*
 * Checks loading a table from a file, which finishes on a later frame of a running host. loadFile
 * hands back an empty table at once; stepping the host fills and registers it, or leaves it empty
 * when the file cannot be read. A missing host or a malformed name is refused immediately with
 * null.
 */
#include "data/Resources.h"
#include "data/StatsFile.h"
#include "platform/Host.h"
#include "platform/TextLoader.h"

#include <gtest/gtest.h>

#include "data/StatsFileValuePrint.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using data::Resources;
using data::StatsFile;

namespace {

namespace fs = std::filesystem;

class StatsFileLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID in the name keeps test runs going on at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() / ("statsfile-load-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test loads the file. Binary mode keeps the \r\n endings as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir;
};

TEST_F(StatsFileLoadTest, TableIsEmptyUntilTheNextFrameThenBuiltAndRegistered) {
    platform::HeadlessHost host;
    std::string path = write("monsters.txt", "field string ID\r\nfield int HP\r\nrat 3\r\nbat 2\r\n");
    auto file = StatsFile::loadFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->m_loaded);
    EXPECT_TRUE(file->iterator().empty());
    // The table is registered only once it is built, and under the full path it was loaded with.
    EXPECT_EQ(Resources::getStatsFile(path), nullptr);

    host.step();
    EXPECT_TRUE(file->m_loaded);
    EXPECT_EQ(Resources::getStatsFile(path), file);
    EXPECT_EQ(file->getEntry("ID", "rat")->getField("HP"), 3);
    // bat is the last row in the file but the first one here, so iteration does not follow file
    // order.
    EXPECT_EQ(file->iterator().front()->getField("ID"), std::string_view("bat"));

    // The load reports once: a changed file is not read again.
    write("monsters.txt", "field string ID\r\nowl\r\n");
    host.step(3);
    // The rewritten file has one row; still having two shows that the first content was kept.
    EXPECT_EQ(file->iterator().size(), 2u);
}

TEST_F(StatsFileLoadTest, UnreadableNamesLeaveTheTableEmptyAndUnregistered) {
    platform::HeadlessHost host;
    std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte above the limit is the smallest size that must be refused.
    std::string tooBig(platform::TextLoader::MAX_BYTES + 1, 'x');
    const std::string names[] = {
        (dir / "missing.txt").string(),
        dir.string(), // a directory
        fifo,         // would block a plain read until a writer came
        write("big.txt", tooBig),
    };
    for (const std::string& name : names) {
        auto file = StatsFile::loadFile(name);
        // These names are accepted at first; the failure shows only after a step, as a table that
        // stays unloaded.
        ASSERT_NE(file, nullptr) << name;
        host.step();
        EXPECT_FALSE(file->m_loaded) << name;
        EXPECT_EQ(Resources::getStatsFile(name), nullptr) << name;
    }
}

TEST_F(StatsFileLoadTest, RefusedAtOnceWithoutAHostOrForABadName) {
    std::string path = write("a.txt", "field string ID\r\n");
    // Must run before the host below is created, because the same path would be accepted with one
    // running.
    EXPECT_EQ(StatsFile::loadFile(path), nullptr); // no running host
    platform::HeadlessHost host;
    EXPECT_EQ(StatsFile::loadFile(""), nullptr);
    EXPECT_EQ(StatsFile::loadFile(path + "\nother"), nullptr);
    // A step would complete a pending load, so this shows that the refused calls left none behind.
    host.step();
    EXPECT_EQ(Resources::getStatsFile(path), nullptr);
}

} // namespace
