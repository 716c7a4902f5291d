/*
 * Names two belt frames exactly as MobileUiBeltVertical does, but defines no image class, so
 * pixels must come from the constructor's caller.
 */
#include "assets/sheets/UiBeltVertical.h"

namespace dv {

std::shared_ptr<UiBeltVertical> UiBeltVertical::instance;

const std::vector<std::vector<std::string>>& UiBeltVertical::names() {
    static const std::vector<std::vector<std::string>> rows = {
        {"belt_vert_metal", "belt_vert_metal_leather"},
    };
    return rows;
}

UiBeltVertical::UiBeltVertical(platform::BitmapPtr pixels)
    : mirel::MrlSpriteSheet(std::move(pixels), names()) {}

} // namespace dv
