/*
 * Runs the flying train of pick-ups that crosses the field during a battle. UpdateCupid drives it:
 * it adds to the timer, asks CupidDue whether a train is owed, lets AppearCupid build it, then
 * moves the units, pays for those the cannon touches and calls DisappearCupid once the last has
 * left. Campaign stages get gold and a limited number of trains, the other modes get potions.
 * cupidActive_ is set after cupidUnits_ is filled and cleared when it is emptied, so the units may
 * be used only while it is true.
 */
#include "battle/GGUnitManager.h"

#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/UnitBattleLayer.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <algorithm>
#include <cmath>

namespace {

// Pick-ups are tagged by kind + 167: 209 the cupid, 210..215 gold, heal and mana.
constexpr int kPickUpTagOffset = 167;
constexpr int kTrainLayer = 49;
constexpr int kTrainSound = 78;
constexpr float kBoxScale = 0.6f;
constexpr float kCannonBox = 72 * kBoxScale;
constexpr float kWave = 50;
constexpr float kPhaseRate = 5;
constexpr float kSpacing = 50;
constexpr float kLastCarriageLeaves = 1000;
constexpr int kCampaignTrains = 2;
constexpr int kCampaignEnemiesLeft = 3;

// Campaign is whatever is not one of these four modes, so a newly added stage kind follows the
// campaign rules until it is listed here.
bool IsCampaign(int mode) {
    return mode != kStageKind_Extreme && mode != kStageKind_Event && mode != kStageKind_Training &&
           mode != kStageKind_Combo;
}

bool CoinFlip() {
    return eng::Random::next() % 2 == 0;
}

void PlayBattleSound(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, index, false);
}

// The heights of a train around the cannon: below 220 or from 600 up the other side is taken.
float TrainHeight(float cannonY) {
    const float offset = 120 + static_cast<float>(eng::Random::next() % 30);
    const float sign = CoinFlip() ? 1.0f : -1.0f;
    const float height = cannonY + sign * offset;
    // The offset is a whole 120 to 149. With the cannon at 500, 120 upwards gives 620, so 380 is
    // used. That other side cannot be too low: reaching 600 takes a cannon at 451 or more, and 451
    // - 149 is still 302.
    return height >= 600 || height < 220 ? cannonY - sign * offset : height;
}

} // namespace

GGUnit* GGUnitManager::GetCupidUnit(int i) const {
    return cupidActive_ && i >= 0 && i < kCupidUnits ? cupidUnits_[i].get() : nullptr;
}

bool GGUnitManager::CupidDue() {
    if (cupidTimer_ < kCupidPeriod || cupidActive_) {
        return false;
    }
    GGGameData* data = GGGameData::sharedGameData();
    if (!IsCampaign(data->StageKind)) {
        // Taking off one period, not zeroing the timer, carries the surplus into the next wait.
        cupidTimer_ -= kCupidPeriod;
        return true;
    }
    const int left =
        GGStageManager::sharedStageManager()->GetQuestTotalEnemysCount() - data->m_PlayInfo.GenEnemyCount;
    // With 40 enemies in the quest and 37 generated, 3 are left and no train comes. The timer is
    // not charged here.
    if (left <= kCampaignEnemiesLeft) {
        return false;
    }
    // The period is spent even when the campaign has had its trains; otherwise the timer would
    // stay due on every update.
    cupidTimer_ -= kCupidPeriod;
    return cupidCount_ < kCampaignTrains;
}

void GGUnitManager::UpdateCupid(float dt) {
    cupidTimer_ += dt;
    if (CupidDue()) {
        AppearCupid();
    }
    if (!cupidActive_) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    cupidElapsed_ += dt;
    const eng::Rect cannon(data->m_CannonPos.x, data->m_CannonPos.y, kCannonBox, kCannonBox);
    for (int i = 0; i < kCupidUnits; ++i) {
        GGUnit* unit = cupidUnits_[i].get();
        cupidPhase_[i] += kPhaseRate * dt;
        // x follows from the elapsed time alone. At speed 70 the first unit starts at -150 and
        // each later one 50 further left; after 5 seconds the first is at 350 - 150 = 200.
        unit->setPosition(eng::Vec2(cupidElapsed_ * cupidSpeed_ - 100 - kSpacing * static_cast<float>(i + 1),
                                    cupidHeight_ + std::sin(cupidPhase_[i]) * kWave));
        // A paid unit is hidden, so this test keeps it from paying twice. It still moves, because
        // the last unit's x ends the train even if that unit was taken.
        if (data->PlayState != kPlayState_Play || !unit->isVisible()) {
            continue;
        }
        const eng::Size size = unit->getContentSize();
        const eng::Rect box(unit->getPosition().x, unit->getPosition().y, size.width * kBoxScale,
                            size.height * kBoxScale);
        if (GGCommonUtil::CollisionRect(box, cannon)) {
            PayCupidPickUp(unit);
        }
    }
    if (cupidUnits_[kCupidUnits - 1]->getPosition().x >= kLastCarriageLeaves) {
        DisappearCupid();
    }
}

void GGUnitManager::PayCupidPickUp(GGUnit* unit) {
    GGGameData* data = GGGameData::sharedGameData();
    const int tag = unit->getTag();
    switch (tag) {
    case kAnimChar_Item_GoldL + kPickUpTagOffset:
    case kAnimChar_Item_GoldS + kPickUpTagOffset:
        // Both sizes of gold pay the same: with DiceNum 3, 75.
        data->AddGold(25 * data->m_PlayInfo.DiceNum);
        PlayBattleSound(79);
        break;
    case kAnimChar_Item_HealPotionL + kPickUpTagOffset:
    case kAnimChar_Item_HealPotionS + kPickUpTagOffset:
        // The gain stops at the maximum: at 90 of 100, a large potion gives 100, not 120.
        data->SetCannonHP(
            std::min(data->GetCannonHPMax(),
                     data->GetCannonHP() + (tag == kAnimChar_Item_HealPotionL + kPickUpTagOffset ? 30 : 15)));
        PlayBattleSound(80);
        break;
    case kAnimChar_Item_ManaPotionL + kPickUpTagOffset:
    case kAnimChar_Item_ManaPotionS + kPickUpTagOffset:
        data->SetCurManaValue(std::min(data->GetMaxManaValue(),
                                       data->GetCurManaValue() +
                                           (tag == kAnimChar_Item_ManaPotionL + kPickUpTagOffset ? 30 : 10)));
        PlayBattleSound(81);
        break;
    // The cupid itself lands here: it pays nothing, but it is still reported to GetItem and
    // hidden.
    default:
        break;
    }
    if (UnitBattleLayer* battle = UnitBattleLayer::Find()) {
        battle->GetItem(tag);
    }
    unit->setVisible(false);
}

void GGUnitManager::AppearCupid() {
    eng::Node* battle = EffBattleLayer::FindLayerNode();
    if (!battle) {
        return;
    }
    cupidElapsed_ = 0;
    cupidSpeed_ = 70;
    cupidHeight_ = 320;
    const bool potions = !IsCampaign(GGGameData::sharedGameData()->StageKind);
    std::vector<_kAnimChar> pickUps;
    for (int pair = 0; pair < 4; ++pair) {
        if (potions) {
            pickUps.push_back(CoinFlip() ? kAnimChar_Item_HealPotionL : kAnimChar_Item_HealPotionS);
            pickUps.push_back(CoinFlip() ? kAnimChar_Item_ManaPotionL : kAnimChar_Item_ManaPotionS);
        } else {
            pickUps.push_back(CoinFlip() ? kAnimChar_Item_GoldL : kAnimChar_Item_GoldS);
            pickUps.push_back(CoinFlip() ? kAnimChar_Item_GoldL : kAnimChar_Item_GoldS);
        }
    }
    // The cupid leads and the eight pick-ups follow in random order, nine kinds in all;
    // kCupidUnits must not exceed that, as train[i] is read unchecked.
    std::vector<_kAnimChar> train{kAnimChar_Cupid};
    while (!pickUps.empty()) {
        const auto at = pickUps.begin() + static_cast<long>(eng::Random::next() % pickUps.size());
        train.push_back(*at);
        pickUps.erase(at);
    }
    for (int i = 0; i < kCupidUnits; ++i) {
        GGUnit* unit = GGUnit::create();
        unit->SetInfo(train[i], -1, 9999, 0, 0);
        unit->setTag(train[i] + kPickUpTagOffset);
        unit->setPosition(eng::Vec2(0, 0));
        unit->ChangeAnim(kAnimState_Fly, true);
        unit->SetShowHPBar(false);
        battle->addChild(unit, kTrainLayer);
        cupidUnits_[i] = unit;
    }
    cupidHeight_ = TrainHeight(GGGameData::sharedGameData()->m_CannonPos.y);
    for (int i = 0; i < kCupidUnits; ++i) {
        // Each unit lags the one ahead by half a radian, so the train snakes instead of bobbing as
        // one.
        cupidPhase_[i] = -0.5f * static_cast<float>(i + 1);
        cupidUnits_[i]->setVisible(true);
    }
    cupidActive_ = true;
    ++cupidCount_;
    cupidSound_ = GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kTrainSound, true);
}

void GGUnitManager::DisappearCupid() {
    for (eng::RefPtr<GGUnit>& unit : cupidUnits_) {
        if (unit) {
            unit->stopAllActions();
            unit->removeFromParent();
            unit.reset();
        }
    }
    if (cupidSound_ != 0) {
        GGSoundManager::sharedSoundManager()->StopEff(cupidSound_);
        cupidSound_ = 0;
    }
    cupidActive_ = false;
}
