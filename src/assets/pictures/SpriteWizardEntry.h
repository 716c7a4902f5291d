#pragma once

#include "mirel/MrlImageClass.h"
#include "platform/Display.h"

namespace dv {

// Background of the wizard's entry story.
class SpriteWizardEntry : public platform::BitmapDisplay {
public:
    SpriteWizardEntry();
    static const mirel::MrlImageClass& imageClass();
};

} // namespace dv
