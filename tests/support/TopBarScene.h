#pragma once

#include "app/BaseScene.h"
#include "base/Create.h"

#include <string>

namespace testing_support {

// A lobby-kind scene (kind 1): the top bar with its shop button, nothing else.
class TopBarScene : public BaseScene {
public:
    ENG_CREATE_FUNC(TopBarScene)
    TopBarScene() { SceneKind = 1; }
    bool init() override { return BaseScene::init() && AddMainMenu(); }
    std::string describe() const override { return "TopBarScene"; }
};

} // namespace testing_support
