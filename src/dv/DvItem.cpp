/*
 * Holds the behaviour shared by things that lie on the floor or sit in a bag: their picture,
 * statistics, comparison and halo. The constructor loads one frame from the item or spell sheet,
 * and the halo code later copies that frame into a larger bitmap. renderSprite then draws either
 * the plain sprite or the halo bitmap, depending on isGlowing. Comparisons look at the five names
 * in statNames and the damage range, not at special effects or enchantment flags.
 */
#include "dv/DvItem.h"

#include "assets/sheets/SpriteItems.h"
#include "assets/sheets/SpriteSpells.h"
#include "data/Configuration.h"
#include "data/Resources.h"
#include "dv/DvSheetFrames.h"
#include "dv/EffectiveStats.h"
#include "mirel/MrlGraphics.h"
#include "platform/GlowFilter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace dv {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which a plain
// char can hold.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const std::vector<std::string>& DvItem::statNames() {
    static const std::vector<std::string> names{EffectiveStats::ATTACK, EffectiveStats::DEFENSE,
                                                EffectiveStats::SPEED, EffectiveStats::SPIRIT,
                                                EffectiveStats::LIFE};
    return names;
}

DvItem::DvItem(double px, double py, std::string itemId, const std::string& sprite, bool spellSheet)
    : GameObjectImpl(px, py), id(std::move(itemId)), spriteIndex(lowerCase(sprite)) {
    const int size = data::Configuration::tileSize;
    const double zoom = data::Configuration::zoom;
    // With no tile size configured the item gets no graphic or animation, but its data works as
    // usual.
    if (size > 0) {
        loadGraphic(spellSheet ? SpriteSpells::imageClass() : SpriteItems::imageClass(), true, false, size,
                    size, false, zoom, zoom);
        addAnimation("idle", {spellSheet ? sheetFrame<SpriteSpells>(spriteIndex)
                                         : sheetFrame<SpriteItems>(spriteIndex)});
        play("idle");
    }
    zIndex = 1;
    // Items start hidden; whatever puts one on show has to set visible.
    visible = false;
}

int DvItem::getBuff(const std::string& statistic) const {
    auto it = buffs.find(statistic);
    return it == buffs.end() ? 0 : it->second;
}

std::string DvItem::computeFullName() const {
    std::string full;
    if (isSuperb) full += data::Resources::getString("PREFIX_SUPERB") + " ";
    if (isWondrous) full += data::Resources::getString("PREFIX_WONDROUS") + " ";
    if (isMagical) full += data::Resources::getString("PREFIX_MAGICAL") + " ";
    return full + name;
}

// Buffs of 3 and 2 with damage 4 to 7 give (5 + 5.5) / 2 = 5.25, rounded up to 6. Every entry in
// buffs counts, and a negative one lowers the value.
int DvItem::computeMonetaryValue() const {
    double sum = 0;
    for (const auto& [statistic, value] : buffs)
        sum += value;
    const double meanDamage = (static_cast<double>(damage.start) + damage.end) / 2.0;
    return static_cast<int>(std::ceil((sum + meanDamage) / 2.0));
}

bool DvItem::equalTo(const DvItem& other) const {
    for (const std::string& statistic : statNames())
        if (getBuff(statistic) != other.getBuff(statistic)) return false;
    return damage.start == other.damage.start && damage.end == other.damage.end;
}

// One better buff on the other item is enough to return false, however strong this one is
// elsewhere. Damage is compared by sum, so 2 to 6 ties with 3 to 5.
bool DvItem::makesRedundant(const DvItem& other) const {
    for (const std::string& statistic : statNames())
        if (other.getBuff(statistic) > getBuff(statistic)) return false;
    if (other.damage.start + other.damage.end > damage.start + damage.end) return false;
    return !equalTo(other);
}

// The order of the tests decides mixed cases: magical with superb wins even if wondrous is set
// too, and magical hides wondrous. Wondrous alone has no glow.
std::optional<uint32_t> DvItem::glowColourOf(bool superb, bool magical, bool wondrous) {
    if (magical && superb) return 0x1FE0D7;
    if (magical) return 0x3CDA25;
    if (superb && wondrous) return 0xE7A918;
    if (superb) return 0x206CDF;
    return std::nullopt;
}

namespace {

// A clear 48 x 48 picture with the item's frame in the middle.
std::shared_ptr<DvItemBMPData> framedCopy(const std::shared_ptr<platform::Bitmap>& frame,
                                          const mirel::MrlRect& rect) {
    auto image = DvItemBMPData::create(static_cast<int>(rect.width), static_cast<int>(rect.height), true, 0);
    // The offset of 8 leaves a margin for the halo on the left and top; renderGlow moves back by
    // the same 8, so the item stays in place. The two must change together.
    if (frame) image->copyPixels(*frame, frame->rect(), 8, 8, true);
    return image;
}

} // namespace

void DvItem::setGlow(bool on) {
    isGlowing = on;
    // The bitmap is made only once and kept when the glow is switched off. As customGlow does not
    // set hasGlow, a colour applied before the first setGlow(true) is replaced by the plain copy;
    // apply it afterwards.
    if (on && !hasGlow) {
        glowSprite = framedCopy(getFramePixels(), glowRect);
        hasGlow = true;
    }
}

// Changes only the bitmap; it shows once isGlowing is set.
void DvItem::customGlow(uint32_t colour) {
    auto plain = framedCopy(getFramePixels(), glowRect);
    auto glowing = DvItemBMPData::create(plain->width(), plain->height(), true, 0);
    platform::GlowFilter glow(colour, 0.9, 16, 16, 1.6, 1);
    glow.apply(*plain, plain->rect(), *glowing, 0, 0);
    glowSprite = glowing;
}

void DvItem::addSpecialEffect(const std::string& effectName, const std::string& value) {
    specialEffects.push_back(std::make_shared<DvSpecialEffectValue>(effectName, value));
}

void DvItem::renderSprite() {
    if (isGlowing)
        renderGlow();
    else
        mirel::MrlSprite::renderSprite();
}

void DvItem::renderGlow() {
    auto& target = mirel::MrlGraphics::buffer;
    if (!target || !glowSprite) return;
    getScreenXY(_point);
    target->copyPixels(*glowSprite, glowSprite->rect(), static_cast<int>(_point.x) - 8,
                       static_cast<int>(_point.y) - 8, true);
}

// With equipSlot null, isSpell, isPotion and the other type tests answer false from here on, while
// id and name remain.
void DvItem::destroy() {
    GameObjectImpl::destroy();
    specialEffects.clear();
    glowSprite.reset();
    hasGlow = false;
    isGlowing = false;
    buffs.clear();
    damage = mirel::Range();
    equipSlot = nullptr;
    inventoryProxy.reset();
}

} // namespace dv
