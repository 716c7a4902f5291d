/*
 * Covers a single sprite from load to screen. A load fills the source picture, changes of frame,
 * facing and tint rebuild the frame pixels from it, and render() draws that frame into
 * MrlGraphics::buffer. update() drives animation, motion and the alpha and scale velocities from
 * MrlGraphics::elapsed, so a timed test sets elapsed before calling it. The numbered test frames
 * carry their number in the colour, apart from a white top left pixel that the samples avoid.
 */
#include "mirel/MrlSprite.h"
#include "EngineFixture.h"
#include "TestImages.h"
#include "mirel/GraphicCache.h"

#include <string>
#include <vector>

using namespace mirel;

class MrlSpriteTest : public EngineTest {
protected:
    // Puts a black 64 x 64 bitmap in place as the draw target after the base set-up. The fixture
    // and MrlGraphics::buffer refer to the same bitmap, so tests can read back what render() drew.
    void SetUp() override {
        EngineTest::SetUp();
        screen = platform::Bitmap::create(64, 64, false, 0xFF000000);
        MrlGraphics::buffer = screen;
    }
    platform::BitmapPtr screen;
};

TEST_F(MrlSpriteTest, PlainSpriteIsAnOpaqueWhiteSquare) {
    MrlSprite s(3, 4);
    EXPECT_EQ(s.getFrame(), 0);
    EXPECT_EQ(s.width, 8);
    EXPECT_EQ(s.height, 8);
    s.render();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = x >= 3 && x < 11 && y >= 4 && y < 12;
            ASSERT_EQ(screen->getPixel32(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(MrlSpriteTest, FramesWrapAtTheSourceWidth) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(160, 96, 32, 32); }};
    MrlSprite s;
    s.loadGraphic(sheet, true);
    EXPECT_EQ(s.frameWidth, 96); // animated with frame size 0: squares of the height
    s.loadGraphic(sheet, true, false, 32, 32);
    // The sheet has 160 / 32 = 5 columns. Frame 4 is therefore the last of the first row, frame 5
    // wraps to (0, 32), and frame 14 = 2 * 5 + 4 sits at (128, 64).
    struct Case {
        int frame, x, y;
    } cases[] = {{4, 128, 0}, {5, 0, 32}, {14, 128, 64}, {0, 0, 0}};
    for (const auto& c : cases) {
        s.setFrame(c.frame);
        EXPECT_EQ(s.getFrame(), c.frame);
        EXPECT_EQ(s.getFramePixels()->getPixel32(1, 1), 0xFF000000u | uint32_t(c.frame)) << c.frame;
        EXPECT_EQ(s.getPixels()->getPixel32(c.x + 1, c.y + 1), 0xFF000000u | uint32_t(c.frame));
    }
}

TEST_F(MrlSpriteTest, ScaledAnimatedLoad) {
    auto image = testimages::gradientClass(64, 16);
    MrlSprite s;
    s.loadGraphic(image, true, false, 16, 16, false, 2, 2);
    EXPECT_EQ(s.frameWidth, 32);
    EXPECT_EQ(s.frameHeight, 32);
    EXPECT_EQ(s.origin.x, 16);
    EXPECT_EQ(s.origin.y, 16);
    s.setFrame(1);
    // Frame 1 starts at column 32 of the scaled sheet, which is source column 16. Its last pixel
    // (63, 31) halves to (31, 15).
    EXPECT_EQ(s.getFramePixels()->getPixel32(0, 0), testimages::gradient(16, 0));
    EXPECT_EQ(s.getFramePixels()->getPixel32(31, 31), testimages::gradient(31, 15));
    MrlSprite half;
    half.loadGraphic(testimages::gradientClass(96, 48), false, false, 48, 48, false, 0.5, 0.5);
    EXPECT_EQ(half.frameWidth, 24);
}

TEST_F(MrlSpriteTest, FacingLeftMirrorsTheFrame) {
    auto image = testimages::gradientClass();
    MrlSprite s(0, 0, &image);
    s.setFacing(MrlSprite::LEFT);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(s.getFramePixels()->getPixel32(x, y), testimages::gradient(15 - x, y));
    // The loop begins while the sprite faces left, so its first step also shows that the mirror is
    // undone. It ends on DOWN, which the repeated call further down relies on.
    for (int f : {MrlSprite::RIGHT, MrlSprite::UP, MrlSprite::DOWN}) {
        s.setFacing(f);
        EXPECT_EQ(s.getFramePixels()->getPixel32(0, 3), testimages::gradient(0, 3));
    }
    // Same facing again: no rebuild, so a change of the source stays unseen.
    s.getPixels()->fill(0xFF123456);
    s.setFacing(MrlSprite::DOWN);
    EXPECT_EQ(s.getFramePixels()->getPixel32(0, 3), testimages::gradient(0, 3));
}

TEST_F(MrlSpriteTest, TintAndAlpha) {
    MrlSprite s;
    // The top byte is dropped, so a colour with alpha reads back as plain RGB. Opacity is set
    // through setAlpha(), which limits its value to 0..1.
    EXPECT_EQ(s.setColor(0xFFFF0000), 0xFF0000u);
    EXPECT_EQ(s.getColor(), 0xFF0000u);
    EXPECT_EQ(s.getFramePixels()->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(s.setColor(0xFFFFFF), 0xFFFFFFu);
    // White tints nothing, so the colour transform is removed rather than kept as a neutral one.
    EXPECT_FALSE(s._ct.has_value());
    EXPECT_EQ(s.getFramePixels()->getPixel32(2, 2), 0xFFFFFFFFu);

    EXPECT_EQ(s.setAlpha(1.5), 1);
    EXPECT_EQ(s.setAlpha(-0.2), 0);
    EXPECT_EQ(s.getAlpha(), 0);
    s.render();
    EXPECT_EQ(screen->getPixel32(2, 2), 0xFF000000u);
    s.angle = 30; // the transformed path draws nothing at alpha 0 either
    s.render();
    EXPECT_EQ(screen->getPixel32(2, 2), 0xFF000000u);
}

TEST_F(MrlSpriteTest, ALoadShowsFrameZeroPlainUntilTheNextRebuild) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(64, 16, 16, 16); }};
    auto image = testimages::gradientClass();
    MrlSprite s;
    // An animated load without a frame size cuts squares of the sheet's height, here four of 16 x
    // 16.
    s.loadGraphic(sheet, true);
    s.setFrame(2);
    s.setFacing(MrlSprite::LEFT);
    s.setColor(0xFF0000);
    // The load resets the frame number from 2 to 0 and shows the new picture unmirrored and
    // untinted, although both settings are still stored.
    s.loadGraphic(image);
    EXPECT_EQ(s.getFrame(), 0);
    for (int y : {0, 7, 15})
        EXPECT_EQ(s.getFramePixels()->getPixel32(0, y), testimages::gradient(0, y)) << y;
    // Facing and tint survive the load and show at the next rebuild.
    s.calcFrame();
    for (int y : {0, 7, 15})
        EXPECT_EQ(s.getFramePixels()->getPixel32(0, y), testimages::gradient(15, y) & 0xFFFF0000u) << y;
}

TEST_F(MrlSpriteTest, AnAnimationCallbackMayDestroyTheSprite) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(64, 16, 16, 16); }};
    MrlSprite s;
    s.loadGraphic(sheet, true);
    s.addAnimation("burst", {2});
    std::vector<std::string> seen;
    // The closure uses seen and name after destroy(), so play() must keep the callback and the
    // name it passed alive until the callback returns.
    s._callback = [&s, &seen](const std::string& name, int, int frame) {
        s.destroy();
        seen.push_back(name + " " + std::to_string(frame));
    };
    s.play("burst");
    EXPECT_EQ(seen, (std::vector<std::string>{"burst 2"}));
    EXPECT_FALSE(s._callback);
}

TEST_F(MrlSpriteTest, AnimationsAsFixedPoses) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(64, 16, 16, 16); }};
    MrlSprite s;
    s.loadGraphic(sheet, true);
    s.addAnimation("idle", {2});
    // A second animation may carry the same name; play() finds the one added first, so frame 2
    // shows and not 3.
    s.addAnimation("idle", {3});
    s.play("idle");
    // A single frame without a rate has nothing to step through, so it counts as finished at once.
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.getFrame(), 2);
    s.setFrame(1);
    s.play("walk"); // unknown: nothing visible changes, frame number reads 0
    EXPECT_EQ(s.getFrame(), 0);
    EXPECT_EQ(s.getFramePixels()->getPixel32(5, 5), 0xFF000001u);

    s.addAnimation("pose", {2});
    s.play("pose");
    s.play("pose");
    EXPECT_EQ(s.getFrame(), 2);
    s.loadGraphic(sheet, true); // a load shows frame 0; the animation stays current
    EXPECT_EQ(s.getFrame(), 0);
    // "pose" is still the current animation, so an unforced play() returns early and the frame
    // stays at the 0 set by the load.
    s.play("pose");
    EXPECT_EQ(s.getFrame(), 0);
    s.clearAnimations();
    s.addAnimation("pose", {3});
    // Clearing the list does not forget the current animation. The new "pose" is taken for the one
    // already playing until play() is forced, which then shows frame 3.
    s.play("pose");
    EXPECT_EQ(s.getFrame(), 0);
    s.play("pose", true);
    EXPECT_EQ(s.getFrame(), 3);
}

TEST_F(MrlSpriteTest, TimedAnimationAdvancesOneFramePerUpdate) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(64, 16, 16, 16); }};
    MrlSprite s;
    s.loadGraphic(sheet, true);
    s.addAnimation("run", {1, 2}, 10, false);
    s.play("run");
    EXPECT_FALSE(s.finished);
    // At 10 frames per second a frame lasts 0.1 s. An elapsed time of 0.25 s spans two such
    // periods, yet an update moves on by one frame.
    MrlGraphics::elapsed = 0.25;
    s.update();
    EXPECT_EQ(s.getFrame(), 2);
    // There is no frame after the last and the animation does not loop, so this update marks it
    // finished and holds frame 2.
    s.update();
    EXPECT_TRUE(s.finished);
    EXPECT_EQ(s.getFrame(), 2);
}

TEST_F(MrlSpriteTest, TimedAnimationWithoutFramesKeepsTheFrame) {
    mirel::MrlImageClass sheet{"dv.Numbered", [] { return testimages::makeNumbered(64, 16, 16, 16); }};
    MrlSprite s;
    s.loadGraphic(sheet, true);
    s.addAnimation("empty", {}, 10, true);
    s.play("empty");
    // The elapsed time exceeds the 0.1 s frame delay in every update, so the stepping code does
    // meet the empty list and must not index into it.
    MrlGraphics::elapsed = 0.25;
    for (int i = 0; i < 3; ++i)
        s.update();
    EXPECT_EQ(s.getFrame(), 0) << "play shows frame 0 and the updates step nothing";
}

TEST_F(MrlSpriteTest, AlphaAndScaleVelocitiesStopAtZero) {
    MrlSprite s;
    MrlGraphics::elapsed = 0.1;
    s.alphaVelocity = -2;
    s.update();
    // -2 per second over 0.1 s takes 0.2 from the initial alpha of 1. Five further updates pass
    // zero, where the alpha is held and the velocity cleared.
    EXPECT_DOUBLE_EQ(s.getAlpha(), 0.8);
    for (int i = 0; i < 5; ++i)
        s.update();
    EXPECT_EQ(s.getAlpha(), 0);
    EXPECT_EQ(s.alphaVelocity, 0);

    MrlSprite g;
    g.scaleVelocity = MrlPoint(-1.3, -1.3);
    // At 0.13 a step, ten updates would carry the scale from 1 to below zero and so mirror the
    // sprite. It is held at 0 instead, and a sprite of scale 0 draws nothing.
    for (int i = 0; i < 10; ++i)
        g.update();
    EXPECT_EQ(g.scale.x, 0);
    EXPECT_EQ(g.scaleVelocity.x, 0);
    g.render();
    EXPECT_EQ(screen->getPixel32(1, 1), 0xFF000000u);
}

TEST_F(MrlSpriteTest, MotionRunsTwicePerUpdate) {
    MrlSprite s;
    s.velocity = MrlPoint(30, 0);
    MrlGraphics::elapsed = 1.0 / 30;
    s.update();
    // One motion pass moves 30 * 1/30 = 1 pixel. Two passes run per update, so x ends at 2, and a
    // velocity covers twice its nominal distance.
    EXPECT_NEAR(s.x, 2, 1e-12);
}

TEST_F(MrlSpriteTest, PlainDrawMergesOverTheScreen) {
    auto pic = platform::Bitmap::create(4, 4, true, 0);
    pic->fillRect({0, 0, 2, 4}, 0xFF00FF00);
    MrlSprite s(10, 10);
    s.loadSuppliedGraphic(pic);
    s.render();
    EXPECT_EQ(screen->getPixel32(10, 10), 0xFF00FF00u);
    EXPECT_EQ(screen->getPixel32(11, 13), 0xFF00FF00u);
    EXPECT_EQ(screen->getPixel32(12, 10), 0xFF000000u); // transparent part leaves the screen
    // The scroll is added to the position, 10 + (-5) = 5.
    MrlGraphics::scroll = MrlPoint(-5, 0);
    s.render();
    EXPECT_EQ(screen->getPixel32(5, 10), 0xFF00FF00u);
}

TEST_F(MrlSpriteTest, ScaledDrawTurnsAboutTheOrigin) {
    MrlSprite s(20, 20);
    s.createGraphic(4, 4, 0xFFFF0000);
    // The fixed point is 20 + 2 = 22 on both axes, and half the doubled width is 4.
    s.scale = MrlPoint(2, 2);
    s.render();
    // About the centre (2, 2): covers 18..26 on both axes.
    for (int y = 14; y < 30; ++y)
        for (int x = 14; x < 30; ++x) {
            bool inside = x >= 18 && x < 26 && y >= 18 && y < 26;
            ASSERT_EQ(screen->getPixel32(x, y), inside ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
        }
}

TEST_F(MrlSpriteTest, RotatedDrawAndPreRotatedPlainPath) {
    auto pic = platform::Bitmap::create(4, 2, true, 0xFF00FF00);
    MrlSprite s(20, 20);
    s.loadSuppliedGraphic(pic);
    s.angle = 90;
    s.render();
    // A 4 x 2 bar about (2, 1) turned a quarter: 2 wide and 4 high, at (21, 19).
    EXPECT_EQ(screen->getPixel32(21, 19), 0xFF00FF00u);
    EXPECT_EQ(screen->getPixel32(22, 22), 0xFF00FF00u);
    // These two points lie inside the unturned bar, columns 20..23 and rows 20..21, so they would
    // be green if the angle were ignored.
    EXPECT_EQ(screen->getPixel32(20, 20), 0xFF000000u);
    EXPECT_EQ(screen->getPixel32(23, 20), 0xFF000000u);

    // The turned bar has to be wiped first. A non-zero _bakedRotation then makes render() take the
    // frame as already turned, so the angle of 90 is ignored and the flat bar reaches (23, 21).
    screen->fill(0xFF000000);
    s._bakedRotation = 10;
    s.render();
    EXPECT_EQ(screen->getPixel32(23, 21), 0xFF00FF00u);
}

TEST_F(MrlSpriteTest, FillAndBinding) {
    MrlSprite s;
    s.fill(0xFF0000FF);
    EXPECT_EQ(s.getFramePixels()->getPixel32(0, 0), 0xFF0000FFu);
    MrlSprite bound;
    // Binding makes the screen bitmap the sprite's own picture, so fill() changes the screen with
    // no render().
    bound.unsafeBind(screen);
    bound.fill(0xFF112233);
    EXPECT_EQ(screen->getPixel32(40, 40), 0xFF112233u);
}

TEST_F(MrlSpriteTest, CachedLoadSharesTheKeyedBitmap) {
    auto pic = platform::Bitmap::create(6, 3, true, 0xFF445566);
    auto filed = GraphicCache::addBitmapData(*pic, &DvGraphicKey::ChestEffectParticle);
    MrlSprite a, b;
    a.loadCachedGraphic(DvGraphicKey::ChestEffectParticle);
    b.loadCachedGraphic(DvGraphicKey::ChestEffectParticle);
    // These compare pointers: both sprites hold the very bitmap that was filed, so a write through
    // getPixels() of one is seen by the other.
    EXPECT_EQ(a.getPixels(), filed);
    EXPECT_EQ(b.getPixels(), filed);
    EXPECT_EQ(a.frameWidth, 6);
    MrlSprite missing;
    // Nothing was filed under this key, and the load falls back to a transparent graphic with a
    // frame width of 20 instead of failing.
    missing.loadCachedGraphic(DvGraphicKey::CharCreateSelector);
    EXPECT_EQ(missing.frameWidth, 20);
    EXPECT_EQ(missing.getFramePixels()->getPixel32(3, 3) >> 24, 0u);
}

TEST_F(MrlSpriteTest, BoundsOutline) {
    MrlSprite s;
    s.createGraphic(6, 6, 0);
    MrlGraphics::setShowBounds(true);
    // The outline is drawn into the frame pixels during a rebuild, so the flag has to be set
    // before calcFrame(). Its alpha of 0x7F is about half, and the interior stays untouched.
    s.calcFrame();
    uint32_t edge = s.getFramePixels()->getPixel32(0, 0);
    EXPECT_EQ(edge >> 24, 0x7Fu);
    EXPECT_EQ(s.getFramePixels()->getPixel32(2, 2), 0u);
}

TEST_F(MrlSpriteTest, DestroyedSpriteIsNotDrawnAndKeepsTheCacheBitmap) {
    auto image = testimages::gradientClass();
    MrlSprite s(0, 0, &image);
    // Holding the bitmap here allows the check after destroy() that the sprite gave up its
    // reference without clearing the pixels. A second destroy(), and drawing or rebuilding
    // afterwards, must do nothing.
    auto source = s.getPixels();
    s.destroy();
    s.destroy();
    s.render();
    s.calcFrame();
    EXPECT_EQ(screen->getPixel32(1, 1), 0xFF000000u);
    EXPECT_EQ(source->getPixel32(1, 1), testimages::gradient(1, 1));
}

TEST_F(MrlSpriteTest, ReversedLoadNumbersFramesAcrossTheMirroredDouble) {
    auto image = testimages::gradientClass();
    MrlSprite s;
    s.loadGraphic(image, false, true);
    EXPECT_EQ(s.getPixels()->width(), 32);
    // The picture doubles from 16 to 32 columns, with the mirror in the right half, and _flipped
    // keeps the original width. Frame 1 thus starts at column 16, which shows source column 15.
    EXPECT_EQ(s._flipped, 16);
    EXPECT_EQ(s.frameWidth, 16);
    s.setFrame(1);
    EXPECT_EQ(s.getFramePixels()->getPixel32(0, 2), testimages::gradient(15, 2));
    // Facing left uses the frame's own mirror, not the double's other half.
    s.setFrame(0);
    s.setFacing(MrlSprite::LEFT);
    EXPECT_EQ(s.getFramePixels()->getPixel32(0, 2), testimages::gradient(15, 2));
}
