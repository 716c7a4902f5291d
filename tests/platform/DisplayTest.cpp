#include "platform/Display.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(Display, StageDrawsBackgroundThenTreeInOrder) {
    Stage stage(6, 4);
    stage.color = 0x00112233; // alpha is ignored: the stage is opaque
    auto red = Bitmap::create(2, 2, true, 0xFFFF0000);
    auto blue = Bitmap::create(2, 2, true, 0x800000FF);
    auto group = std::make_shared<DisplayContainer>();
    group->x = 2;
    group->y = 1;
    auto a = std::make_shared<BitmapDisplay>(red), b = std::make_shared<BitmapDisplay>(blue);
    b->x = 1;
    group->addChild(a);
    group->addChild(b);
    stage.addChild(group);
    Bitmap& f = stage.renderFrame();
    EXPECT_EQ(f.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(f.getPixel32(2, 1), 0xFFFF0000u);
    uint32_t mixed = f.getPixel32(3, 1); // blue half over red
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 127, 1);
    EXPECT_NEAR(int(mixed & 0xFF), 128, 1);
    uint32_t overBg = f.getPixel32(4, 2); // blue half over the background
    EXPECT_EQ(overBg >> 24, 0xFFu);

    // Reordering, hiding and scaling.
    group->addChild(a); // moves to the top
    EXPECT_EQ(group->children().back(), a);
    b->visible = false;
    group->scaleX = 2;
    Bitmap& g = stage.renderFrame();
    EXPECT_EQ(g.getPixel32(2, 1), 0xFFFF0000u);
    EXPECT_EQ(g.getPixel32(5, 1), 0xFFFF0000u);
    EXPECT_EQ(g.getPixel32(1, 1), 0xFF112233u);
}

TEST(Display, ParentLinks) {
    auto p = std::make_shared<DisplayContainer>(), q = std::make_shared<DisplayContainer>();
    auto c = std::make_shared<BitmapDisplay>();
    p->addChild(c);
    EXPECT_EQ(c->parent(), p.get());
    q->addChildAt(c, 7);
    EXPECT_EQ(c->parent(), q.get());
    EXPECT_FALSE(p->contains(c.get()));
    EXPECT_TRUE(q->contains(c.get()));
    q->removeChild(c);
    EXPECT_EQ(c->parent(), nullptr);
    q->addChild(c);
    q.reset();
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(Display, AContainerCannotGoInsideItself) {
    auto outer = std::make_shared<DisplayContainer>(), inner = std::make_shared<DisplayContainer>();
    outer->addChild(inner);
    std::weak_ptr<DisplayContainer> watch = outer;
    inner->addChild(outer);
    outer->addChild(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_TRUE(inner->children().empty());
    EXPECT_EQ(outer->children().size(), 1u);
    outer.reset();
    EXPECT_TRUE(watch.expired());
}

namespace {

// Draws a tree of its own into a bitmap of its own while the stage draws.
struct Nested : DisplayObject {
    std::shared_ptr<DisplayContainer> tree = std::make_shared<DisplayContainer>();
    BitmapPtr into = Bitmap::create(2, 2, true, 0);
    void paint(Bitmap&, const Matrix&) override { tree->paint(*into, Matrix{}); }
};

} // namespace

// A child that draws another tree while the stage draws leaves the stage's
// walk of its children as it was.
TEST(Display, ATreeDrawnDuringTheDrawLeavesTheOuterWalk) {
    Stage stage(4, 1);
    auto nested = std::make_shared<Nested>();
    for (int i = 0; i < 3; ++i)
        nested->tree->addChild(std::make_shared<BitmapDisplay>(Bitmap::create(1, 1, true, 0xFF00FF00)));
    stage.addChild(nested);
    for (int i = 0; i < 3; ++i) {
        auto dot = std::make_shared<BitmapDisplay>(Bitmap::create(1, 1, false, 0xFFFF0000));
        dot->x = i + 1;
        stage.addChild(dot);
    }
    Bitmap& f = stage.renderFrame();
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(f.getPixel32(x, 0), 0xFFFF0000u) << x;
    EXPECT_EQ(nested->into->getPixel32(0, 0), 0xFF00FF00u);
}

// The background is drawn only where the first picture of the tree may
// leave it showing: a later frame never shows what an earlier one drew.
TEST(Display, TheBackgroundShowsWhereverTheFirstPictureLeavesAGap) {
    struct Case {
        const char* name;
        double x, scale;
        bool transparent, visible;
        int backgroundFrom; // first column of the background, 4 for none
    };
    const Case cases[] = {
        {"covering", 0, 1, false, true, 4},   {"shifted", 1, 1, false, true, 0},
        {"zoomed", 0, 2, false, true, 4},     {"fractional zoom", 0, 1.5, false, true, 0},
        {"transparent", 0, 1, true, true, 0}, {"hidden", 0, 1, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(4, 2);
        stage.color = 0xFF0000FF;
        const int side = c.scale == 2 ? 2 : 4;
        auto cover = std::make_shared<BitmapDisplay>(Bitmap::create(side, 2, c.transparent, 0x80FF0000));
        auto holder = std::make_shared<DisplayContainer>();
        holder->addChild(cover);
        stage.addChild(holder);
        stage.renderFrame();
        // The next frame: whatever the cover leaves open shows the stage colour.
        cover->bitmap->fill(c.transparent ? 0 : 0xFF00FF00);
        holder->x = c.x;
        holder->scaleX = holder->scaleY = c.scale;
        cover->visible = c.visible;
        Bitmap& f = stage.renderFrame();
        if (c.x > 0) {
            EXPECT_EQ(f.getPixel32(0, 0), 0xFF0000FFu);
        }
        if (c.backgroundFrom == 4) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(f.getPixel32(x, 1), 0xFF00FF00u) << x;
        } else {
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) {
                    const uint32_t p = f.getPixel32(x, y);
                    EXPECT_TRUE(p == 0xFF0000FFu || p == 0xFF00FF00u)
                        << x << "," << y << " " << std::hex << p;
                }
        }
    }
}
