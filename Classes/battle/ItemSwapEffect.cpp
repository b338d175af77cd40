/*
 * Plays two looping effects in turn at one point, driven by a table the derived item supplies. The
 * first effect's timer calls the replacement step, which adds the second, strikes the blow and
 * removes the first. The second effect carries its own leave action.
 */
#include "battle/ItemSwapEffect.h"

#include "actions/Delay.h"
#include "actions/Sequence.h"

bool ItemSwapEffect::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(m_Swap.kind, true);
    return true;
}

void ItemSwapEffect::StartAction(eng::FiniteTimeAction*) {
    const Stage& first = m_Swap.first;
    if (EffAnim* eff = AddLoopingEffect(first.effect, first.value, first.tag, m_Swap.scale, m_Swap.position,
                                        m_Swap.zOrder)) {
        // Playing restarts the sprite's actions, so the timer goes on after it.
        eff->runAction(eng::Sequence::create(eng::Delay::create(first.seconds),
                                             eng::CallbackAction::create(this, &ItemSwapEffect::Replace)));
    }
    PlaySound(m_Swap.sound, false);
}

void ItemSwapEffect::Replace(eng::Node* first) {
    const Stage& second = m_Swap.second;
    if (EffAnim* eff = AddLoopingEffect(second.effect, second.value, second.tag, m_Swap.scale,
                                        m_Swap.position, m_Swap.zOrder)) {
        eff->runAction(eng::Sequence::create(eng::Delay::create(second.seconds), LeaveAction()));
    }
    // Not tied to the second effect: the blow lands even if that one could not be made.
    m_Swap.strike();
    if (first) {
        // The first effect is running this callback, so it is held until its removal is done.
        eng::RefPtr<eng::Node> keep(first);
        first->stopAllActions();
        first->removeFromParent(true);
    }
}
