#pragma once

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"

#include <string>

namespace result_test {

// A scene of the given kind to open the popups of this folder on, hearing their answers.
class PopupHost : public BaseScene, public PopupDelegate {
public:
    static eng::Scene* scene(int kind);

    using BaseScene::init;
    bool init(int kind);
    void DelegateClosePopupWithYES(eng::Ref*) override { ++yesAnswers; }
    // An OK handler for the stage reward card.
    void OnRewardOK(eng::Ref*) { ++okPresses; }

    int yesAnswers = 0;
    int okPresses = 0;

    std::string describe() const override { return "PopupHost"; }
};

} // namespace result_test
