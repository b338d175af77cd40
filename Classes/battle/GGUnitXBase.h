#pragma once

#include "battle/GGUnit.h"

// The base of the twenty X-Man units: the side it plays and, for an enemy X-Man, how long it stays on
// the field; otherwise it plays as the unit base until the X-Man cycle is built.
class GGUnitXBase : public GGUnit {
public:
    static constexpr float kDefaultStayTime = 20;

    ENG_CREATE_FUNC(GGUnitXBase)

    // The unit base's, then the stay time from the enemy row (kept when there is no row).
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;

    // The player's summoned X-Man, not an enemy one.
    bool IsAlliance() const { return m_bAlliance; }
    void SetAlliance(bool on) { m_bAlliance = on; }
    // Seconds an enemy X-Man has left before it escapes; 0 or less once it has gone.
    float GetStayTime() const { return m_fStayTime; }
    void SetStayTime(float seconds) { m_fStayTime = seconds; }

    std::string describe() const override;

protected:
    bool m_bAlliance = false;
    float m_fStayTime = kDefaultStayTime;
};
