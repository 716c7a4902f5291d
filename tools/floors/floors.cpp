// Draws generated floors, one per seed (by default seeds 0 to 7), with the game's tile sheet: rooms,
// corridors and doors in the palette of the floor index the seed stands for
// (seed k is floor index k mod 8), walls in their three varieties.
#include "dv/DvLevel.h"
#include "dv/SpriteTiles.h"
#include "generators/BSP.h"
#include "mirel/MrlUtil.h"
#include "platform/Bitmap.h"
#include "platform/Random.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr int Size = 32, Tile = 16, Gap = 8, Columns = 4, FloorIndexes = 8;
// These values are handed to the generator as its cell codes, and tileOf matches on the same ones;
// a cell that is neither Floor nor Door is drawn as wall.
constexpr int Wall = 9, Floor = 3, Door = 10;

// Returns the exit status 2 for a bad command line, so main can return the call directly; failures
// while drawing or writing give 1.
int usage() {
    std::fprintf(stderr, "usage: floor_sheet --out FILE.png [--seed FIRST] [--count N]\n");
    return 2;
}

// The generator's cells as tiles of the floor's palette.
int tileOf(int cell, int floorIndex) {
    if (cell == Floor) return dv::DvLevel::paletteTile(floorIndex, "floor0");
    if (cell == Door) return dv::DvLevel::paletteTile(floorIndex, "door_close");
    return dv::DvLevel::paletteTile(floorIndex, "wall" + std::to_string(1 + mirel::MrlUtil::randomInt(3)));
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    long first = 0, count = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an option in last place ends in the usage text.
        if (i + 1 >= argc) return usage();
        if (arg == "--out")
            out = argv[++i];
        else if (arg == "--seed")
            first = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--count")
            count = std::strtol(argv[++i], nullptr, 10);
        else
            return usage();
    }
    // A count that is not a number parses as 0 and is refused here too. The cap of 64 keeps the
    // page to 16 rows, 8328 pixels high.
    if (out.empty() || count < 1 || count > 64) return usage();

    try {
        const auto sheet = dv::SpriteTiles::imageClass().make();
        const int perRow = sheet->width() / Tile;
        const int columns = count < Columns ? static_cast<int>(count) : Columns;
        // Rounds up, so a part-filled last row gets its space: 5 floors give (5 + 3) / 4 = 2 rows.
        const int rows = static_cast<int>((count + Columns - 1) / Columns);
        const int span = Size * Tile + Gap;
        auto page = platform::Bitmap::create(columns * span + Gap, rows * span + Gap, false, 0xFF101010);
        for (long k = 0; k < count; ++k) {
            const long seed = first + k;
            // The remainder of a negative seed is negative in C++, hence the second step: seed -1
            // gives -1, then 7.
            const int floorIndex = static_cast<int>(((seed % FloorIndexes) + FloorIndexes) % FloorIndexes);
            platform::Random::seed(static_cast<uint64_t>(seed));
            const auto grid = dv::BSP::getBSPMap(Size, Size, Wall, Floor, Door);
            // Floors fill the page row by row: k = 5 lands in column 1, row 1, at 8 + 520 = 528
            // both ways.
            const int left = Gap + static_cast<int>(k % Columns) * span,
                      top = Gap + static_cast<int>(k / Columns) * span;
            for (int y = 0; y < Size; ++y)
                for (int x = 0; x < Size; ++x) {
                    // Tile numbers count from 1, while the sheet position below needs an index
                    // from 0.
                    const int n = tileOf(grid[y][x], floorIndex) - 1;
                    page->copyPixels(*sheet, {(n % perRow) * Tile, (n / perRow) * Tile, Tile, Tile},
                                     left + x * Tile, top + y * Tile);
                }
        }
        const std::filesystem::path path(out);
        // A bare file name has no parent, and create_directories would fail on an empty path.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        if (!page->savePng(out)) {
            std::fprintf(stderr, "floor_sheet: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("floor_sheet: %ld floors from seed %ld in %s\n", count, first, out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "floor_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
