#pragma once

#include "app/GGObjAnimationData.h"
#include "app/ResourceEnums.h"
#include "base/RefPtr.h"
#include "resources/Sprite.h"

#include <memory>
#include <vector>

class GGUnit;
struct ListSkillData;

// An animated sprite standing on the battle field for a while: Kang's barrier, You's bomb traps, the
// balloons and notes of the X-Men. It joins the battle layer's `objects` when it is given its kind; the
// battle loop updates it every frame of play and takes it away once it has marked itself removed.
// Typical course: state 53 (arriving), 52 (active), 54 (destroyed or exploding), removed.
class GGObject : public eng::Sprite {
public:
    // Node tags of the kinds of object.
    static constexpr int kTagBarrier = 217;
    static constexpr int kTagBombTrap = 218;
    static constexpr int kTagBalloon = 219;
    static constexpr int kTagNoteFirst = 220;
    static constexpr int kTagNoteLast = 222;

    ENG_CREATE_FUNC(GGObject)
    ~GGObject() override;

    bool init() override;
    // Skipped once removed: a defender's rectangle follows it, the life time runs down, the elapsed time
    // grows.
    void update(float dt) override;

    // The defence-map entry of the object's id leaves (when there is a battle layer).
    virtual void destroy();
    // White again, the actions stop, the animation of (kind, state) plays: forever when it or `loop` says
    // so, else once and then onFinishAnim. Entering 54: a balloon pops with its sound, a defender's
    // rectangle leaves.
    virtual void ChangeAnim(_kAnimState state, bool loop);
    virtual void SetRemove(bool removed) { m_bRemove = removed; }
    // End of a one-shot animation: in state 54 the object marks itself removed.
    virtual void onFinishAnim(eng::Node* node);

    // Kind (also the node tag, which the creator then overrides), id, owner, life time (used when above
    // 0), damage and speed; not removed, no skill record; joins the battle layer's objects.
    void SetInfo(_kAnimObj kind, int id, GGUnit* owner, float lifeTime, float damage, float speed);
    void SetUseLifeTime(bool on) { m_bUseLifeTime = on; }
    void SetDamage(float damage) { m_fDamage = damage; }
    void SetLifeTime(float seconds) { m_fLifeTime = seconds; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    void SetDefender(bool on) { m_bDefender = on; }
    void SetHitEnemies(bool on) { m_bHitEnemies = on; }
    void SetHitBirds(bool on) { m_bHitBirds = on; }
    void SetSkillData(const ListSkillData* skill) { m_pSkillData = skill; }
    // The animation of (kind, state) into the object's record; true.
    bool CopyObjAnimInfo(_kAnimState state);
    // Stops the actions and shows frame n (from 1); out of range: only stopped.
    void StopAnim(int n);

    bool IsRemove() const { return m_bRemove; }
    bool IsDefender() const { return m_bDefender; }
    bool IsHitEnemies() const { return m_bHitEnemies; }
    bool IsHitBirds() const { return m_bHitBirds; }
    int GetID() const { return m_nID; }
    float GetElapsedTime() const { return m_fElapsedTime; }
    float GetLifeTime() const { return m_fLifeTime; }
    float GetDamage() const { return m_fDamage; }
    float GetSpeed() const { return m_fSpeed; }
    GGUnit* GetOwner() const { return m_pOwner; }
    const ListSkillData* GetSkillData() const { return m_pSkillData; }
    _kAnimState GetAnimState() const { return m_pAnimData ? m_pAnimData->State : kAnimState_None; }

    // The battle loop's object step over the layer's list, last to first: a removed object leaves (its
    // owner's onFinishObjAnim takes it when it has one); any other is updated and, armed in state 52,
    // explodes on the first unit (or bird) touching it.
    static void UpdateFieldObjects(std::vector<eng::RefPtr<eng::Node>>& objects, float dt);

    std::string describe() const override { return "GGObject"; }

protected:
    bool m_bRemove = false;
    bool m_bUseLifeTime = false;
    bool m_bDefender = false;
    bool m_bHitEnemies = false;
    bool m_bHitBirds = false;
    int m_nID = -1;
    float m_fElapsedTime = 0;
    float m_fLifeTime = 0;
    float m_fDamage = 0;
    float m_fSpeed = 0;
    GGUnit* m_pOwner = nullptr;
    std::unique_ptr<GGObjAnimationData> m_pAnimData;
    const ListSkillData* m_pSkillData = nullptr;

private:
    // Step 2 of the object step for one live object.
    void HitTouchingUnit();
};
