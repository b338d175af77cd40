/*
 * Asks the shared animation manager for the effect first; only a null answer leads to the delay of
 * `seconds`.
 */
#include "app/NamedEffect.h"

#include "actions/Animate.h"
#include "actions/Delay.h"
#include "app/GGAnimationManager.h"

eng::FiniteTimeAction* NamedEffectOrWait(const std::string& name, float seconds) {
    if (eng::Animate* animate =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds)) {
        return animate;
    }
    return eng::Delay::create(seconds);
}
