#include "assets/sound/SoundCatalogue.h"

#include "assets/sound/BossTheme.h"
#include "assets/sound/ChestBusted.h"
#include "assets/sound/Death.h"
#include "assets/sound/DoorOpen.h"
#include "assets/sound/EnemyHit.h"
#include "assets/sound/EnemyMiss.h"
#include "assets/sound/Footstep1.h"
#include "assets/sound/Footstep2.h"
#include "assets/sound/Footstep3.h"
#include "assets/sound/Footstep4.h"
#include "assets/sound/Footstep5.h"
#include "assets/sound/Footstep6.h"
#include "assets/sound/FortressGate.h"
#include "assets/sound/ItemEquipped.h"
#include "assets/sound/LevelUp.h"
#include "assets/sound/Lose.h"
#include "assets/sound/MainThemeOne.h"
#include "assets/sound/MainThemeTwo.h"
#include "assets/sound/MenuItemClick.h"
#include "assets/sound/MenuItemMouseOver.h"
#include "assets/sound/MenuTheme.h"
#include "assets/sound/Pickup.h"
#include "assets/sound/PlayerHit.h"
#include "assets/sound/PlayerMiss.h"
#include "assets/sound/PotionEquipped.h"
#include "assets/sound/PotionQuaffed.h"
#include "assets/sound/SpellCast.h"
#include "assets/sound/SpellCastNegative.h"
#include "assets/sound/SpellEquipped.h"
#include "assets/sound/Synth.h"
#include "assets/sound/Win.h"
#include "assets/sound/WinTheme.h"
#include "platform/EmbeddedText.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>
#include <stdexcept>
#include <thread>

namespace dv {

extern const std::span<const unsigned char> score_MenuTheme;
extern const std::span<const unsigned char> score_MainThemeOne;
extern const std::span<const unsigned char> score_MainThemeTwo;
extern const std::span<const unsigned char> score_BossTheme;
extern const std::span<const unsigned char> score_WinTheme;
extern const std::span<const unsigned char> score_EnemyHit;
extern const std::span<const unsigned char> score_PlayerHit;
extern const std::span<const unsigned char> score_EnemyMiss;
extern const std::span<const unsigned char> score_PlayerMiss;
extern const std::span<const unsigned char> score_ChestBusted;
extern const std::span<const unsigned char> score_Footstep1;
extern const std::span<const unsigned char> score_Footstep2;
extern const std::span<const unsigned char> score_Footstep3;
extern const std::span<const unsigned char> score_Footstep4;
extern const std::span<const unsigned char> score_Footstep5;
extern const std::span<const unsigned char> score_Footstep6;
extern const std::span<const unsigned char> score_DoorOpen;
extern const std::span<const unsigned char> score_Pickup;
extern const std::span<const unsigned char> score_PotionEquipped;
extern const std::span<const unsigned char> score_SpellEquipped;
extern const std::span<const unsigned char> score_SpellCast;
extern const std::span<const unsigned char> score_SpellCastNegative;
extern const std::span<const unsigned char> score_LevelUp;
extern const std::span<const unsigned char> score_Death;
extern const std::span<const unsigned char> score_Lose;
extern const std::span<const unsigned char> score_Win;
extern const std::span<const unsigned char> score_FortressGate;
extern const std::span<const unsigned char> score_MenuItemMouseOver;
extern const std::span<const unsigned char> score_MenuItemClick;
extern const std::span<const unsigned char> score_ItemEquipped;
extern const std::span<const unsigned char> score_PotionQuaffed;

namespace {

template <class T> SoundCatalogue::Entry entry(bool music, std::span<const unsigned char> score) {
    return {&T::soundClass(), music, platform::embeddedText(score)};
}

} // namespace

const std::vector<SoundCatalogue::Entry>& SoundCatalogue::all() {
    static const std::vector<Entry> entries = {
        entry<MenuTheme>(true, score_MenuTheme),
        entry<MainThemeOne>(true, score_MainThemeOne),
        entry<MainThemeTwo>(true, score_MainThemeTwo),
        entry<BossTheme>(true, score_BossTheme),
        entry<WinTheme>(true, score_WinTheme),
        entry<EnemyHit>(false, score_EnemyHit),
        entry<PlayerHit>(false, score_PlayerHit),
        entry<EnemyMiss>(false, score_EnemyMiss),
        entry<PlayerMiss>(false, score_PlayerMiss),
        entry<ChestBusted>(false, score_ChestBusted),
        entry<Footstep1>(false, score_Footstep1),
        entry<Footstep2>(false, score_Footstep2),
        entry<Footstep3>(false, score_Footstep3),
        entry<Footstep4>(false, score_Footstep4),
        entry<Footstep5>(false, score_Footstep5),
        entry<Footstep6>(false, score_Footstep6),
        entry<DoorOpen>(false, score_DoorOpen),
        entry<Pickup>(false, score_Pickup),
        entry<PotionEquipped>(false, score_PotionEquipped),
        entry<SpellEquipped>(false, score_SpellEquipped),
        entry<SpellCast>(false, score_SpellCast),
        entry<SpellCastNegative>(false, score_SpellCastNegative),
        entry<LevelUp>(false, score_LevelUp),
        entry<Death>(false, score_Death),
        entry<Lose>(false, score_Lose),
        entry<Win>(false, score_Win),
        entry<FortressGate>(false, score_FortressGate),
        entry<MenuItemMouseOver>(false, score_MenuItemMouseOver),
        entry<MenuItemClick>(false, score_MenuItemClick),
        entry<ItemEquipped>(false, score_ItemEquipped),
        entry<PotionQuaffed>(false, score_PotionQuaffed),
    };
    return entries;
}

const platform::AudioClass* SoundCatalogue::find(std::string_view qualifiedName) {
    for (const auto& e : all())
        if (e.type->name() == qualifiedName) return e.type;
    return nullptr;
}

std::shared_ptr<platform::AudioData> SoundCatalogue::render(std::string_view name, std::string_view score) {
    auto samples = Synth::render(Score::parse(score), RATE);
    auto data = std::make_shared<platform::AudioData>();
    data->name = std::string(name);
    data->rate = RATE;
    data->samples.reserve(samples.size());
    for (float v : samples)
        data->samples.push_back(int16_t(std::nearbyint(std::clamp(v * 32768.0f, -32768.0f, 32767.0f))));
    return data;
}

namespace {

struct Slot {
    std::once_flag once;
    std::shared_ptr<const platform::AudioData> data;
};

// The rendered samples, one slot per entry, and the threads of prepare().
// The destructor waits for the threads before the slots go.
struct Store {
    std::vector<Slot> slots;
    std::vector<std::thread> workers;
    explicit Store(size_t n) : slots(n) {}
    ~Store() {
        for (auto& w : workers)
            w.join();
    }
};

Store& store() {
    static Store s(SoundCatalogue::all().size());
    return s;
}

std::shared_ptr<const platform::AudioData> slotData(size_t i) {
    auto& slot = store().slots[i];
    const auto& e = SoundCatalogue::all()[i];
    std::call_once(slot.once, [&] { slot.data = SoundCatalogue::render(e.type->name(), e.score); });
    return slot.data;
}

} // namespace

std::shared_ptr<const platform::AudioData> SoundCatalogue::data(std::string_view qualifiedName) {
    const auto& entries = all();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type->name() == qualifiedName) return slotData(i);
    throw std::runtime_error("no sound class " + std::string(qualifiedName));
}

void SoundCatalogue::prepare() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& s = store();
        const auto& entries = all();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].music)
                s.workers.emplace_back([i] {
                    // A score that fails to render fails again, with its
                    // message, where it is played.
                    try {
                        slotData(i);
                    } catch (const std::exception&) {
                    }
                });
    });
}

} // namespace dv
