/*
 * Runs a slot machine pulled by its lever, whose outcome comes from the caller. A touch that
 * starts on the lever's strip and ends far enough down starts the spin, and PullEnded reports it a
 * little later through onPulled. The reel turns on until StopSlotMachineAnimation brings the
 * outcome, shows it and schedules Finish, which calls onFinished. m_bSpinning is up from the pull
 * until Finish and keeps new touches out; m_bStarted is a separate flag that IsStartSlotMachine
 * reads and clears.
 */
#include "popups/cards_shop/SlotMachine.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/EffectOnce.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "popups/social/PopupParts.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace {

const eng::Vec2 kHeadPosition(284, 454);
const eng::Vec2 kLeverPosition(175, 300);
constexpr float kLeverRest = 45;
// Degrees for a drag over the whole height of the strip; half of it, the least pull that spins,
// turns the lever from 45 to 0.
constexpr float kLeverTravel = 90;
constexpr float kLeverSpringFrom = 30;
constexpr float kLeverSpringSeconds = 0.5f;
const eng::Vec2 kBodyPosition(284, 281);
constexpr float kLeverRectCentreY = 293;
const eng::Vec2 kReelPosition(135, 224);
const eng::Vec2 kArrowPositions[2] = {{24, 220}, {246, 220}};
const eng::Vec2 kLightPositions[SlotMachine::kLightCount] = {{27, 335},  {11, 296},  {11, 165},  {11, 104},
                                                             {93, 104},  {175, 104}, {257, 104}, {257, 165},
                                                             {257, 296}, {241, 335}};
const eng::Vec2 kPullSignPosition(80, 288);
constexpr float kPullSignBob = 20;
constexpr float kPullSignSeconds = 0.5f;
constexpr float kLightBlinkSeconds = 0.1f;

// A pull of half the lever's travel spins the reel; a swipe down past the lever's bottom left of this line
// counts as a whole pull.
constexpr float kLeastPull = 0.5f;
constexpr float kSwipeLineX = 150;
constexpr float kReelSeconds = 0.15f;
constexpr float kArrowSwing = 20;
constexpr float kSwingSeconds = 0.05f;
constexpr float kHeadShake = 5;
constexpr float kFlickerSeconds = 0.2f;
constexpr int kLitLights = 5;
// Light 9 never lights up in a flicker.
constexpr float kFlickeringLights = 9;

// The spin runs a while before the machine reports it: longer for a longer pull, at least half a second.
float PulledSeconds(float pull) {
    // A pull of 0.5 gives 0.5 s, 0.75 gives 1 s, and 1, which a swipe also passes, gives 1.5 s.
    return pull > 1.0f ? 0.5f : 0.5f + 2.0f * (pull - kLeastPull);
}

const eng::Vec2 kBannerPosition(480, 320);
constexpr float kBannerScale = 1.5f;
constexpr float kBannerPopSeconds = 0.5f;
constexpr float kBannerRise = 50;
constexpr float kBannerRiseSeconds = 2.0f;
constexpr float kBannerFadeDelay = 0.5f;
constexpr float kBannerFadeSeconds = 2.0f;

constexpr int kFireworks = 15;
constexpr float kFireworkSeconds = 0.72f;
constexpr float kFireworkLatestStart = 1.77f;
const eng::Rect kFireworkArea(128, 128, 703, 383);

// Each index holds only with the category it is played in: 43 and 44 go with Play, the fanfares
// with Result, the others with UI. kFanfares is no index but the upper bound of the offset added
// to the first fanfare.
enum Sound {
    kSoundGrab = 18,
    kSoundSpin = 19,
    kSoundStop = 21,
    kSoundCheer = 24,
    kSoundSuccess = 43,
    kSoundFail = 44,
    kSoundFirstFanfare = 5,
    kFanfares = 4,
};

void Play(_kSoundEffCategory category, int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(category, index, false);
}

void ShowFrame(eng::Sprite* sprite, const std::string& frame) {
    eng::SpriteFrame* loaded = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    // A frame that is not loaded leaves the sprite with the picture it has.
    if (sprite && loaded) {
        sprite->setDisplayFrame(loaded);
    }
}

// There and back, for ever.
eng::RepeatForever* BackAndForth(eng::FiniteTimeAction* there, eng::FiniteTimeAction* back) {
    // The two halves have to cancel out: with relative actions such as MoveBy and RotateBy, any
    // remainder would add up round after round.
    return eng::RepeatForever::create(eng::Sequence::create(there, back));
}

} // namespace

SlotMachine* SlotMachine::create(std::function<void()> onPulled, std::function<void()> onFinished) {
    return eng::createAutoreleased<SlotMachine>(std::move(onPulled), std::move(onFinished));
}

bool SlotMachine::init(std::function<void()> onPulled, std::function<void()> onFinished) {
    if (!eng::Layer::init()) {
        return false;
    }
    m_onPulled = std::move(onPulled);
    m_onFinished = std::move(onFinished);
    m_pHead = PopupParts::AddFrame(this, "popup_slotmachine_head.png", kHeadPosition);
    m_pLever = PopupParts::AddFrame(this, "popup_slotmachine_lever.png", kLeverPosition);
    if (m_pLever) {
        // The lever turns about the middle of its right edge, so kLeverPosition is the pivot and
        // the picture reaches to the left of it.
        m_pLever->setAnchorPoint(eng::Vec2(1, 0.5f));
        m_pLever->setRotation(kLeverRest);
    }
    m_pBody = PopupParts::AddFrame(this, "popup_slotmachine_body.png", kBodyPosition);
    // Without the body's picture its parts go onto the layer itself, so they still have a parent.
    eng::Node* body = m_pBody ? static_cast<eng::Node*>(m_pBody) : this;
    m_pReel = PopupParts::AddFrame(body, "popup_slotmachine_success.png", kReelPosition);
    m_pArrows[0] = PopupParts::AddFrame(body, "popup_slotmachine_arrow_01.png", kArrowPositions[0]);
    m_pArrows[1] = PopupParts::AddFrame(body, "popup_slotmachine_arrow_02.png", kArrowPositions[1]);
    for (int light = 0; light < kLightCount; ++light) {
        if ((m_pLights[light] =
                 PopupParts::AddFrame(body, "popup_slotmachine_light.png", kLightPositions[light]))) {
            m_pLights[light]->setVisible(false);
            // The blinking runs for good, also while the light is hidden; FlickerLights and the
            // stop only switch the visibility.
            m_pLights[light]->runAction(BackAndForth(eng::FadeIn::create(kLightBlinkSeconds),
                                                     eng::FadeOut::create(kLightBlinkSeconds)));
        }
    }
    if ((m_pPullSign = PopupParts::AddFrame(this, "popup_slotmachine_pull.png", kPullSignPosition))) {
        m_pPullSign->runAction(
            BackAndForth(eng::MoveBy::create(kPullSignSeconds, eng::Vec2(0, kPullSignBob)),
                         eng::MoveBy::create(kPullSignSeconds, eng::Vec2(0, -kPullSignBob))));
    }
    const float leverWidth = m_pLever ? m_pLever->getContentSize().width : 0;
    const float bodyHeight = m_pBody ? m_pBody->getContentSize().height : 0;
    // The strip that takes touches: as wide as the lever, ending at its pivot on the right, and as
    // high as the body. A missing picture makes it 0 wide or high, which is why the height is
    // tested before each division.
    m_leverRect =
        eng::Rect(kLeverPosition.x - leverWidth, kLeverRectCentreY - bodyHeight / 2, leverWidth, bodyHeight);
    return true;
}

void SlotMachine::SetCanUseSlotMachine(bool usable) {
    // Switches the touches together with the lever and its sign; touchesBegan also refuses a
    // hidden lever.
    setTouchEnabled(usable);
    for (eng::Sprite* part : {m_pLever, m_pPullSign}) {
        if (part) {
            part->setVisible(usable);
        }
    }
}

bool SlotMachine::IsStartSlotMachine() {
    // Reading clears the flag, so a pull is reported to one call only.
    const bool started = m_bStarted;
    m_bStarted = false;
    return started;
}

eng::Sprite* SlotMachine::GetLight(int light) const {
    return light >= 0 && light < kLightCount ? m_pLights[light] : nullptr;
}

void SlotMachine::touchesBegan(const eng::TouchSet& touches, eng::Event*) {
    // One spin at a time: the machine waits for the outcome of the last one.
    if (touches.empty() || m_bSpinning || !m_pLever || !m_pLever->isVisible()) {
        return;
    }
    const eng::Vec2 at = convertTouchToNodeSpace(touches.front());
    if (!m_leverRect.containsPoint(at)) {
        return;
    }
    Play(kSoundEffCategory_UI, kSoundGrab);
    if (m_pPullSign) {
        m_pPullSign->setVisible(false);
    }
    // The pull is measured from here, not from the top of the strip.
    m_touchStart = at;
    m_bTouchStarted = true;
}

void SlotMachine::touchesMoved(const eng::TouchSet& touches, eng::Event*) {
    if (touches.empty() || !m_bTouchStarted) {
        return;
    }
    const eng::Vec2 at = convertTouchToNodeSpace(touches.front());
    if (m_leverRect.containsPoint(at) && m_leverRect.size.height > 0) {
        // y grows upwards, so a drag down is positive: 100 down on a strip 400 high is 0.25 and
        // turns the lever to 45 - 22.5 = 22.5 degrees.
        const float pulled = (m_touchStart.y - at.y) / m_leverRect.size.height;
        // The minimum holds the lever at its rest when the finger goes above the point where it
        // started.
        m_pLever->setRotation(std::min(kLeverRest, kLeverRest - pulled * kLeverTravel));
    }
}

void SlotMachine::touchesEnded(const eng::TouchSet& touches, eng::Event*) {
    if (touches.empty() || !m_bTouchStarted) {
        return;
    }
    m_bTouchStarted = false;
    const eng::Vec2 at = convertTouchToNodeSpace(touches.front());
    const float height = m_leverRect.size.height;
    if (m_leverRect.containsPoint(at) && height > 0) {
        const float pull = (m_touchStart.y - at.y) / height;
        // A shorter pull starts nothing, but the lever still springs back and the sign returns.
        if (pull >= kLeastPull) {
            StartSlotMachineAnimation(pull);
        }
    } else if (at.y < m_leverRect.minY() && at.x < kSwipeLineX) {
        // A swipe that leaves the strip at the bottom counts only if it began in the upper half,
        // so it too has covered at least half the height.
        if (m_touchStart.y >= m_leverRect.minY() + height / 2) {
            StartSlotMachineAnimation(1.0f);
        }
    } else {
        return;
    }
    if (m_pPullSign) {
        m_pPullSign->setVisible(true);
    }
    SpringBack();
}

void SlotMachine::touchesCancelled(const eng::TouchSet&, eng::Event*) {
    m_bTouchStarted = false;
}

void SlotMachine::onExit() {
    // The sound belongs to the shared sound manager, not to this layer, so leaving in the middle
    // of a spin has to stop it here. 0 means that no spin sound is held.
    if (m_bSpinning && m_spinSound != 0) {
        GGSoundManager::sharedSoundManager()->StopEff(m_spinSound);
        m_spinSound = 0;
    }
    eng::Layer::onExit();
}

void SlotMachine::SpringBack() {
    if (!m_pLever) {
        return;
    }
    // Ends a spring still running from the last release, so that two rotations do not work on the
    // lever together.
    m_pLever->stopAllActions();
    // The spring starts from the same angle after every pull, wherever the finger let go.
    m_pLever->setRotation(kLeverSpringFrom);
    m_pLever->runAction(eng::EaseElasticOut::create(eng::RotateTo::create(kLeverSpringSeconds, kLeverRest)));
}

void SlotMachine::StartSlotMachineAnimation(float pull) {
    m_bStarted = true;
    m_bSpinning = true;
    eng::Animate* spin = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(
        "popup_slotmachine_rotation", kReelSeconds);
    // Without the animation the reel stands still, but the rest of the spin and its callbacks go
    // on.
    if (m_pReel && spin) {
        m_pReel->runAction(eng::RepeatForever::create(spin));
    }
    for (int arrow = 0; arrow < 2; ++arrow) {
        if (m_pArrows[arrow]) {
            // The arrows mirror each other: one swings by 20 degrees while the other swings by
            // -20.
            const float degrees = arrow == 0 ? kArrowSwing : -kArrowSwing;
            m_pArrows[arrow]->runAction(BackAndForth(eng::RotateBy::create(kSwingSeconds, degrees),
                                                     eng::RotateBy::create(kSwingSeconds, -degrees)));
        }
    }
    if (m_pHead) {
        m_pHead->runAction(BackAndForth(eng::MoveBy::create(kSwingSeconds, eng::Vec2(0, kHeadShake)),
                                        eng::MoveBy::create(kSwingSeconds, eng::Vec2(0, -kHeadShake))));
    }
    schedule(&SlotMachine::FlickerLights, kFlickerSeconds);
    m_spinSound = GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kSoundSpin, true);
    // This ends only the wait before onPulled. The reel, arrows, head and lights go on until
    // StopSlotMachineAnimation, so the caller has to call it after every pull, or the machine
    // stays in its spin and refuses touches.
    scheduleOnce(&SlotMachine::PullEnded, PulledSeconds(pull));
}

void SlotMachine::PullEnded(float) {
    // Calling an empty std::function would throw.
    if (m_onPulled) {
        m_onPulled();
    }
}

void SlotMachine::FlickerLights(float) {
    for (eng::Sprite* light : m_pLights) {
        if (light) {
            light->setVisible(false);
        }
    }
    for (int lit = 0; lit < kLitLights; ++lit) {
        // The draws are independent and can hit the same light twice, so at most five are lit. The
        // cast drops the fraction: 3.7 picks light 3.
        if (eng::Sprite* light =
                m_pLights[static_cast<int>(GGCommonUtil::fgRangeRand(0, kFlickeringLights))]) {
            light->setVisible(true);
        }
    }
}

void SlotMachine::StopSlotMachineAnimation(bool success) {
    unschedule(&SlotMachine::FlickerLights);
    // If the outcome comes before the pull has been reported, onPulled must not follow it.
    unschedule(&SlotMachine::PullEnded);
    // Has to come before the sounds below, which it would otherwise cut off as well.
    GGSoundManager::sharedSoundManager()->StopAllEff();
    m_spinSound = 0;
    Play(kSoundEffCategory_UI, kSoundStop);
    if (m_pReel) {
        m_pReel->stopAllActions();
    }
    for (eng::Sprite* arrow : m_pArrows) {
        if (arrow) {
            arrow->stopAllActions();
            // Stopping leaves an arrow wherever its swing was, and the next spin would start from
            // that angle; the head is put back for the same reason.
            arrow->setRotation(0);
        }
    }
    if (m_pHead) {
        m_pHead->stopAllActions();
        m_pHead->setPosition(kHeadPosition);
    }
    for (eng::Sprite* light : m_pLights) {
        if (light) {
            light->setVisible(false);
        }
    }
    if (success) {
        Play(kSoundEffCategory_Play, kSoundSuccess);
        ShowFrame(m_pReel, "popup_slotmachine_success.png");
        ShowBanner("popup_success_01.png");
        LaunchFireworks();
        // After a success the machine takes no touches until they are enabled again, for instance
        // by SetCanUseSlotMachine(true). After a failure the lever can be pulled again once Finish
        // has run.
        setTouchEnabled(false);
        Play(kSoundEffCategory_Result, kSoundFirstFanfare + GGCommonUtil::RangeRand(0, kFanfares));
        Play(kSoundEffCategory_UI, kSoundCheer);
    } else {
        Play(kSoundEffCategory_Play, kSoundFail);
        char face[40];
        std::snprintf(face, sizeof face, "popup_slotmachine_fail_%02d.png", GGCommonUtil::RangeRand(1, 3));
        ShowFrame(m_pReel, face);
        ShowBanner("popup_fail_01.png");
    }
    // m_bSpinning stays up during this wait, so the lever cannot be grabbed while the outcome is
    // on show.
    scheduleOnce(&SlotMachine::Finish, kFinishSeconds);
}

void SlotMachine::ShowBanner(const char* frame) {
    eng::Sprite* banner = PopupParts::AddFrame(this, frame, kBannerPosition);
    if (!banner) {
        return;
    }
    // Starts at nothing, so that the elastic scaling makes the banner pop out.
    banner->setScale(0);
    // The three run side by side and the spawn lasts as long as the longest: the pop takes 0.5 s,
    // the rise 2 s, the fade 0.5 + 2 = 2.5 s. The banner therefore removes itself after 2.5 s,
    // when it has faded out.
    banner->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseElasticOut::create(eng::ScaleTo::create(kBannerPopSeconds, kBannerScale)),
                           eng::MoveBy::create(kBannerRiseSeconds, eng::Vec2(0, kBannerRise)),
                           eng::Sequence::create(eng::Delay::create(kBannerFadeDelay),
                                                 eng::FadeOut::create(kBannerFadeSeconds))),
        eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(); })));
}

void SlotMachine::LaunchFireworks() {
    char name[32];
    for (int i = 0; i < kFireworks; ++i) {
        std::snprintf(name, sizeof name, "Fx_firecracker_%02d", GGCommonUtil::RangeRand(1, 4));
        // The area is given as origin and size, so x is drawn from 128 to 831 and y from 128 to
        // 511.
        const eng::Vec2 at(GGCommonUtil::fgRangeRand(kFireworkArea.minX(), kFireworkArea.maxX()),
                           GGCommonUtil::fgRangeRand(kFireworkArea.minY(), kFireworkArea.maxY()));
        PlayEffectOnce(this, name, kFireworkSeconds, at, GGCommonUtil::fgRangeRand(1.0f, 1.99f),
                       GGCommonUtil::fgRangeRand(0, kFireworkLatestStart));
    }
}

void SlotMachine::Finish(float) {
    // Lowered before the callback, so that onFinished already finds the machine at rest.
    m_bSpinning = false;
    if (m_onFinished) {
        m_onFinished();
    }
}
