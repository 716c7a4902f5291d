#pragma once

#include "mirel/MrlLogViewer.h"
#include "mirel/MrlSlidingDialog.h"
#include "mirel/MrlTextContainer.h"

#include <memory>
#include <string>

namespace dv {

// The message log: the last 100 lines the game wrote to the engine log.
// Nothing shows it.
class DvMessageDialog : public mirel::MrlSlidingDialog, public mirel::MrlLogViewer {
public:
    static constexpr int MAX_LINES = 100;
    mirel::MrlTextContainerPtr textBox;

    // Register it as the log's viewer with registerViewer once it is shared.
    DvMessageDialog(double x, double y, double width, double height, int direction = TOP);
    void registerViewer();
    void append(const std::string& text) override;
    void destroy() override;
};

using DvMessageDialogPtr = std::shared_ptr<DvMessageDialog>;

} // namespace dv
