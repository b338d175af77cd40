#pragma once

#include "actions/CallbackAction.h"
#include "app/GGEffAnimationData.h"
#include "app/ResourceEnums.h"
#include "base/Geometry.h"
#include "resources/Sprite.h"

#include <map>
#include <memory>

class GGUnit;

// A frame animation of the battle that is not a unit (explosions, sparks, auras, thrown weapons,
// missiles, item effects), played once (it then removes itself) or forever from the animation
// cache's effect prototypes. It also carries what the collision rules need to treat it as a weapon:
// an id, a flat and a percent damage, and the units it has already hit.
//
// Callers: create, SetInfo, set the flags and the aim point, position it, add it to the battle
// layer, PlayAnim. Its update runs only where the battle drives it.
class EffAnim : public eng::Sprite {
public:
    ENG_CREATE_FUNC(EffAnim)
    ~EffAnim() override;

    // A new empty effect record, id -1, flags cleared, aim point (0, 0), no victims.
    bool init() override;
    // Turns towards the aim point when asked, then asks the unit registry for a hit; a hit marks the
    // effect removed. Does nothing once removed.
    void update(float dt) override;
    // Releases the effect record, stops, drops the children and leaves the parent.
    virtual void destroy();
    // End of a one-shot play: stops, leaves the battle layer's allied weapons when it is one, and
    // leaves its parent.
    virtual void onFinishAnim(eng::Node* node);

    // Selects the effect and resets the hit data; a damage or percent above 0 makes it a damaging
    // weapon. The sprite can be reused for another effect this way.
    EffAnim* SetInfo(_kAnimEff effect, int id, float damage, float percent);

    void PlayAnim(bool loop) { PlayAnim(loop, nullptr); }
    // A one-shot play calls the target's handler with this sprite after the last frame, then
    // onFinishAnim.
    template <class T, class U> void PlayAnim(bool loop, T* target, void (U::*selector)(eng::Node*)) {
        PlayAnim(loop, target && selector ? eng::CallbackAction::create(target, selector) : nullptr);
    }
    // Stops every action and shows frame n (from 1) of the copied animation; out of range: nothing.
    void StopAnim(int n);
    // Fills the effect record from the cache's prototype; 1 when it was there, 0 when not.
    int CopyAnimInfo();

    bool IsVictim(long id) const { return m_Victims.count(id) != 0; }
    // The first unit recorded under an id stays.
    void AddVictim(long id, GGUnit* unit) { m_Victims.emplace(id, unit); }
    // The unit recorded under the id, or null.
    GGUnit* GetVictim(long id) const {
        const auto found = m_Victims.find(id);
        return found == m_Victims.end() ? nullptr : found->second;
    }
    void ClearVictim() { m_Victims.clear(); }

    // Spent: it hits nothing more.
    void SetRemove(bool removed) { m_bRemove = removed; }
    bool IsRemove() const { return m_bRemove; }
    void SetAllienceWeapon(bool on) { m_bAllienceWeapon = on; }
    bool IsAllienceWeapon() const { return m_bAllienceWeapon; }
    // A multi-hit weapon flies on after a hit and hits each unit once.
    void SetMultiHit(bool on) { m_bMultiHit = on; }
    bool IsMultiHit() const { return m_bMultiHit; }
    void SetFaceDirection(bool on) { m_bFaceDirection = on; }
    void SetTargetPos(const eng::Vec2& aim) { m_TargetPos = aim; }
    const eng::Vec2& GetTargetPos() const { return m_TargetPos; }

    int GetID() const { return m_nID; }
    bool IsDamage() const { return m_bDamage; }
    float GetDamage() const { return m_fDamage; }
    // Percent of the target's maximum hit points.
    float GetPercentDamage() const { return m_fPercentDamage; }
    // The effect record: the selected effect and this sprite's own copy of its animation.
    const GGEffAnimationData* GetEffAnimData() const { return m_pEffAnimData.get(); }

    std::string describe() const override { return "EffAnim"; }

protected:
    // Plays the effect: forever when the prototype or `loop` says so, otherwise once, followed by
    // `callback` (may be null) and onFinishAnim; a one-shot effect without frames goes straight to them.
    void PlayAnim(bool loop, eng::FiniteTimeAction* callback);
    // The rotation that makes the sprite face along the line from the aim point to its position.
    void FaceAimPoint();

    bool m_bRemove = false;
    bool m_bAllienceWeapon = false;
    bool m_bMultiHit = false;
    int m_nID = -1;
    bool m_bFaceDirection = false;
    eng::Vec2 m_TargetPos;
    std::map<long, GGUnit*> m_Victims;
    bool m_bDamage = false;
    float m_fPercentDamage = 0;
    float m_fDamage = 0;
    std::unique_ptr<GGEffAnimationData> m_pEffAnimData;
};
