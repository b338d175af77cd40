/*
 * Scatters short-lived sprites over an area, each running its own sequence of wait, effect and
 * removal, so a burst needs no cleanup by the caller once its actions have run.
 */
#include "app/Firecrackers.h"

#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/NamedEffect.h"
#include "base/Random.h"
#include "resources/Sprite.h"

#include <cstdio>

namespace {

constexpr float kOrigin = 128;
constexpr int kEffectKinds = 3;
constexpr int kScaleSteps = 100;
constexpr float kScaleStep = 0.01f;
constexpr float kExtraStep = 0.01f;

// The modulus must not be zero: width and height start at 0, so a burst with a positive count
// needs both set first.
int Draw(int modulus) {
    return static_cast<int>(eng::Random::next() % modulus);
}

} // namespace

void FirecrackerBurst::SetOff(eng::Node* parent, int zOrder) const {
    for (int i = 0; i < count; ++i) {
        eng::Sprite* cracker = eng::Sprite::create();
        const float x = kOrigin + static_cast<float>(Draw(width));
        const float y = kOrigin + static_cast<float>(Draw(height));
        cracker->setPosition(x, y);
        // A draw of 37 gives the scale 1.37.
        cracker->setScale(1 + static_cast<float>(Draw(kScaleSteps)) * kScaleStep);
        parent->addChild(cracker, zOrder, kFirstTag + i);
        const float wait = static_cast<float>(Draw(waitSteps)) * waitStep;
        char name[32];
        std::snprintf(name, sizeof name, "Fx_firecracker_%02d", 1 + Draw(kEffectKinds));
        // With seconds 0.5 and extraSteps 50, a draw of 20 gives a run of 0.7 s. Each cracker
        // draws in a fixed order: x, y, scale, wait, effect, run.
        const float run = seconds + static_cast<float>(Draw(extraSteps)) * kExtraStep;
        cracker->runAction(eng::Sequence::create(eng::Delay::create(wait), NamedEffectOrWait(name, run),
                                                 eng::CallbackAction::create([](eng::Node* node) {
                                                     node->stopAllActions();
                                                     node->removeFromParent(true);
                                                 })));
    }
}
