/*
 * Feeds lines from the engine log into a text box, from registerViewer until destroy.
 */
#include "dv/ui/panels/DvMessageDialog.h"

#include "mirel/MrlLog.h"

namespace dv {

DvMessageDialog::DvMessageDialog(double px, double py, double w, double h, int dir)
    : MrlSlidingDialog(px, py, w, h, dir, true) {
    textBox = std::make_shared<mirel::MrlTextContainer>(10, 10, 452, 460);
    textBox->maxLines = MAX_LINES;
    textBox->reverseOrder = false;
    textBox->setFormat("", 16, 0xFFFFFF, "left", 0x010101);
    add(textBox);
}

void DvMessageDialog::registerViewer() {
    // shared_from_this needs an existing shared owner, so the constructor can't do this.
    mirel::MrlLog::setViewer(std::dynamic_pointer_cast<DvMessageDialog>(shared_from_this()));
}

void DvMessageDialog::append(const std::string& text) {
    if (textBox && !_destroyed) textBox->addText(text);
}

void DvMessageDialog::destroy() {
    if (_destroyed) return;
    // Leaves the log before the text box goes, so no line is sent to a dismantled panel.
    mirel::MrlLog::removeViewer(this);
    MrlSlidingDialog::destroy();
    textBox.reset();
}

} // namespace dv
