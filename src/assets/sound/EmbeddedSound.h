#pragma once

#include "assets/sound/SoundCatalogue.h"
#include "platform/AudioClass.h"
#include "platform/AudioClip.h"

#include <memory>

namespace dv {

// Base of the program's track and effect classes. Self names itself with a
// static `className` ("dv.MenuTheme"); every instance shares the samples,
// rendered from the class's score the first time any instance is made.
template <class Self> class EmbeddedSound : public platform::AudioClip {
public:
    static const platform::AudioClass& soundClass() {
        static const platform::AudioClass type(Self::className, []() -> std::shared_ptr<platform::AudioClip> {
            return std::make_shared<Self>();
        });
        return type;
    }

protected:
    EmbeddedSound() : AudioClip(SoundCatalogue::data(Self::className)) {}
};

} // namespace dv
