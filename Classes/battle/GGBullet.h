#pragma once

#include "base/Geometry.h"
#include "battle/CombatSource.h"
#include "resources/Sprite.h"

#include <string>

// One cannon ball of the battle layer's pool. A ball is made once at set-up, given its pool index and
// speed, and then launched and released over and over: a launch only resets its fields and its frame.
// It flies a ballistic arc computed from its launch point and the time since launch; the battle loop
// moves it and decides where it lands.
class GGBullet : public eng::Sprite, public CombatSource {
public:
    // The node tag every ball carries; the combat rules read the ball's damage by it.
    static constexpr int kTag = 155;

    ENG_CREATE_FUNC(GGBullet)

    bool init() override;
    // Moves a ball in flight along its arc; an idle ball stays where it is.
    void update(float dt) override;

    // Pool index, speed, frame names; ends parked (not in use, hidden).
    void SetInfo(int index, float speed);
    // Launches (use) or parks the ball. A launch of a ball still in flight is ignored.
    void SetUse(bool use, bool red, float value, eng::Vec2 from, float angleDegrees, int n);
    // Takes the normal frame of the current bullet level.
    void ChangeBullet();

    bool IsUse() const { return m_bUse; }
    bool IsRed() const { return m_bRed; }
    int GetIndex() const { return m_nIndex; }
    int GetSpread() const { return m_nSpread; }
    float GetValue() const { return m_fValue; }
    float GetSpeed() const { return m_fSpeed; }
    // Radians.
    float GetAngle() const { return m_fAngle; }
    const eng::Vec2& GetLaunchPoint() const { return m_LaunchPos; }
    const std::string& GetFrameName() const { return m_NormalFrame; }

    // The damage factor given at launch.
    float GetCombatValue() const override { return m_fValue; }
    // Whether the battle's cannon is in its multiple-shot mode now.
    bool IsMultipleShot() const override;

    // The ball frame's number for a bullet level: max(1, L / 2) below 41, L - 20 from 41.
    static int FrameNumber(int bulletLevel);
    // The spread of ball n of a volley: 0, -10, +10 for n = 0, 1, 2 (degrees, and drift points).
    static float SpreadTerm(int n);

    std::string describe() const override { return "GGBullet"; }

private:
    void ShowFrame(const std::string& name);

    int m_nIndex = -1;
    bool m_bUse = false;
    bool m_bRed = false;
    eng::Vec2 m_LaunchPos;
    float m_fSpeed = 0;
    float m_fAngle = 0;
    float m_fTime = 0;
    float m_fHeightFactor = 0;
    float m_fValue = 1.0f;
    std::string m_NormalFrame;
    std::string m_RedFrame;
    int m_nSpread = 0;
};
