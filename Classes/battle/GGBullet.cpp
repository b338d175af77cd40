/*
 * Computes a pooled ball's position directly from its launch values and the time since launch, so
 * errors do not add up from step to step. SetInfo leaves the ball parked, SetUse launches or parks
 * it, and update moves it while it is in use. The cannon's time scale and ball drift are read
 * again at each update, so a change affects balls already in flight.
 */
#include "battle/GGBullet.h"

#include "battle/EffBattleLayer.h"
#include "battle/GGUnitKim.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kDegreesToRadians = 0.01745328888888889f;
constexpr float kGravity = 9.8f;
// The lift's low end and its travel: a ball launched higher drifts further left.
constexpr float kLiftLow = 220;
constexpr float kLiftTravel = 380;
constexpr int kLastHalvedLevel = 40;
constexpr int kLevelFrameShift = 20;
const char* const kRedFrame = "Tr_cannonball_red.png";

const CannonInfo& Cannon() {
    return GGGameData::sharedGameData()->m_CannonInfo;
}

} // namespace

bool GGBullet::init() {
    return eng::Sprite::init();
}

int GGBullet::FrameNumber(int bulletLevel) {
    // Level 1 gives 1, level 7 gives 3, level 40 gives 20 and level 41 gives 21, so the numbers
    // run on across the switch.
    return bulletLevel <= kLastHalvedLevel ? std::max(1, bulletLevel / 2) : bulletLevel - kLevelFrameShift;
}

float GGBullet::SpreadTerm(int n) {
    // Integer division pairs the balls: n = 1 and 2 give -10 and 10, n = 3 and 4 give -20 and 20.
    const int step = (n + 1) / 2 * 10;
    return static_cast<float>(n % 2 != 0 ? -step : step);
}

void GGBullet::SetInfo(int index, float speed) {
    m_RedFrame = kRedFrame;
    ChangeBullet();
    m_fSpeed = speed;
    m_nIndex = index;
    // Parking ignores the position, angle and spread passed here.
    SetUse(false, false, 1.0f, eng::Vec2(0, 0), -50, 0);
}

void GGBullet::ChangeBullet() {
    char name[32];
    std::snprintf(name, sizeof name, "Tr_cannonball_%02d.png", FrameNumber(Cannon().BulletLevel));
    m_NormalFrame = name;
    ShowFrame(m_NormalFrame);
}

void GGBullet::ShowFrame(const std::string& name) {
    // An unknown frame name keeps the current picture.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) {
        setDisplayFrame(frame);
    }
}

void GGBullet::SetUse(bool use, bool red, float value, eng::Vec2 from, float angleDegrees, int n) {
    if (use && m_bUse) {
        return;
    }
    m_bUse = use;
    m_bRed = red;
    m_fValue = value;
    if (use) {
        ShowFrame(red ? m_RedFrame : m_NormalFrame);
        m_fTime = 0;
        m_LaunchPos = from;
        setPosition(from);
        m_nSpread = n;
        m_fAngle = angleDegrees * kDegreesToRadians;
        // A launch at y 220 gives -0.5 whatever HeightDrift is; at y 600 it gives HeightDrift -
        // 0.5.
        m_fHeightFactor = (from.y - kLiftLow) / kLiftTravel * Cannon().HeightDrift - 0.5f;
    } else {
        m_fValue = 1.0f;
        stopAllActions();
    }
    setVisible(use);
}

void GGBullet::update(float dt) {
    if (!m_bUse) {
        return;
    }
    const CannonInfo& cannon = Cannon();
    m_fTime += dt;
    const float t = m_fTime * cannon.BallTimeScale;
    // The drift is subtracted from the horizontal motion, so a negative spread term pushes the
    // ball to the right.
    const float drift = m_fHeightFactor * cannon.BallDrift + SpreadTerm(m_nSpread);
    setPosition(eng::Vec2(m_fSpeed * std::cos(m_fAngle) * t - drift * t + m_LaunchPos.x,
                          m_fSpeed * std::sin(m_fAngle) * t - kGravity * t * t / 2 + m_LaunchPos.y));
}

bool GGBullet::IsMultipleShot() const {
    const auto* battle = dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
    return battle && battle->cannon && battle->cannon->IsMultiple();
}
