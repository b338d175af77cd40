/*
 * Gives battle items their common steps: looping effects, sounds, a timed sequence and the
 * clean-up at its end. StartAction runs the item's actions and then onFinishAnim, which ends the
 * sound and sets the finished flag. Effects end separately through onFinishEffAnim. The battle is
 * looked up at each use, and the code copes with there being none.
 */
#include "battle/GGItem.h"

#include "actions/Sequence.h"
#include "app/GGSoundManager.h"
#include "battle/PlayScene.h"
#include "data/ListSkillData.h"

namespace {

void StopAndLeave(eng::Node* node) {
    // Holds the node through its own removal, which may drop the last other reference.
    eng::RefPtr<eng::Node> keep(node);
    node->stopAllActions();
    node->removeFromParent(true);
}

} // namespace

void GGItem::SetInfo(_kUseItemType kind, bool flag) {
    m_Kind = kind;
    m_bItem = flag;
}

void GGItem::SetItemRecords(const ListItemData* item, const ListSkillData* skill) {
    m_pItemData = item;
    m_pSkillData = skill;
}

void GGItem::onFinishAnim(eng::Node*) {
    if (m_nSoundId != 0) {
        GGSoundManager::sharedSoundManager()->StopEff(m_nSoundId);
        // Clearing the id keeps a second call from stopping a sound again.
        m_nSoundId = 0;
    }
    m_bFinished = true;
}

void GGItem::onFinishEffAnim(eng::Node* node) {
    if (!node) {
        return;
    }
    eng::RefPtr<eng::Node> keep(node);
    PlayScene* battle = Battle();
    auto* weapon = dynamic_cast<EffAnim*>(node);
    if (weapon && weapon->IsAllienceWeapon() && battle) {
        // The battle stops and removes an allied weapon itself, so the steps below are skipped.
        battle->RemoveAllienceWeapon(weapon);
        return;
    }
    if (battle) {
        // The battle hears of the end while the node still has its parent.
        battle->onFinishEnemyFire(node);
    }
    node->stopAllActions();
    node->removeFromParent(true);
}

void GGItem::StartAction(std::vector<eng::FiniteTimeAction*> actions, eng::FiniteTimeAction* onEnd,
                         eng::FiniteTimeAction* afterEnd) {
    // The finished flag is already set when onEnd and afterEnd run; null ones are left out.
    actions.push_back(eng::CallbackAction::create(this, &GGItem::onFinishAnim));
    for (eng::FiniteTimeAction* action : {onEnd, afterEnd}) {
        if (action) {
            actions.push_back(action);
        }
    }
    runAction(eng::Sequence::create(actions));
}

float GGItem::SkillDamage() const {
    return m_pSkillData ? m_pSkillData->Damage : 0;
}

unsigned GGItem::PlaySound(int index, bool loop) {
    return GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, loop);
}

PlayScene* GGItem::Battle() {
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

EffAnim* GGItem::AddLoopingEffect(_kAnimEff effect, int value, int tag, float scale, eng::Vec2 position,
                                  int zOrder) {
    PlayScene* battle = Battle();
    EffAnim* eff = battle ? EffAnim::create() : nullptr;
    if (!eff) {
        return nullptr;
    }
    // The value is passed as the effect's id, with no damage.
    eff->SetInfo(effect, value, 0, 0);
    eff->setTag(tag);
    eff->setScale(scale);
    eff->setPosition(position);
    battle->addChild(eff, zOrder);
    eff->PlayAnim(true);
    return eff;
}

eng::FiniteTimeAction* GGItem::LeaveAction() {
    // A free function is used, so the callback does not point back to this item.
    return eng::CallbackAction::create(&StopAndLeave);
}

void GGItem::EndAutoUsing(eng::Node* node) {
    // A null node skips the removal but still clears the battle's flag.
    if (node) {
        StopAndLeave(node);
    }
    if (PlayScene* battle = Battle()) {
        battle->autoItemRunning = false;
    }
}
