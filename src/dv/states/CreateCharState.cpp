/*
 * Lets the player pick a class in two phases: a scrolling story, shown once per run, and then the
 * choice screen that realInit() builds. The class buttons and the arrow keys go through
 * changeSelection(), which records the class in curClass, changes the portrait and the text and
 * slides the box. Leaving goes through gotoState(), which hands the class to the new GameState.
 * The state field gates leaving: the finished fade-in sets it to 1 and the first accepted exit
 * sets it back to 0, so requests before or after that are dropped.
 */
#include "dv/states/CreateCharState.h"

#include "assets/fonts/FontAnonymousPro.h"
#include "assets/fonts/FontDungeon.h"
#include "assets/pictures/IntroScreen.h"
#include "assets/pictures/SpriteButtonBg.h"
#include "assets/pictures/SpriteCharPaper.h"
#include "assets/pictures/StartButtonSprite.h"
#include "assets/sheets/SpritePlayer.h"
#include "assets/sheets/SpritePortraitPaper.h"
#include "assets/sound/MenuItemClick.h"
#include "assets/sound/MenuItemMouseOver.h"
#include "data/Configuration.h"
#include "data/Resources.h"
#include "dv/DvTables.h"
#include "dv/states/GameState.h"
#include "dv/states/MainMenuState.h"
#include "dv/states/ScreenSwitch.h"
#include "mirel/MrlGraphics.h"
#include "mirel/MrlSpriteSheet.h"
#include "mirel/SoundEffectsManager.h"
#include "platform/Bitmap.h"
#include "platform/Key.h"
#include "platform/Shape.h"
#include "platform/Tweener.h"

#include <cmath>

namespace dv {

namespace {

constexpr int BOX_SIZE = 130;
constexpr int FIGURE_SCALE = 4;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t SHADOW = 0x010101;

// The yellow rounded square of the selection: a 5 pixel line along a
// 125 x 125 square inset by 2.5, corners of a 15 x 15 ellipse.
platform::BitmapPtr selectionBox() {
    auto bitmap = platform::Bitmap::create(BOX_SIZE, BOX_SIZE, true, 0);
    platform::Shape ring;
    ring.beginFill(0xFFFF00);
    ring.drawRoundRect(0, 0, 130, 130, 20, 20);
    // Inset by 5 on each side (130 - 2 x 5 = 120).
    ring.drawRoundRect(5, 5, 120, 120, 10, 10);
    ring.endFill();
    ring.draw(*bitmap);
    return bitmap;
}

struct ClassPlace {
    const char* id;
    int boxX;
};
// The x values are for a 640 pixel wide screen, and recenter is added to them on use. The boxes
// stand 150 apart and are 130 wide, which leaves a gap of 20. The order is also the keyboard
// order, as onKeyUp() steps through the indexes.
constexpr ClassPlace PLACES[] = {{"FIGHTER", 105}, {"THIEF", 255}, {"WIZARD", 405}};

} // namespace

void CreateCharState::create() {
    DvState::create();
    fadeTime = 0.5;
    // Exits stay shut until the fade-in has run its course and fadeCallBack() opens them.
    state = 0;
    storyScreen = true;
    std::weak_ptr<CreateCharState> weak = std::static_pointer_cast<CreateCharState>(shared_from_this());
    if (mirel::MrlGraphics::fade)
        mirel::MrlGraphics::fade->start(false, 0xFF000000, fadeTime, [weak] {
            // A completed fade calls again every frame: only while no switch
            // has replaced it.
            if (auto me = weak.lock(); me && !me->destroyed) me->fadeCallBack();
        });
    // Half of what the screen has beyond 640: a width of 800 gives 80, and a narrower 600 gives
    // -20. The floor matters for odd negative differences: 639 gives -1, where the cast alone
    // would give 0.
    recenter = static_cast<int>(std::floor((mirel::MrlGraphics::width - 640) / 2.0));
    shiftup = -68;
    paperShiftup = -90;
}

void CreateCharState::init() {
    // The flag is static, so a second creation screen in the same run goes straight to the choice.
    if (shownIntro) {
        realInit();
        return;
    }
    scroller = std::make_shared<DvTextScroller>(&IntroScreen::imageClass());
    scroller->addColumn(50, 540, data::Resources::getString("RavovidaIntro", true), true,
                        FontDungeon::instance()->fontName(), 30, 0xFFCD55, 0x2E170F);
    add(scroller);
    // The screen owns the scroller and the scroller keeps this callback, so a strong pointer here
    // would tie the two into a cycle.
    std::weak_ptr<CreateCharState> weak = std::static_pointer_cast<CreateCharState>(shared_from_this());
    scroller->onComplete([weak] {
        if (auto me = weak.lock(); me && !me->destroyed) me->realInit();
    });
    scroller->startScroll(8);
    // Set as the story starts, not when it ends.
    shownIntro = true;
}

void CreateCharState::realInit() {
    // The screen is built once; a second call would add every sprite and button again.
    if (!storyScreen) return;
    if (scroller) {
        remove(scroller);
        scroller->destroy();
        scroller.reset();
    }
    storyScreen = false;
    const int W = mirel::MrlGraphics::width, H = mirel::MrlGraphics::height;
    const std::string dungeon = FontDungeon::instance()->fontName();

    auto paper = fixedToScreen(std::make_shared<mirel::MrlSprite>(0, 0));
    paper->loadGraphic(SpriteCharPaper::imageClass());
    paper->x = (W - paper->width) / 2;
    // The paper stands on the bottom edge of the screen, centred, and the portrait and the
    // description are placed relative to its corner.
    paper->y = H - paper->height;
    add(paper);

    add(fixedToScreen(std::make_shared<mirel::MrlText>(
        0, 0, W, data::Resources::getString("MENU_CREATECHARACTER"), true, dungeon, 56, WHITE, "center")));

    std::weak_ptr<CreateCharState> weak = std::static_pointer_cast<CreateCharState>(shared_from_this());
    // The Start button is 90 x 28 and keeps 8 pixels from the right edge and 4 from the bottom: on
    // a 640 wide screen it starts at 542.
    const int buttonX = W - 90 - 8, buttonY = H - 28 - 4;
    auto under = fixedToScreen(std::make_shared<mirel::MrlSprite>(buttonX, buttonY));
    under->loadGraphic(SpriteButtonBg::imageClass());
    add(under);
    startButton = std::make_shared<mirel::MrlButton>(
        buttonX, buttonY, 90, 28,
        [weak] {
            if (auto me = weak.lock(); me && !me->destroyed)
                me->gotoState([] { return std::make_shared<GameState>(); }, true);
        },
        0, 0);
    startButton->setEventUseCapture(true);
    auto off = fixedToScreen(std::make_shared<StartButtonSprite>(0, 0));
    auto on = fixedToScreen(std::make_shared<StartButtonSprite>(0, 0));
    // The second picture is partly transparent, so the background sprite added just before at the
    // same place shows through it.
    on->setAlpha(0.6);
    startButton->loadGraphic(off, on);
    // The button takes two labels, one per picture, so the text is made twice.
    auto label = [&] {
        auto t = std::make_shared<mirel::MrlText>(0, -4, 90, data::Resources::getString("MENU_START"), true,
                                                  dungeon, 32, WHITE, "center");
        t->setShadow(SHADOW);
        return t;
    };
    startButton->loadText(label(), label());
    add(startButton);

    // With the default values the box is at y = 135 - 68 - 20 = 47, the same height as the class
    // buttons.
    selectBox =
        fixedToScreen(std::make_shared<mirel::MrlSprite>(boxX("FIGHTER"), class_buttons_y + shiftup - 20));
    selectBox->loadSuppliedGraphic(selectionBox());
    add(selectBox);

    // The calls follow the row order because classButtons is filled by them. With 16 pixel tiles
    // the parts of a class share a centre: for the fighter, the figure 138 + 32, the caption 95 +
    // 75 and the box 105 + 65 all give 170.
    createChoice("FIGHTER", "fighter", 138, 95, &CreateCharState::pickFighter);
    createChoice("THIEF", "thief", 288, 245, &CreateCharState::pickThief);
    createChoice("WIZARD", "wizard", 438, 395, &CreateCharState::pickWizard);

    const double paperX = paper->x, paperY = paper->y;
    // 13 point where the table's texts are written for 16 on a larger
    // screen: at 16 they run past the paper.
    txtDesc = fixedToScreen(std::make_shared<mirel::MrlText>(paperX + 122, paperY + 34, W - 120 - 20, "",
                                                             true, FontAnonymousPro::instance()->fontName(),
                                                             13, 0x000000, "left"));
    txtDesc->setShadow(0);
    txtDesc->setProperties(false, true, true);
    add(txtDesc);
    // Frame 0 is a placeholder until the first selection sets the class's own portrait.
    portrait = fixedToScreen(mirel::MrlSpriteSheet::getSprite(SpritePortraitPaper::imageClass(), 0, 100, 1));
    portrait->x = paperX + 14;
    portrait->y = paperY + 44;
    add(portrait);

    // Comes last because the selection writes to the box, the text and the portrait made above. On
    // a fresh screen curClass is still empty, so this selects the fighter and does not count as a
    // second click that starts the game.
    pickFighter();
}

// Adds one class to the row: the enlarged figure, a click area around it and the caption below.
// The action is a pointer to one of the pick methods, called on the screen if it still lives when
// the button is pressed.
void CreateCharState::createChoice(const std::string& classId, const std::string& frame, int figureX,
                                   int labelX, void (CreateCharState::*action)()) {
    // A tile size that is not set yet, or is zero or negative, falls back to 16.
    const int tile = data::Configuration::tileSize > 0 ? data::Configuration::tileSize : 16;
    const double fx = figureX + recenter, fy = class_buttons_y + shiftup;
    const int frameNumber = SpritePlayer::instance ? SpritePlayer::instance->getSpriteIndex(frame) : 0;
    auto figure =
        fixedToScreen(mirel::MrlSpriteSheet::getSprite(SpritePlayer::imageClass(), frameNumber, tile, 1));
    // Scaled about its centre: the 4x figure's corner stays at (fx, fy).
    figure->scale = mirel::MrlPoint(FIGURE_SCALE, FIGURE_SCALE);
    // The sprite is moved by half of the growth: with 16 pixel tiles 16 x 3 / 2 = 24. Its centre
    // is then at fx + 24 + 8 = fx + 32, and the 64 pixel figure reaches from fx to fx + 64.
    figure->x = fx + tile * (FIGURE_SCALE - 1) / 2.0;
    figure->y = fy + tile * (FIGURE_SCALE - 1) / 2.0;
    add(figure);

    std::weak_ptr<CreateCharState> weak = std::static_pointer_cast<CreateCharState>(shared_from_this());
    // The click area begins 30 left of and 20 above the enlarged figure, and is as large as the
    // selection box.
    auto button = std::make_shared<mirel::MrlButton>(
        static_cast<int>(fx - 30), static_cast<int>(fy - 20), BOX_SIZE, BOX_SIZE,
        [weak, action] {
            if (auto me = weak.lock(); me && !me->destroyed) ((*me).*action)();
        },
        0, 0);
    add(button);
    classButtons.push_back(button);

    // Two pixels below the enlarged figure, whose height is the tile size times 4.
    auto caption = fixedToScreen(std::make_shared<mirel::MrlText>(
        labelX + recenter, fy + tile * FIGURE_SCALE + 2, 150, data::Resources::getString(classId), true,
        FontDungeon::instance()->fontName(), 32, WHITE, "center"));
    caption->setShadow(SHADOW);
    add(caption);
}

// On an 800 wide screen, where recenter is 80, THIEF gives 255 + 80 = 335. An id that is not in
// the row gets the fighter's place.
double CreateCharState::boxX(const std::string& classId) const {
    for (const ClassPlace& place : PLACES)
        if (classId == place.id) return place.boxX + recenter;
    return PLACES[0].boxX + recenter;
}

void CreateCharState::changeSelection(const std::string& classId) {
    // Picking the class that is already selected starts the game with it. The lines below still
    // run, with the same class, and if gotoState() refuses because the fade-in is not over, the
    // pick has no other effect than they have.
    if (curClass == classId) gotoState([] { return std::make_shared<GameState>(); }, true);
    mirel::SoundEffectsManager::play(MenuItemMouseOver::soundClass());
    curClass = classId;
    // A class without a row in the table keeps the portrait shown before.
    if (auto row = requireTable("classes.txt")->getEntry("ID", classId)) {
        if (portrait) portrait->setFrame(row->getField("Portrait").asInt());
    }
    if (txtDesc) txtDesc->setText(data::Resources::getString(classId, true));
    if (selectBox) {
        // The accessors hold the box weakly: once it is gone, reading gives 0 and writing does
        // nothing.
        std::weak_ptr<mirel::MrlSprite> box = selectBox;
        platform::Tweener::shared().tween(platform::TweenTarget(selectBox), 0.25,
                                          {platform::TweenProperty(
                                              "x", [box] { return box.lock() ? box.lock()->x : 0.0; },
                                              [box](double v) {
                                                  if (auto b = box.lock()) b->x = v;
                                              },
                                              boxX(classId))},
                                          {platform::Easing::CUBIC_OUT});
    }
}

void CreateCharState::gotoState(mirel::MrlStateClass next, bool playScreen) {
    // Refuses while the screen fades in and after an exit has been accepted, so pressing Enter
    // twice starts one switch.
    if (state != 1) return;
    // The flag is static and read by the next GameState, which would otherwise try to resume a
    // save instead of starting a new game.
    GameState::loadingGame = false;
    mirel::SoundEffectsManager::play(MenuItemClick::soundClass());
    state = 0;
    // Copied now, because the callback below runs when the new screen exists and must not depend
    // on this one. Fighter stands in if nothing was selected.
    const std::string chosen = curClass.value_or("FIGHTER");
    // GameState::create() sets its class to FIGHTER and GameState::init() reads it, so the chosen
    // class has to be written between the two. When the way leads to the title menu, playScreen is
    // false and nothing is written.
    fadeThenSwitch(
        *this, fadeTime, [next] { return next; },
        [chosen, playScreen](mirel::MrlState& made) {
            if (!playScreen) return;
            if (auto play = dynamic_cast<GameState*>(&made)) play->chosenClass = chosen;
        });
}

void CreateCharState::update() {
    DvState::update();
    // The base update may have ended this screen, and then the pointer is no longer its concern.
    if (destroyed) return;
    setDiagonalCursor();
}

void CreateCharState::onKeyUp(platform::Event& event) {
    // Keys do nothing during the story: the row they would act on has not been built.
    if (storyScreen) return;
    // Turns a class id into its index in the row; an unknown id counts as index 0.
    auto order = [](const std::string& id) {
        for (int i = 0; i < 3; ++i)
            if (id == PLACES[i].id) return i;
        return 0;
    };
    const int at = order(curClass.value_or("FIGHTER"));
    namespace key = platform::key;
    const int code = event.keyCode;
    if (code == key::ESCAPE.code) {
        gotoState([] { return std::make_shared<MainMenuState>(); }, false);
    } else if (code == key::LEFT.code || code == key::A.code) {
        // Adding 2 steps one to the left without a negative remainder: from 0 it gives 2, from 2
        // it gives 1. The result differs from the current index, so an arrow key does not set off
        // the start that picking the same class twice does.
        changeSelection(PLACES[(at + 2) % 3].id);
    } else if (code == key::RIGHT.code || code == key::D.code) {
        // Wraps at the right end: from 2 it gives 0.
        changeSelection(PLACES[(at + 1) % 3].id);
    } else if (code == key::ENTER.code) {
        gotoState([] { return std::make_shared<GameState>(); }, true);
    }
}

void CreateCharState::destroy() {
    // The hero sheet and every picture drawn here stay as they are: the
    // bitmap cache and the sprites of the next screen share their pixels.
    if (scroller) {
        // A scroller is left here if the screen ends during the story; otherwise realInit() has
        // already dropped it.
        remove(scroller);
        scroller->destroy();
        scroller.reset();
    }
    txtDesc.reset();
    selectBox.reset();
    portrait.reset();
    startButton.reset();
    classButtons.clear();
    DvState::destroy();
}

} // namespace dv
