#include "platform/Display.h"

#include <gtest/gtest.h>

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
