#include "mirel/MrlBootScene.h"
#include "EngineFixture.h"
#include "mirel/GraphicCache.h"
#include "mirel/MrlApp.h"
#include "platform/Host.h"

#include <algorithm>
#include <vector>

using namespace mirel;

class MrlBootSceneTest : public EngineTest {};

// The picture the scene must show, computed from its layout alone.
static std::vector<uint32_t> expectedFrame(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w * h), MrlBootScene::BACKGROUND);
    auto order = MrlBootScene::layout();
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.zIndex < b.zIndex; });
    const int size = static_cast<int>(MrlBootScene::FRAME_SIZE * MrlBootScene::ZOOM);
    for (const auto& p : order) {
        // Whole world positions below 0 land one pixel further left or up:
        // world x -10 is screen x -11.
        auto screenOf = [](double world) {
            int whole = static_cast<int>(world);
            return whole >= 0 ? whole : whole - 1;
        };
        int sx = screenOf(p.x + MrlBootScene::GROUP_X), sy = screenOf(p.y + MrlBootScene::GROUP_Y);
        if (sx + size < 0) continue;
        for (int v = 0; v < size; ++v)
            for (int u = 0; u < size; ++u) {
                int x = sx + u, y = sy + v;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                int fu = p.facing == 0 ? size - 1 - u : u;
                uint32_t c = MrlBootScene::sheetPixel(p.frame, fu / 2, v / 2);
                if (c >> 24) px[static_cast<size_t>(y * w + x)] = c;
            }
    }
    return px;
}

TEST_F(MrlBootSceneTest, HeadlessFrameMatchesTheLayoutPixelForPixel) {
    platform::HeadlessHost host(480, 320);
    auto scene = std::make_shared<MrlBootScene>();
    MrlApp::Setup setup;
    setup.root = MrlApp::rootWith([scene] { return scene; });
    MrlApp app(host, std::move(setup));
    // Start-up, then three frames of the loop.
    app.step(4);
    EXPECT_EQ(scene->framesDrawn(), 3);
    EXPECT_TRUE(GraphicCache::checkBitmapCacheStr("mirel.MrlBootSheet-2x2"));
    // One sprite of the layout lies wholly off the screen and is culled; the
    // screen's group counts its sprite group as one more drawn member.
    EXPECT_EQ(MrlGraphics::numRenders, static_cast<int>(MrlBootScene::layout().size()) - 1 + 1);

    const std::string png = ::testing::TempDir() + "boot_scene.png";
    app.screenshot(png);
    auto shot = platform::Bitmap::loadPngFile(png);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 480);
    ASSERT_EQ(shot->height(), 320);

    auto expected = expectedFrame(480, 320);
    int wrong = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x) {
            uint32_t want = expected[static_cast<size_t>(y * 480 + x)];
            uint32_t got = shot->getPixel32(x, y);
            uint32_t direct = MrlGraphics::buffer->getPixel32(x, y);
            if (got != want || direct != want) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": want " << std::hex << want << " got "
                                  << got << " in the screen bitmap " << direct;
            }
        }
    EXPECT_EQ(wrong, 0);
}
