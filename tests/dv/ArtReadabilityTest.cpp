// How well the figures read on the map: against each dungeon palette's
// floor, drawn at full light, and against the other variants of their family.

#include "assets/pictures/EmbeddedPicture.h"
#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteMonsters.h"
#include "assets/sheets/SpritePlayer.h"
#include "dv/SpriteTiles.h"

#include "assets/pictures/PictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace dv;

namespace {

// WCAG relative luminance of an sRGB colour, 0 to 1.
double relLuminance(uint32_t argb) {
    auto lin = [](uint32_t c) {
        double v = double(c & 0xFF) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(argb >> 16) + 0.7152 * lin(argb >> 8) + 0.0722 * lin(argb);
}

// CIELAB lightness L*, 0 to 100; it depends on the luminance alone.
double lstar(double y) {
    double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16.0) / 116.0;
    return 116.0 * f - 16.0;
}

double contrast(double y1, double y2) {
    return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05);
}

bool opaque(uint32_t argb) {
    return (argb >> 24) >= 128;
}

struct Measure {
    bool empty = true;
    double lightness = 0; // mean L* of the opaque pixels
    double ring = 0;      // mean luminance of the opaque pixels next to a transparent one
    double luminance = 0; // mean luminance of the opaque pixels
};

Measure measure(const platform::Bitmap& bmp, int cell, int size = 16) {
    int perRow = bmp.width() / size;
    int x0 = (cell % perRow) * size, y0 = (cell / perRow) * size;
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size) return uint32_t(0);
        return bmp.getPixel32(x0 + x, y0 + y);
    };
    Measure m;
    int count = 0, ringCount = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint32_t p = at(x, y);
            if (!opaque(p)) continue;
            double l = relLuminance(p);
            m.lightness += lstar(l);
            m.luminance += l;
            ++count;
            if (!opaque(at(x - 1, y)) || !opaque(at(x + 1, y)) || !opaque(at(x, y - 1)) ||
                !opaque(at(x, y + 1))) {
                m.ring += l;
                ++ringCount;
            }
        }
    if (count == 0) return m;
    m.empty = false;
    m.lightness /= count;
    m.luminance /= count;
    m.ring /= std::max(ringCount, 1);
    return m;
}

// The mean difference in L* of two frames over the pixels where either is
// opaque, a transparent pixel counting as L* 0: value and shape both count.
double lightnessApart(const platform::Bitmap& bmp, int cellA, int cellB, int size = 16) {
    const int perRow = bmp.width() / size;
    auto at = [&](int cell, int x, int y) {
        return bmp.getPixel32((cell % perRow) * size + x, (cell / perRow) * size + y);
    };
    double sum = 0;
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t a = at(cellA, x, y), b = at(cellB, x, y);
            if (!opaque(a) && !opaque(b)) continue;
            const double la = opaque(a) ? lstar(relLuminance(a)) : 0,
                         lb = opaque(b) ? lstar(relLuminance(b)) : 0;
            sum += std::abs(la - lb);
            ++count;
        }
    return count ? sum / count : 0;
}

struct Sheet {
    platform::BitmapPtr bmp;
    std::vector<std::string> names;

    int cell(const std::string& name) const {
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : int(it - names.begin());
    }
    Measure frame(const std::string& name) const {
        int c = cell(name);
        EXPECT_GE(c, 0) << name;
        return c < 0 ? Measure{} : measure(*bmp, c);
    }
};

Sheet sheet(const mirel::MrlImageClass& ic, const char* cls) {
    static const test_art::Manifest manifest(EmbeddedPicture::manifest());
    Sheet s;
    s.bmp = ic.make();
    const test_art::Manifest::Entry* e = manifest.find(cls);
    EXPECT_TRUE(s.bmp && e) << cls;
    if (e) s.names = e->names;
    return s;
}

} // namespace

// Every hero, monster and loot frame stands out on the floor of every
// dungeon palette: its body by lightness, its edge by contrast.
TEST(ArtReadabilityTest, FiguresStandOutOnEveryFloor) {
    const Sheet tiles = sheet(SpriteTiles::imageClass(), "SpriteTiles");
    const Sheet figures[] = {sheet(SpritePlayer::imageClass(), "SpritePlayer"),
                             sheet(SpriteMonsters::imageClass(), "SpriteMonsters"),
                             sheet(SpriteItems::imageClass(), "SpriteItems")};
    ASSERT_TRUE(tiles.bmp);
    double worstLightness = 100, worstRing = 21;
    std::string worstLightnessAt, worstRingAt;
    for (const char* palette : {"red", "blue", "brown", "green"}) {
        Measure floor = tiles.frame(std::string(palette) + "_floor0");
        ASSERT_FALSE(floor.empty) << palette;
        for (const Sheet& s : figures) {
            ASSERT_TRUE(s.bmp);
            for (size_t i = 0; i < s.names.size(); ++i) {
                Measure m = measure(*s.bmp, int(i));
                if (m.empty) continue;
                std::string at = s.names[i] + " on " + palette;
                double dl = std::abs(m.lightness - floor.lightness);
                double ring = contrast(m.ring, floor.luminance);
                EXPECT_GE(dl, 20.0) << at;
                EXPECT_GE(ring, 1.5) << at;
                if (dl < worstLightness) worstLightness = dl, worstLightnessAt = at;
                if (ring < worstRing) worstRing = ring, worstRingAt = at;
            }
        }
    }
    std::printf("worst lightness difference %.1f (%s), worst edge ratio %.2f (%s)\n", worstLightness,
                worstLightnessAt.c_str(), worstRing, worstRingAt.c_str());
}

// The variants of a family differ in value, not only in hue, so that they
// are told apart in greyscale and by colour-blind players.
TEST(ArtReadabilityTest, VariantsOfAFamilyDifferInLightness) {
    const Sheet monsters = sheet(SpriteMonsters::imageClass(), "SpriteMonsters");
    ASSERT_TRUE(monsters.bmp);
    const std::vector<std::vector<std::string>> families = {
        {"ape_blue", "ape_red", "ape_black"},
        {"werewolf_blue", "werewolf_purple"},
        {"elemental_green", "elemental_red"},
        {"kobold_spear", "kobold_knives", "kobold_mage"},
        {"bandit_long_swords", "bandit_short_swords", "bandit_single_long_sword", "bandit_knives"},
        {"minotaur_axe", "minotaur_sword"},
        {"succubus_staff", "succubus_whip", "succubus_scepter"},
    };
    double worst = 100;
    std::string worstAt;
    for (const auto& family : families)
        for (size_t a = 0; a < family.size(); ++a)
            for (size_t b = a + 1; b < family.size(); ++b) {
                double la = monsters.frame(family[a]).lightness;
                double lb = monsters.frame(family[b]).lightness;
                double d = std::abs(la - lb);
                std::string at =
                    family[a] + " " + std::to_string(la) + " / " + family[b] + " " + std::to_string(lb);
                EXPECT_GE(d, 8.0) << at;
                if (d < worst) worst = d, worstAt = at;
            }
    std::printf("closest variants differ by %.1f (%s)\n", worst, worstAt.c_str());

    // Every two variants of a row, by lightness pixel for pixel over both
    // figures: a recolour of the same drawing with a near value stays close,
    // so value, marks or outline must tell them apart.
    worst = 100;
    for (const auto& row : SpriteMonsters::names())
        for (size_t a = 0; a < row.size(); ++a)
            for (size_t b = a + 1; b < row.size(); ++b) {
                if (row[a].ends_with("_blank") || row[b].ends_with("_blank")) continue;
                const double d = lightnessApart(*monsters.bmp, monsters.cell(row[a]), monsters.cell(row[b]));
                const std::string at = row[a] + " / " + row[b];
                EXPECT_GE(d, 8.0) << at;
                if (d < worst) worst = d, worstAt = at;
            }
    std::printf("closest variants pixel for pixel differ by %.1f (%s)\n", worst, worstAt.c_str());
}

// The minotaur, whose frame the boss also uses, covers clearly more of its
// cell than a kobold.
TEST(ArtReadabilityTest, MinotaurIsBiggerThanAKobold) {
    const Sheet monsters = sheet(SpriteMonsters::imageClass(), "SpriteMonsters");
    ASSERT_TRUE(monsters.bmp);
    auto area = [&](const char* name) {
        int cell = monsters.cell(name), perRow = monsters.bmp->width() / 16;
        int x0 = (cell % perRow) * 16, y0 = (cell / perRow) * 16, n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                n += opaque(monsters.bmp->getPixel32(x0 + x, y0 + y));
        return n;
    };
    EXPECT_GE(area("minotaur_blank"), area("kobold_blank") * 13 / 10);
}
