// The fusion: its checks, mix_xmancard.do and the animation of its reply.
#include "popups/cards_shop/CardUpgradePopup.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionProgress.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/BaseScene.h"
#include "app/GGAnimationManager.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/RunningGameScene.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "scenes/ReadyScene.h"

#include <algorithm>

namespace {

constexpr int kNotEnoughMaterialText = 34010150;
constexpr int kUsedCardsText = 40030033;
// Also the interval of the timer, so one card's flight ends about when the next one starts.
constexpr float kTakeSeconds = 0.2f;
constexpr float kCloseUpSeconds = 0.1f;
constexpr float kStripPitch = 76;
// A material on its way: from the strip's start to the target's height.
const eng::Vec2 kTakeFrom(61, 153);
constexpr float kTargetY = 437;
constexpr int kTakenZOrder = 10;
constexpr int kTakeSound = 47;
constexpr float kTargetSwell = 1.1f;
constexpr float kBarStepSeconds = 0.5f;
constexpr float kTopLevelStepSeconds = 0.1f;
constexpr int kGainSound = 11;
constexpr float kGainScale = 3.7f;
constexpr float kGainSeconds = 1.0f;

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

} // namespace

// Checks in a fixed order and stops at the first obstacle: no target, no materials or too few
// items, too little gold, then materials that have gathered experience. Only a fusion that passes
// them all is requested from here directly.
void CardUpgradePopup::upgradeCallBack(eng::Ref*) {
    PopupParts::PlayClick();
    if (!m_target) {
        return;
    }
    bool itemsShort = false;
    for (int item = 0; item < FusionPlan::kItemKinds; ++item) {
        itemsShort = itemsShort || m_plan.itemTotals[item] > m_ownedItems[item];
    }
    if (m_materials.empty() || itemsShort) {
        OpenMessage(kNotEnoughMaterialText, eng::Node::kInvalidTag);
        return;
    }
    if (m_plan.goldTotal > Account().Gold) {
        // Passes the missing amount, not the price: a cost of 5000 with 3200 gold opens the dialog
        // for 1800.
        m_shortage->Open(this, kNotEnoughGold, 0, static_cast<int>(m_plan.goldTotal - Account().Gold),
                         ShortageRoad::kDelegateDelay);
        return;
    }
    // Cards with experience of their own are not refused; they open a message with its own tag,
    // and this call ends without sending the request.
    const bool grown = std::any_of(m_materials.begin(), m_materials.end(),
                                   [](const CardItem& material) { return material.exp > 0; });
    if (grown) {
        OpenMessage(kUsedCardsText, kTagMaterialConfirmation);
        return;
    }
    Request_MixManCard();
}

// Sends database numbers only, in the order of the strip. The menus stay off until Reactivate
// after a failure or EndUpgradeEffect after the animation.
void CardUpgradePopup::Request_MixManCard() {
    if (!m_target) {
        return;
    }
    std::vector<int> numbers;
    for (const CardItem& material : m_materials) {
        numbers.push_back(material.DBIdx);
    }
    ServerQuery query = ServerQuery::ForAccount("mix_xmancard", Account(), true);
    query.Int("targetxmandbidx", *m_target)
        .Int("materialcardnum", static_cast<int>(numbers.size()))
        .IntList("materialdbidxs", numbers);
    PopupRequest::Send(this, API_MIX_XMANCARD, query, &CardUpgradePopup::Response_MixXManCard);
    SetMenuActive(false);
}

// The account takes the reply's values before the animation starts, while m_materials and m_plan
// still describe the fusion as it was planned. The animation runs on those, and RefreshInventory
// brings the screen in line with the account at its end.
void CardUpgradePopup::Response_MixXManCard(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (!PopupRequest::Receive(this, API_MIX_XMANCARD, response, reply, nullptr)) {
        Reactivate();
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    Account().SetGoldFromReply(reply);
    data->UpdateAccountXmanCardInfo(JsonRead::Int(reply, "DBIdx"), JsonRead::Int(reply, "XManLevel"),
                                    JsonRead::Int(reply, "XManExp"));
    // Only the account's records go here. The materials' faces are still needed, since
    // TakeNextMaterial flies them to the target one by one.
    for (const Json::Value& consumed : JsonRead::Array(reply, "XManCardList")) {
        data->DeleteAccountXmanCardInfo(JsonRead::Int(consumed, "DBIdx"));
    }
    data->UpdateAllAccountXmanInfoNew();
    for (const Json::Value& entry : JsonRead::Array(reply, "ItemInfo")) {
        ItemInfo item;
        item.ItemIdx = JsonRead::Int(entry, "ItemIdx");
        item.ItemNum = JsonRead::Int(entry, "ItemNum");
        data->SetAccountItemInfo(item);
    }
    // Runs after the account is updated, as does CountXmen, so both work with the result of the
    // fusion.
    RefreshScene();
    CountXmen();
    StartUpgradeEffect();
}

void CardUpgradePopup::RefreshScene() {
    BaseScene* scene = RunningGameScene();
    if (!scene) {
        return;
    }
    scene->UpdateAssetInfo();
    if (auto* ready = dynamic_cast<ReadyScene*>(scene)) {
        ready->RefreshXManPage();
    }
}

void CardUpgradePopup::CountXmen() {
    int owned = 0;
    int atMax = 0;
    GGGameData::sharedGameData()->GetXManCount(&owned, &atMax);
    AchieveManager::sharedAchieveManager()->SetXManCount(owned);
    AchieveManager::sharedAchieveManager()->SetMaxXManCount(atMax);
}

// Begins the consuming phase. Its two flags steer the timer: m_consuming while materials are left
// to take, then m_expPhase for the single tick that fills the bars.
void CardUpgradePopup::StartUpgradeEffect() {
    m_playing = true;
    SetMenuActive(false);
    m_expPhase = false;
    m_consuming = true;
    if (m_materialView) {
        // Scrolls the strip back to its start, where the first material to be taken lies.
        m_materialView->setContentOffset(eng::Vec2(0, 0));
    }
    schedule(&CardUpgradePopup::Update_HalfSec, kTakeSeconds);
}

// Runs every 0.2 seconds as scheduled, whatever its name says. Ticks between the phases and during
// the bar animation find neither condition true and do nothing.
void CardUpgradePopup::Update_HalfSec(float) {
    if (m_consuming && !m_materials.empty()) {
        TakeNextMaterial();
    } else if (m_expPhase) {
        FillExperience();
    }
}

// Takes the first card out of the strip without calling RefreshTargetInfo. Going through
// RemoveCostCard instead would compute m_plan anew from fewer materials, and FillExperience still
// needs the full plan.
void CardUpgradePopup::TakeNextMaterial() {
    // The reference keeps the node alive between leaving the strip and joining m_frame, and
    // m_consumed holds it afterwards.
    const eng::RefPtr<eng::Node> taken(m_materials.front().node);
    m_materials.erase(m_materials.begin());
    for (const CardItem& material : m_materials) {
        // The shift takes 0.1 seconds, half the timer's interval, so the strip is meant to be at
        // rest before the next card leaves.
        material.node->runAction(eng::MoveBy::create(kCloseUpSeconds, eng::Vec2(-kStripPitch, 0)));
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kTakeSound, false);
    taken->removeFromParent();
    taken->setPosition(kTakeFrom);
    m_frame->addChild(taken.get(), kTakenZOrder);
    if (eng::Node* speed = taken->getChildByTag(kTagSpeedEffect)) {
        speed->setVisible(true);
    }
    taken->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kTakeSeconds, eng::Vec2(kTakeFrom.x, kTargetY)),
                           eng::FadeOut::create(kTakeSeconds)),
        eng::CallbackAction::create(this, &CardUpgradePopup::DismissCurCard)));
    m_consumed.push_back(taken);
}

void CardUpgradePopup::DismissCurCard() {
    // Without a target face there is nothing to swell; the fusion still goes on.
    if (!m_targetCard) {
        onFinishScale();
        return;
    }
    // The card grows to 1.1 and shrinks back in 0.2 seconds in all; the blink shows from the peak
    // until the end.
    m_targetCard->runAction(
        eng::Sequence::create(eng::ScaleTo::create(kCloseUpSeconds, kTargetSwell),
                              eng::CallbackAction::create(this, &CardUpgradePopup::onScale),
                              eng::ScaleTo::create(kCloseUpSeconds, 1.0f),
                              eng::CallbackAction::create(this, &CardUpgradePopup::onFinishScale)));
}

void CardUpgradePopup::onScale() {
    if (m_targetBlink) {
        m_targetBlink->setVisible(true);
        m_targetBlink->setOpacity(255);
    }
}

void CardUpgradePopup::onFinishScale() {
    if (m_targetBlink) {
        m_targetBlink->setVisible(false);
    }
    // The last material's close-up starts the experience phase, once.
    if (!m_consuming || !m_materials.empty()) {
        return;
    }
    m_consuming = false;
    m_expPhase = true;
    if (m_targetCard) {
        m_targetCard->stopAllActions();
        m_targetCard->setScale(1.0f);
    }
    // The faces have only faded out, so they are still children of m_frame until removed here.
    for (const eng::RefPtr<eng::Node>& card : m_consumed) {
        card->stopAllActions();
        card->removeFromParent();
    }
    m_consumed.clear();
}

void CardUpgradePopup::FillExperience() {
    // Cleared at once, or the following ticks would start the bars again.
    m_expPhase = false;
    if (m_targetCard) {
        m_targetCard->stopAllActions();
    }
    const int levels = m_plan.plannedLevel - m_plan.startLevel;
    std::vector<eng::FiniteTimeAction*> steps;
    // One step per level passed plus one for the rest. From level 2 at 40 percent to level 4 at 25
    // percent the bar runs 40 to 100, 0 to 100 and 0 to 25, 1.5 seconds together. If the last
    // level is the top one, its step only holds the bar at 0 for 0.1 seconds.
    for (int level = 0; level <= levels; ++level) {
        if (level == levels && m_plan.plannedLevel == FusionPlan::kMaxLevel) {
            steps.push_back(eng::ProgressFromTo::create(kTopLevelStepSeconds, 0, 0));
        } else {
            steps.push_back(eng::ProgressFromTo::create(kBarStepSeconds, level == 0 ? m_plan.startPercent : 0,
                                                        level == levels ? m_plan.finalPercent : 100));
        }
    }
    steps.push_back(eng::CallbackAction::create(this, &CardUpgradePopup::onFinishAnim));
    if (m_currentBar) {
        m_currentBar->runAction(eng::Sequence::create(steps));
    }
    if (levels > 1 && m_plannedBar) {
        m_plannedBar->setPercentage(0);
    }
    for (int row = 0; row < kRows; ++row) {
        eng::ProgressTimer* gauge = m_attributeGauges[row];
        eng::ProgressTimer* red = m_attributeRedGauges[row];
        // The red gauge shows the planned value, so the normal one grows up to it; rows without a
        // gain stay still.
        if (gauge && red && gauge->getPercentage() < red->getPercentage()) {
            gauge->runAction(eng::ProgressTo::create(kBarStepSeconds, red->getPercentage()));
        }
    }
    // Without the bar no sequence runs to call onFinishAnim, and the menus would stay off.
    if (!m_currentBar) {
        onFinishAnim();
    }
}

void CardUpgradePopup::onFinishAnim() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kGainSound, false);
    // Plays only if the fusion gained a level and the target has a face. In the other cases the
    // animation ends at once.
    eng::Animate* gain =
        m_plan.plannedLevel > m_plan.startLevel && m_targetCard
            ? GGAnimationManager::sharedAnimationManager()->GetEffAnimateName("Fx_gain_04", kGainSeconds)
            : nullptr;
    eng::Sprite* effect = gain ? eng::Sprite::create() : nullptr;
    if (!effect) {
        EndUpgradeEffect();
        return;
    }
    const eng::Size& size = m_targetCard->getContentSize();
    effect->setScale(kGainScale);
    effect->setPosition(size.width / 2, size.height * 0.4f);
    // Not removed by name: it goes with the target face when RefreshInventory builds a new one.
    m_targetCard->addChild(effect, kTakenZOrder, kTagGainEffect);
    effect->runAction(
        eng::Sequence::create(gain, eng::CallbackAction::create(this, &CardUpgradePopup::EndUpgradeEffect)));
}

// The common end of every animation path. The timer stops before the rebuild, and the menus return
// last, when the grid and the plan match the account again.
void CardUpgradePopup::EndUpgradeEffect() {
    m_playing = false;
    m_consuming = false;
    m_expPhase = false;
    unschedule(&CardUpgradePopup::Update_HalfSec);
    RefreshInventory(true);
    SetMenuActive(true);
}
