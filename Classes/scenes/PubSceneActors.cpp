// The lobby's tavern actors: each idles in a loop, and a tap while it idles plays its little scene.
#include "scenes/PubScene.h"

#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "resources/Sprite.h"

#include <initializer_list>

namespace {

// Where an actor stands in one state.
struct StatePlace {
    _kAnimState state;
    eng::Vec2 position;
};

// One row per actor, and the row number is also the actor's index in m_actorStates. The two tags
// serve different lookups: spriteTag finds the child sprite to animate, areaTag is the tag of the
// tapped control that menuClickHero receives.
struct PubActor {
    _kAnimChar character;
    int spriteTag;
    int areaTag;
    // The scene a tap plays from the plain idle; the holiday idle always plays the holiday scene.
    _kAnimState event;
    // Whether a tap plays kTapSound. It is off for the two rows that have a sound of their own.
    bool clicks;
    // The lobby sound of its scenes (46 and 51), -1 for none.
    int sound;
    // Unused entries stay at state 0, which no actor plays; a state without a place keeps the position.
    StatePlace places[6];
};

constexpr int kNoSound = -1;
constexpr int kTapSound = 15;
constexpr int kActorZOrder = 5;

// The row order is relied on elsewhere: kLee and kGoat are row numbers, and the presence flags in
// AddActors are listed in the same order. Moving or inserting a row means changing those too.
const PubActor kActors[] = {
    {kAnimChar_Kim,
     18,
     4,
     kAnimState_PubEvent_b,
     true,
     kNoSound,
     {{kAnimState_PubIdle, {473, 199}},
      {kAnimState_PubIdle_hh, {473, 199}},
      {kAnimState_PubEvent_a, {560, 213}},
      {kAnimState_PubEvent_b, {606, 196}},
      {kAnimState_PubInteraction, {635, 179}},
      {kAnimState_PubEvent_hh, {606, 196}}}},
    {kAnimChar_Kang,
     25,
     0,
     kAnimState_PubEvent_a,
     true,
     kNoSound,
     {{kAnimState_PubIdle, {239, 323}},
      {kAnimState_PubIdle_hh, {239, 323}},
      {kAnimState_PubEvent_a, {249, 340}},
      {kAnimState_PubEvent_b, {256, 337}},
      {kAnimState_PubInteraction, {274, 318}},
      {kAnimState_PubEvent_hh, {249, 340}}}},
    {kAnimChar_You,
     31,
     2,
     kAnimState_PubEvent_b,
     true,
     kNoSound,
     {{kAnimState_PubIdle, {140, 300}},
      {kAnimState_PubIdle_hh, {140, 300}},
      {kAnimState_PubEvent_a, {285, 366}},
      {kAnimState_PubEvent_b, {132, 298}},
      {kAnimState_PubEvent_hh, {132, 298}}}},
    {kAnimChar_Lee,
     37,
     1,
     kAnimState_PubEvent_a,
     false,
     8,
     {{kAnimState_PubIdle, {812, 349}},
      {kAnimState_PubIdle_hh, {812, 349}},
      {kAnimState_PubEvent_a, {775, 284}},
      {kAnimState_PubInteraction, {812, 343}},
      {kAnimState_PubEvent_hh, {775, 284}}}},
    {kAnimChar_Goat,
     43,
     3,
     kAnimState_PubEvent_a,
     false,
     9,
     {{kAnimState_PubIdle, {806, 186}},
      {kAnimState_PubIdle_hh, {806, 186}},
      {kAnimState_PubEvent_a, {803, 185}},
      {kAnimState_PubInteraction, {809, 192}},
      {kAnimState_PubEvent_hh, {803, 185}}}},
};
static_assert(sizeof kActors / sizeof kActors[0] == PubScene::kActorCount, "one state per actor");

constexpr int kLee = 3;
constexpr int kGoat = 4;

// Returns the first row the predicate accepts, or -1, which callers must check before indexing
// kActors or m_actorStates.
template <class Match> int ActorIndex(Match match) {
    for (int i = 0; i < PubScene::kActorCount; ++i) {
        if (match(kActors[i])) {
            return i;
        }
    }
    return -1;
}

// The idle states are the ones that loop, and the only ones in which menuClickHero accepts a tap.
bool IsIdle(int state) {
    return state == kAnimState_PubIdle || state == kAnimState_PubIdle_hh;
}

// PubEvent_b is left out: the rows with a sound use PubEvent_a or the holiday scene for their
// taps, so each of their tapped scenes is heard.
bool PlaysItsSound(int state) {
    return state == kAnimState_PubEvent_a || state == kAnimState_PubEvent_hh;
}

} // namespace

// Builds the sprites first, then loads the animations, then sets the idles: ChangeAnim needs both
// the sprite and the loaded data.
void PubScene::AddActors() {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    const bool holiday = GGGameData::sharedGameData()->m_HolidayEvent;
    // A skill hero stands in the tavern only while a skill is chosen for him.
    const bool present[kActorCount] = {true, account.KangSkill > 0, account.YouSkill > 0,
                                       account.LeeSkill > 0, true};
    for (int i = 0; i < kActorCount; ++i) {
        if (present[i]) {
            addChild(eng::Sprite::create(), kActorZOrder, kActors[i].spriteTag);
        }
        m_actorStates[i] = 0;
    }
    GGAnimationManager* animations = GGAnimationManager::sharedAnimationManager();
    // The loaded set and the idle chosen below must follow the same flag, since ChangeAnim looks
    // the animation up by state.
    if (holiday) {
        animations->LoadPubAnimationsForEvent();
    } else {
        animations->LoadPubAnimations();
    }
    const _kAnimState idle = holiday ? kAnimState_PubIdle_hh : kAnimState_PubIdle;
    // An absent hero gets a call too: his idle state is recorded, but with no sprite nothing is
    // shown. This is why a tap has to check for the sprite as well as the state.
    for (_kAnimChar actor : {kAnimChar_Kang, kAnimChar_Lee, kAnimChar_You, kAnimChar_Kim, kAnimChar_Goat}) {
        ChangeAnim(actor, idle);
    }
}

// Stopping a scene also drops the onFinishAnim queued behind it. The recorded states stay as they
// were, so an actor stopped mid-scene still counts as busy.
void PubScene::StopActors() {
    for (const PubActor& actor : kActors) {
        if (eng::Node* sprite = getChildByTag(actor.spriteTag)) {
            sprite->stopAllActions();
        }
    }
}

void PubScene::ChangeAnim(_kAnimChar character, _kAnimState state) {
    const int index = ActorIndex([character](const PubActor& actor) { return actor.character == character; });
    if (index < 0) {
        return;
    }
    const PubActor& actor = kActors[index];
    // Recorded before the sprite lookup, so the state changes even for an actor without a sprite.
    m_actorStates[index] = state;
    auto* sprite = dynamic_cast<eng::Sprite*>(getChildByTag(actor.spriteTag));
    if (!sprite) {
        return;
    }
    // Removes the old loop or scene along with its pending onFinishAnim, which would otherwise
    // send the actor back to idle in the middle of the new state.
    sprite->stopAllActions();
    const GGAnimationData* data =
        GGAnimationManager::sharedAnimationManager()->GetPubAnimationData(character, state);
    if (data && data->Animation && !data->Frames.empty()) {
        sprite->setDisplayFrame(data->Frames.front().get());
        eng::Animate* animate = eng::Animate::create(data->Animation.get());
        // An idle repeats until the next ChangeAnim; any other state plays once and then hands the
        // sprite to onFinishAnim, which restores the idle.
        if (IsIdle(state)) {
            sprite->runAction(eng::RepeatForever::create(animate));
        } else {
            sprite->runAction(
                eng::Sequence::create(animate, eng::CallbackAction::create(this, &PubScene::onFinishAnim)));
        }
    }
    // Each state's frames have their own spot: Kim idles at (473, 199), moves to (606, 196) for
    // PubEvent_b and is put back when the idle returns.
    for (const StatePlace& place : actor.places) {
        if (place.state == state) {
            sprite->setPosition(place.position);
        }
    }
    if (actor.sound != kNoSound && PlaysItsSound(state)) {
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Pub, actor.sound, false);
    }
}

// Runs at the end of a scene and finds the actor again through the sprite's tag.
void PubScene::onFinishAnim(eng::Node* sprite) {
    const int tag = sprite ? sprite->getTag() : eng::Node::kInvalidTag;
    const int index = ActorIndex([tag](const PubActor& actor) { return actor.spriteTag == tag; });
    if (index < 0) {
        return;
    }
    // Worked out before ChangeAnim overwrites the state. PubEvent_hh leads back to PubIdle_hh,
    // while PubEvent_a or PubEvent_b leads to PubIdle, so the actor keeps to the set it started
    // with.
    const _kAnimState idle =
        m_actorStates[index] == kAnimState_PubEvent_hh ? kAnimState_PubIdle_hh : kAnimState_PubIdle;
    ChangeAnim(kActors[index].character, idle);
    // Undoes the hiding done in menuClickHero when Lee's scene began.
    if (index == kLee) {
        if (eng::Node* goat = getChildByTag(kActors[kGoat].spriteTag)) {
            goat->setVisible(true);
        }
    }
}

void PubScene::menuClickHero(eng::Ref* sender) {
    auto* area = dynamic_cast<eng::Node*>(sender);
    if (!area || IsTutorialRunning()) {
        return;
    }
    const int tag = area->getTag();
    const int index = ActorIndex([tag](const PubActor& actor) { return actor.areaTag == tag; });
    // An actor without a sprite (a skill hero without a skill) has no scene to play: left idle, Lee
    // would hide the goat for good.
    if (index < 0 || !getChildByTag(kActors[index].spriteTag) || !IsIdle(m_actorStates[index])) {
        return;
    }
    const PubActor& actor = kActors[index];
    if (actor.clicks) {
        GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kTapSound, false);
    }
    // The goat is out of sight for as long as Lee's scene runs; onFinishAnim shows it again.
    if (index == kLee) {
        if (eng::Node* goat = getChildByTag(kActors[kGoat].spriteTag)) {
            goat->setVisible(false);
        }
    }
    // From PubIdle, Kang plays PubEvent_a and Kim PubEvent_b, as their rows say; from PubIdle_hh
    // both play PubEvent_hh.
    ChangeAnim(actor.character,
               m_actorStates[index] == kAnimState_PubIdle_hh ? kAnimState_PubEvent_hh : actor.event);
}
