#pragma once

#include "battle/GGUnit.h"

// The player's cannon on the castle's lift. It fires on its own at the rate of the cannon's level:
// one ball per volley, three while the multiple-shot mode is on, twice as often while overclocked,
// red balls while tuned. Lee's skills switch those modes and the ball value; the player only moves it.
class GGUnitKim : public GGUnit {
public:
    ENG_CREATE_FUNC(GGUnitKim)

    // The unit's defaults; the fire timer starts full, so the first volley leaves at the first update.
    bool init() override;
    // Fire timing (one volley at most per update), then the unit's own update.
    void update(float dt) override;
    // Keeps the logical position; the bars sit above the cannon's top.
    void setPosition(const eng::Vec2& position) override;
    using GGUnit::setPosition;
    // Its death has its own sound.
    void ChangeAnim(_kAnimState state, bool loop) override;
    // Lee's first skill type also shields the cannon (immortal) for the buff's time.
    void AddBuff(stBuff entry) override;
    // Removing a heal-over-time buff ends the immortality.
    void RemoveBuff(stBuff entry) override;

    // Launches ball n (0, 1 or 2) of a volley on the battle layer.
    void Fire(int n);
    void SetMultiple(bool on, float duration);
    void SetTuning(bool on, float duration);
    void SetOverClock(bool on);
    void SetBallValue(float value) { m_fBallValue = value; }

    bool IsMultiple() const { return m_bMultiple; }
    bool IsTuning() const { return m_bTuning; }
    bool IsOverClock() const { return m_bOverClock; }
    float GetBallValue() const { return m_fBallValue; }
    float GetFireTimer() const { return m_fFireTimer; }
    // The fire delay in force: the game data's, halved while overclocked.
    float GetFireDelay() const;
    const eng::Vec2& GetLogicalPosition() const { return m_LogicalPos; }

    std::string describe() const override;

private:
    // A looping effect on the battle layer at the cannon for `duration` seconds.
    void ShowTimedEffect(int effect, int tag, float duration);

    bool m_bMultiple = false;
    bool m_bOverClock = false;
    bool m_bTuning = false;
    float m_fFireTimer = 0;
    float m_fBallValue = 1.0f;
    eng::Vec2 m_LogicalPos;
};
