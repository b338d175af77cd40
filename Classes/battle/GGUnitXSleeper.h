#pragma once

#include "battle/GGUnitXBase.h"

// The note X-Man (kind 69): while it sings it sends out bursts of four notes that stay on the field. An
// ally's note shields the castle and hurts the first enemy it touches; an enemy's note is an obstacle
// that hurts the cannon.
class GGUnitXSleeper : public GGUnitXBase {
public:
    static constexpr int kTagFirstNote = 220;
    static constexpr int kNotesPerShot = 4;

    ENG_CREATE_FUNC(GGUnitXSleeper)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void onFinishAnim(eng::Node* node) override;
    // Takes a note off the field; nothing calls it.
    void onFinishNoteAction(eng::Node* node);

    // Sends out four notes (only while playing).
    void Attack();

    std::string describe() const override;

private:
    float m_fWait = 0;
    float m_fAttackTime = 0;
    float m_fShotTimer = 0;
};
