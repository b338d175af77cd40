#pragma once

#include "base/RefPtr.h"
#include "battle/GGUnitXBase.h"

// The illusionist X-Man (kind 54). It throws single blades; at some of its waits it vanishes and comes
// back with illusion copies of itself (one beside the cannon for the ally, three on fixed points for an
// enemy). A copy attacks on its own cycle but never vanishes and never makes copies.
class GGUnitXPina : public GGUnitXBase {
public:
    static constexpr int kTagBlade = 228;
    static constexpr int kTagCopy = 229;
    static constexpr int kTagPuff = 6229;
    static constexpr int kCopySlots = 3;
    // Heights above the cannon of the ally's two illusion points.
    static constexpr float kLowHeight = -96;
    static constexpr float kHighHeight = 70;
    // Seconds an enemy Pina stays hidden before it comes back.
    static constexpr float kEnemyHiddenTime = 2.5f;

    ENG_CREATE_FUNC(GGUnitXPina)

    bool init() override;
    void update(float dt) override;
    void destroy() override;
    void SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) override;
    void ChangeAnim(_kAnimState state, bool loop) override;
    void SetRemove(bool removed) override;
    void onFinishAnim(eng::Node* node) override;
    void onFinishEffAnim(eng::Node* node) override;

    // Shows Pina again, making its copies the first time.
    void AppearIllusion();
    // The real Pina may show its copies again; a copy does nothing.
    void DisappearIllusion();
    // The unit manager removed `copy`: its slot is freed.
    void NotifyRemoveCopyCat(GGUnitXPina* copy);
    // Throws one blade (only while playing).
    void Attack();

    // The ally's placement: it follows the cannon at `height` above it.
    void SetFollowCannon(bool on, float height);
    bool IsFollowCannon() const { return m_bFollowCannon; }
    float GetCannonHeight() const { return m_fCannonHeight; }
    bool IsCopy() const { return m_bCopy; }
    bool IsIllusionShown() const { return m_bIllusionShown; }
    GGUnitXPina* GetCopy(int slot) const;
    int GetAttackCount() const { return m_nAttackCount; }

    std::string describe() const override;

private:
    // A new copy like this Pina at `at`, or null.
    GGUnitXPina* MakeCopy(const eng::Vec2& at, float height, bool alliance);
    void ShowPuff(const eng::Vec2& at);
    bool HasCopy() const;
    void UpdateCopies(float dt);
    void UpdateWait(float dt);

    float m_fWaitTimer = 0;
    float m_fWait = 0;
    int m_nAttackCount = 0;
    bool m_bFollowCannon = false;
    float m_fCannonHeight = 0;
    bool m_bIllusionShown = false;
    bool m_bCopy = false;
    // Counted references: a slot never points at a freed copy, whatever removes it.
    eng::RefPtr<GGUnitXPina> m_Copies[kCopySlots];
};
