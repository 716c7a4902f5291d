/*
 * Builds the character sheet and fills it from the registered player. The constructor creates the
 * texts with placeholder values and the figure; show then calls updateDialog to write the current
 * numbers, while onLoad renews the name and figure. The hero is looked up afresh on each call and
 * may be missing: the sheet is then built with an empty name and frame 0, and later updates leave
 * it unchanged.
 */
#include "dv/ui/panels/DvCharacterDialog.h"

#include "assets/pictures/MobileSpriteMapPaper.h"
#include "assets/sheets/SpritePlayer.h"
#include "data/Registery.h"
#include "data/Resources.h"
#include "dv/DvPlayer.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlSpriteSheet.h"

namespace dv {

namespace {

constexpr int TEXT_WIDTH = 430;
constexpr uint32_t TEXT_COLOUR = 0x372B26;

mirel::MrlTextPtr text(double x, double y, const std::string& content, int size, uint32_t colour,
                       uint32_t shadow) {
    auto t = std::make_shared<mirel::MrlText>(x, y, TEXT_WIDTH, content, true, "", size, colour, "left");
    // Repeats the format to add the shadow colour, which the constructor is not given.
    t->setFormat("", size, colour, "left", shadow);
    return t;
}

} // namespace

DvCharacterDialog::DvCharacterDialog(double px, double py, double w, double h, int dir)
    : MrlSlidingDialog(px, py, w, h, dir, true) {
    paper = std::make_shared<mirel::MrlSprite>(-22, 0, &MobileSpriteMapPaper::imageClass());
    paper->zIndex = -1;
    add(paper);

    auto hero = data::Registery::getPlayer<DvPlayer>();
    txtCharName = text(55 - 45, 40 - 30, hero ? hero->playerClassName : "", 56, 0x000000, 0x6D564B);
    add(txtCharName);
    struct Row {
        mirel::MrlTextPtr* label;
        mirel::MrlTextPtr* value;
        const char* key;
    };
    // The rows hold addresses of the members, so the loop below creates each text in place. A new
    // statistic needs a row here and a line in updateDialog.
    const Row rows[] = {
        {&txtHealthLabel, &valHealth, "STAT_HEALTH"},    {&txtAttackLabel, &valAttack, "STAT_ATTACK"},
        {&txtDefenseLabel, &valDefense, "STAT_DEFENSE"}, {&txtSpeedLabel, &valSpeed, "STAT_SPEED"},
        {&txtSpiritLabel, &valSpirit, "STAT_SPIRIT"},    {&txtVitalityLabel, &valVitality, "STAT_VITALITY"}};
    // The texts sit 30 above rowY, so the six rows run from y 85 to 235.
    double rowY = 115;
    for (const Row& row : rows) {
        *row.label = text(55 - 45, rowY - 30, data::Resources::getString(row.key), 32, TEXT_COLOUR, 0);
        *row.value = text(205 - 45, rowY - 30, "0", 32, TEXT_COLOUR, 0);
        add(*row.label);
        add(*row.value);
        rowY += 30;
    }
    showFigure();
}

void DvCharacterDialog::showFigure() {
    auto hero = data::Registery::getPlayer<DvPlayer>();
    const int frame =
        SpritePlayer::instance && hero ? SpritePlayer::instance->getSpriteIndex(hero->playerClassSprite) : 0;
    auto figure = mirel::MrlSpriteSheet::getSprite(SpritePlayer::imageClass(), frame, 16, 6);
    // On later calls the new sprite just supplies its pixels, and sprPlayer remains the child that
    // was added once.
    if (sprPlayer) {
        // Once placed, the figure keeps its place and takes the new picture.
        sprPlayer->loadSuppliedGraphic(figure->getFramePixels());
        return;
    }
    sprPlayer = figure;
    sprPlayer->x = 218;
    sprPlayer->y = 161;
    sprPlayer->zIndex = 1;
    add(sprPlayer);
}

void DvCharacterDialog::show(std::function<void()> callback) {
    MrlSlidingDialog::show(std::move(callback));
    updateDialog();
}

// The number shown already includes the buff: 5 with a buff of 2 gives "7 (+2)". A negative buff
// brings its own minus sign, so just the plus is added by hand.
std::string DvCharacterDialog::withBuff(int value, int buff) {
    std::string out = std::to_string(value + buff);
    if (buff != 0) out += " (" + std::string(buff > 0 ? "+" : "") + std::to_string(buff) + ")";
    return out;
}

void DvCharacterDialog::updateDialog() {
    auto hero = data::Registery::getPlayer<DvPlayer>();
    if (!hero) return;
    // A life buff raises both current and maximum health: 30 of 50 with a buff of 5 reads "35/55
    // (+5)".
    const int life = hero->getBuff(EffectiveStats::LIFE);
    std::string health = std::to_string(hero->hp + life) + "/" + std::to_string(hero->maxHp + life);
    if (life != 0) health += " (" + std::string(life > 0 ? "+" : "") + std::to_string(life) + ")";
    valHealth->setText(health);
    valAttack->setText(withBuff(hero->attack, hero->getBuff(EffectiveStats::ATTACK)));
    valDefense->setText(withBuff(hero->defense, hero->getBuff(EffectiveStats::DEFENSE)));
    valSpeed->setText(withBuff(hero->speed, hero->getBuff(EffectiveStats::SPEED)));
    valSpirit->setText(withBuff(hero->spirit, hero->getBuff(EffectiveStats::SPIRIT)));
    // Vitality is written without a buff.
    valVitality->setText(std::to_string(hero->vitality));
}

// Writes no statistics; those follow with the next updateDialog.
void DvCharacterDialog::onLoad() {
    auto hero = data::Registery::getPlayer<DvPlayer>();
    if (!hero) return;
    txtCharName->setText(hero->playerClassName);
    showFigure();
}

} // namespace dv
