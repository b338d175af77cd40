#pragma once

#include "battle/GGObject.h"

// Kang's barrier: arriving (state 53) it knocks back the enemies it touches with Kang's skill; standing
// (state 52, scale 1) it holds every unit it touches in place for the frame, for the skill's
// "DamageDuration" seconds, after which the loop hands it back to Kang.
class GGObjectBarrier : public GGObject {
public:
    ENG_CREATE_FUNC(GGObjectBarrier)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void onFinishAnim(eng::Node* node) override;

    std::string describe() const override { return "GGObjectBarrier"; }
};
