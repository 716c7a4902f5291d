#include "dv/DvDecoration.h"

#include "dv/SpriteDecorations.h"
#include "mirel/MrlUtil.h"

namespace dv {

namespace {

// The draw spans one name fewer than the list holds, so its last name is
// never picked.
int pick(const std::vector<std::string>& names) {
    const auto at = static_cast<size_t>(mirel::MrlUtil::random() * static_cast<double>(names.size() - 1));
    static const SpriteDecorations lookup;
    const auto& sheet = SpriteDecorations::instance ? *SpriteDecorations::instance : lookup;
    return sheet.getSpriteIndex(names[at]);
}

} // namespace

int DvDecoration::randomFloorIndex() {
    return pick(SpriteDecorations::floor);
}

int DvDecoration::randomWallIndex() {
    return pick(SpriteDecorations::wall);
}

} // namespace dv
