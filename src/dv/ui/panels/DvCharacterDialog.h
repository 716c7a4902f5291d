#pragma once

#include "mirel/MrlSlidingDialog.h"
#include "mirel/MrlSprite.h"
#include "mirel/MrlText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

// The character sheet: the hero's class name and figure, and six
// statistics with the share that buffs and equipment add, written each time
// the sheet starts to show.
class DvCharacterDialog : public mirel::MrlSlidingDialog {
public:
    mirel::MrlTextPtr txtCharName;
    mirel::MrlTextPtr txtHealthLabel, valHealth;
    mirel::MrlTextPtr txtAttackLabel, valAttack;
    mirel::MrlTextPtr txtDefenseLabel, valDefense;
    mirel::MrlTextPtr txtSpeedLabel, valSpeed;
    mirel::MrlTextPtr txtSpiritLabel, valSpirit;
    mirel::MrlTextPtr txtVitalityLabel, valVitality;
    mirel::MrlSpritePtr sprPlayer;
    mirel::MrlSpritePtr paper;

    DvCharacterDialog(double x = 0, double y = 0, double width = 100, double height = 100,
                      int direction = TOP);

    void show(std::function<void()> callback = nullptr) override;
    void updateDialog() override;
    // The loaded hero's class name and figure.
    void onLoad();

    // A value with its buff: "7 (+2)", "3 (-1)", or the value alone.
    static std::string withBuff(int value, int buff);

private:
    void showFigure();
};

using DvCharacterDialogPtr = std::shared_ptr<DvCharacterDialog>;

} // namespace dv
