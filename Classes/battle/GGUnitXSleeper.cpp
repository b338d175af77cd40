/*
 * Alternates between waiting and singing, and sends out bursts of notes while it sings. The first
 * song follows the appearance directly, without a wait; after that update counts down the wait,
 * starts the song and ends it when the attack time is used up. ChangeAnim keeps the phase and the
 * looping idle sound in step with the animation, whichever method changed it.
 */
#include "battle/GGUnitXSleeper.h"

#include "actions/ActionMove.h"
#include "base/Random.h"
#include "battle/GGObject.h"
#include "battle/XmanField.h"
#include "data/ListSkillData.h"

namespace {

constexpr float kHeightOffset = 70;
constexpr float kNoteReach = 30;

// A whole number from 0 to n - 1, so Roll(300) gives at most 299.
float Roll(long n) {
    return static_cast<float>(eng::Random::next() % n);
}

} // namespace

bool GGUnitXSleeper::init() {
    return GGUnitXBase::init();
}

void GGUnitXSleeper::destroy() {
    GGUnitXBase::destroy();
}

void GGUnitXSleeper::SetInfo(_kAnimChar kind, int id, float hp, float ap, float speed) {
    GGUnitXBase::SetInfo(kind, id, hp, ap, speed);
    SetHeightOffset(kHeightOffset);
    m_fWait = Skill().DamageDelay;
    m_fAttackTime = Skill().DamageDuration;
    m_fShotTimer = Skill().DamageInterval;
}

void GGUnitXSleeper::ChangeAnim(_kAnimState state, bool loop) {
    switch (state) {
    case kAnimState_XmanIdle:
        StartXmanLoopSound(55);
        m_nPhase = kPhaseWait;
        break;
    case kAnimState_XmanAttack:
        StopXmanLoopSound();
        m_nPhase = kPhaseAttack;
        break;
    case kAnimState_XmanDisappear:
    case kAnimState_XmanDie:
        EndCycle(state, 57);
        break;
    default:
        break;
    }
    GGUnitXBase::ChangeAnim(state, loop);
}

void GGUnitXSleeper::onFinishAnim(eng::Node* node) {
    switch (GetAnimState()) {
    case kAnimState_XmanAppear:
        // Straight into singing; the base would send it to idle.
        ChangeAnim(kAnimState_XmanAttack, false);
        return;
    case kAnimState_XmanAttack:
        ChangeAnim(kAnimState_XmanIdle, false);
        break;
    default:
        break;
    }
    GGUnitXBase::onFinishAnim(node);
}

void GGUnitXSleeper::update(float dt) {
    if (!isVisible()) {
        return;
    }
    if (m_nPhase == kPhaseWait) {
        if (WaitCountingDown(dt, &m_fWait)) {
            ChangeAnim(kAnimState_XmanAttack, true);
        }
    } else if (m_nPhase == kPhaseAttack) {
        m_fAttackTime -= dt;
        if (m_fAttackTime < 0) {
            m_fAttackTime = Skill().DamageDuration;
            // The shot timer is refilled along with the attack time; the subtraction below then
            // fires no burst on the closing frame unless that frame is longer than the interval.
            m_fShotTimer = Skill().DamageInterval;
            ChangeAnim(kAnimState_XmanIdle, false);
        }
        m_fShotTimer -= dt;
        if (m_fShotTimer < 0) {
            m_fShotTimer = Skill().DamageInterval;
            Attack();
        }
    }
    GGUnitXBase::update(dt);
}

void GGUnitXSleeper::Attack() {
    if (!IsPlaying()) {
        return;
    }
    PlayXmanSound(56);
    const eng::Vec2 start(getPositionX() + (m_bAlliance ? -kNoteReach : kNoteReach), getPositionY());
    for (int i = 0; i < kNotesPerShot; ++i) {
        // One roll picks both the object kind and the tag: 2 gives kAnimObj_Note_a + 2 and tag
        // 222. The note kinds must therefore stay consecutive in their enum.
        const int r = static_cast<int>(eng::Random::next() % 3);
        GGObject* note = XmanField::DropObject(this, static_cast<_kAnimObj>(kAnimObj_Note_a + r),
                                               kTagFirstNote + r, start);
        if (!note) {
            // A note that could not be made costs only itself; the rest of the burst still goes
            // out.
            continue;
        }
        eng::Vec2 target;
        if (m_bAlliance) {
            note->SetHitEnemies(true);
            // Ally notes end at x 200 to 499 and y 80 to 479, enemy notes at x 400 to 919 and y
            // 200 to 599.
            target.x = 200 + Roll(300);
            target.y = 80 + Roll(400);
        } else {
            target.x = 400 + Roll(520);
            target.y = 200 + Roll(400);
        }
        // The flight takes 4 to 15.9 s. No callback follows the move, so arriving does not take
        // the note off the field.
        note->runAction(eng::MoveTo::create((40 + Roll(120)) * 0.1f, target));
    }
}

void GGUnitXSleeper::onFinishNoteAction(eng::Node* node) {
    XmanField::RemoveObject(dynamic_cast<GGObject*>(node));
}

std::string GGUnitXSleeper::describe() const {
    return "GGUnitXSleeper";
}
