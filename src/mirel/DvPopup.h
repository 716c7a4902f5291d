#pragma once

#include "mirel/MrlGroup.h"
#include "mirel/MrlText.h"

#include <memory>
#include <optional>
#include <string>

namespace mirel {

// A tooltip: a text in a fixed look (the text font, 15 px, 0xC2AC30, centred,
// near-black shadow) kept in a popup group and attached to an object with
// setPopup. Its owner hides it on every update; whoever shows it sets it
// visible after the owner's update. Destroying it takes it out of its group
// and off the current screen.
class DvPopup : public MrlText {
public:
    // The group that holds the tooltip; the creator adds it there itself.
    std::weak_ptr<MrlGroup> parent;
    // Placement hints for the play screen; the tooltip does not use them.
    bool mouseBound = true;
    std::optional<MrlPoint> customBound;

    static constexpr const char* FONT = "FontAnonymousPro";

    explicit DvPopup(int width = 0, const std::string& text = std::string(),
                     const std::shared_ptr<MrlGroup>& popupGroup = nullptr);

    void onRemove(MrlState* screen) override;
    void destroy() override;
};

using DvPopupPtr = std::shared_ptr<DvPopup>;

} // namespace mirel
