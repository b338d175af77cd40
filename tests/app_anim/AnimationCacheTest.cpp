/*
 * Exercises the animation cache against small fixture sheets: loading prototypes, copying them,
 * and unloading or clearing them again. A load registers a sheet's frames in the sprite frame
 * cache and stores a record that shares them; a copy gets its own animation and animate over the
 * same frames. The tests follow that ownership through reference counts and through which frames
 * can still be found by name. The fixture empties the cache around each test, so within one test a
 * key can be loaded successfully once until it is unloaded or cleared.
 */
#include "AnimTestSupport.h"

#include "base/AutoreleasePool.h"
#include "data/GGGameData.h"

#include <functional>

namespace {

using anim_tests::AnimTest;

using AnimationCacheTest = AnimTest;

TEST_F(AnimationCacheTest, LoadsAPrototypeOnceAndKeepsTheFirstDuration) {
    EXPECT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Attack_a, 5, 0.25f, false), 1);
    // A repeated load returns 0 and changes nothing, so its 0.75 seconds and its loop request are
    // both dropped. The same 0 is returned for a refused load; the record has to be looked up to
    // tell them apart.
    EXPECT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Attack_a, 5, 0.75f, true), 0);

    const GGAnimationData* record = cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Attack_a);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name, "Ch_enemy_A_attack_a");
    // The key is kind times 10000 plus state times 100: kind 1 and state 2 give 10200.
    EXPECT_EQ(record->SearchKey, 1 * 10000 + 2 * 100);
    EXPECT_FLOAT_EQ(record->Duration, 0.25f);
    EXPECT_FALSE(record->Loop);
    ASSERT_EQ(record->Frames.size(), 5u);
    // Pointers are compared: the record shares the sprite frame cache's objects. List positions
    // start at 0 and frame names at 01, so position 4 is frame 05.
    EXPECT_EQ(record->Frames[0].get(), frame("Ch_enemy_A_attack_a_01.png"));
    EXPECT_EQ(record->Frames[4].get(), frame("Ch_enemy_A_attack_a_05.png"));
    // The delay is the duration divided by the frame count: 0.25 / 5 = 0.05.
    EXPECT_FLOAT_EQ(record->Animation->getDelayPerUnit(), 0.05f);
    EXPECT_TRUE(record->Animation->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(record->Animate->getDuration(), 0.25f);
}

// Each loader's own loop rule, over a looping and a one-shot case.
struct LoopCase {
    const char* what;
    std::function<int()> load;
    // Each loader has its own lookup; GGAnimationRecord is the type all their results convert to,
    // which lets one table hold every case.
    std::function<const GGAnimationRecord*()> find;
    bool loops;
};

TEST_F(AnimationCacheTest, LoopFlagFollowsEachLoadersRule) {
    // LoadAnim takes a loop argument but can also decide by state: run loops although false is
    // passed, while die loops because true is passed. The other loaders have no such argument and
    // go by the state or the effect. An idle state is no guarantee of looping, as the lobby idle
    // plays once.
    const LoopCase cases[] = {
        {"enemy run", [] { return cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false); },
         [] { return cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run); }, true},
        {"enemy attack",
         [] { return cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Attack_a, 5, 0.25f, false); },
         [] { return cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Attack_a); }, false},
        {"loop asked for", [] { return cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Die, 16, 0.8f, true); },
         [] { return cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Die); }, true},
        {"X-Man idle",
         [] { return cache().LoadXmanAnim(kAnimChar_Xman_PumpkinHead, kAnimState_XmanIdle, 10, 1.2f); },
         [] { return cache().GetXmanAnimationData(kAnimChar_Xman_PumpkinHead, kAnimState_XmanIdle); }, true},
        {"X-Man attack",
         [] { return cache().LoadXmanAnim(kAnimChar_Xman_PumpkinHead, kAnimState_XmanAttack_a, 11, 1.1f); },
         [] { return cache().GetXmanAnimationData(kAnimChar_Xman_PumpkinHead, kAnimState_XmanAttack_a); },
         false},
        {"object idle", [] { return cache().LoadObjAnim(kAnimObj_Barrier, kAnimState_ObjIdle, 2, 1.0f); },
         [] { return cache().GetObjAnimationData(kAnimObj_Barrier, kAnimState_ObjIdle); }, true},
        {"object move", [] { return cache().LoadObjAnim(kAnimObj_Barrier, kAnimState_ObjMove, 11, 0.88f); },
         [] { return cache().GetObjAnimationData(kAnimObj_Barrier, kAnimState_ObjMove); }, false},
        {"spinning weapon", [] { return cache().LoadEffAnim(kAnimEff_Ch_enemy_A_weapon_spin, 6, 0.24f); },
         [] { return cache().GetEffAnimationData(kAnimEff_Ch_enemy_A_weapon_spin); }, true},
        {"goat charge", [] { return cache().LoadEffAnim(kAnimEff_Fx_attack_goat, 10, 0.4f); },
         [] { return cache().GetEffAnimationData(kAnimEff_Fx_attack_goat); }, true},
        {"explosion", [] { return cache().LoadEffAnim(kAnimEff_Fx_explosion_cannon_01, 12, 0.5f); },
         [] { return cache().GetEffAnimationData(kAnimEff_Fx_explosion_cannon_01); }, false},
        {"lobby idle", [] { return cache().LoadPubAnim(kAnimChar_Kang, kAnimState_PubIdle, 1.0f); },
         [] { return cache().GetPubAnimationData(kAnimChar_Kang, kAnimState_PubIdle); }, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a key of its own, because the cache is not emptied between cases and a
        // repeated key would return 0.
        ASSERT_EQ(c.load(), 1);
        ASSERT_NE(c.find(), nullptr);
        EXPECT_EQ(c.find()->Loop, c.loops);
    }
}

TEST_F(AnimationCacheTest, LobbyPrototypeCountsTheSheetsFrames) {
    // The lobby loader is given no frame count; it takes the frames it finds in the sheet. Eight
    // frames over 2.0 seconds give the delay of 0.25 checked below.
    ASSERT_EQ(cache().LoadPubAnim(kAnimChar_Kang, kAnimState_PubEvent_a, 2.0f), 1);
    const GGAnimationData* record = cache().GetPubAnimationData(kAnimChar_Kang, kAnimState_PubEvent_a);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Frames.size(), 8u);
    EXPECT_FLOAT_EQ(record->Animation->getDelayPerUnit(), 0.25f);
    // Lobby prototypes live in a list of their own, so the battle lookup does not find this one.
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Kang, kAnimState_PubEvent_a), nullptr);
}

TEST_F(AnimationCacheTest, MoreFramesThanTheSheetHoldsCachesNothingAndNamesTheFirstMissingFrame) {
    // The sheet has five frames. Loading stops at the sixth, throws away the five already found,
    // and never gets as far as logging the seventh.
    EXPECT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Attack_a, 7, 0.35f, false), 0);
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Attack_a), nullptr);
    EXPECT_EQ(gameLog(),
              std::vector<std::string>{"___Animation Frame Loading Fail : Ch_enemy_A_attack_a_06.png"});
}

// A missing sheet (or no frames at all) is never cached: no record, 0, one log line, and no copy can
// be made from it.
struct MissingCase {
    const char* what;
    std::function<int()> load;
    std::function<const GGAnimationRecord*()> find;
    // A part of the expected log line. It is a frame, a sheet or just the animation's name,
    // depending on how far the load got: with a frame count of 0 no frame was ever looked up, so
    // there is no numbered file to name.
    const char* logged;
};

TEST_F(AnimationCacheTest, AnimationWithoutFramesIsRefusedWithOneLogLine) {
    const MissingCase cases[] = {
        {"character sheet missing",
         [] { return cache().LoadAnim(kAnimChar_Enemy_B, kAnimState_Run, 12, 0.7f, false); },
         [] { return cache().GetAnimationData(kAnimChar_Enemy_B, kAnimState_Run); }, "Ch_enemy_B_run_01.png"},
        {"frame count 0", [] { return cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 0, 0.45f, false); },
         [] { return cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run); }, "Ch_enemy_A_run"},
        {"lobby sheet missing", [] { return cache().LoadPubAnim(kAnimChar_You, kAnimState_PubIdle, 1.75f); },
         [] { return cache().GetPubAnimationData(kAnimChar_You, kAnimState_PubIdle); }, "Ch_you_pubidle"},
        {"X-Man sheet missing",
         [] { return cache().LoadXmanAnim(kAnimChar_Xman_Ghost, kAnimState_XmanIdle, 14, 1.4f); },
         [] { return cache().GetXmanAnimationData(kAnimChar_Xman_Ghost, kAnimState_XmanIdle); },
         "Ch_ghost_idle_01.png"},
        {"object sheet missing",
         [] { return cache().LoadObjAnim(kAnimObj_Trap, kAnimState_ObjIdle, 2, 0.1f); },
         [] { return cache().GetObjAnimationData(kAnimObj_Trap, kAnimState_ObjIdle); },
         "Obj_trap_idle_01.png"},
        {"effect sheet missing", [] { return cache().LoadEffAnim(kAnimEff_Fx_attack_06, 6, 0.3f); },
         [] { return cache().GetEffAnimationData(kAnimEff_Fx_attack_06); }, "Eff/Fx_attack_06.plist"},
        {"effect frame count 0", [] { return cache().LoadEffAnim(kAnimEff_Fx_damage_01, 0, 0.5f); },
         [] { return cache().GetEffAnimationData(kAnimEff_Fx_damage_01); }, "Fx_damage_01"},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing here makes the count below belong to this case alone.
        eng::Log::clear();
        EXPECT_EQ(c.load(), 0);
        EXPECT_EQ(c.find(), nullptr);
        // This has to be an ASSERT, since the next line reads the first log entry and there would
        // be none to read.
        ASSERT_EQ(logCount(), 1u);
        EXPECT_NE(gameLog()[0].find(c.logged), std::string::npos) << gameLog()[0];
    }
}

TEST_F(AnimationCacheTest, MissingFrameOfAnExistingEffectSheetIsNotLogged) {
    // The sheet loads with six frames elsewhere in these tests, so the seventh is the missing one.
    // The effect loader refuses it silently, while LoadAnim logs a missing frame and a missing
    // effect sheet is logged as well.
    EXPECT_EQ(cache().LoadEffAnim(kAnimEff_Fx_damage_01, 7, 0.5f), 0);
    EXPECT_EQ(cache().GetEffAnimationData(kAnimEff_Fx_damage_01), nullptr);
    EXPECT_EQ(logCount(), 0u);
}

TEST_F(AnimationCacheTest, UnknownKindsAndStatesAreRefused) {
    // The values probe the edges of each range: state 63 and object 7 are one past the last names,
    // 62 and 6, and effect -1 lies below the first. The X-Man loader is given a character that is
    // not an X-Man. Each refusal logs one line, which makes six in all.
    EXPECT_EQ(cache().LoadAnim(kAnimChar_EnemyMax, kAnimState_Run, 4, 0.4f, false), 0);
    EXPECT_EQ(cache().LoadAnim(static_cast<_kAnimChar>(500), kAnimState_Run, 4, 0.4f, false), 0);
    EXPECT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, static_cast<_kAnimState>(63), 4, 0.4f, false), 0);
    EXPECT_EQ(cache().LoadXmanAnim(kAnimChar_Lee_Type5, kAnimState_XmanIdle, 4, 0.4f), 0);
    EXPECT_EQ(cache().LoadObjAnim(static_cast<_kAnimObj>(7), kAnimState_ObjIdle, 2, 1.0f), 0);
    EXPECT_EQ(cache().LoadEffAnim(static_cast<_kAnimEff>(-1), 2, 1.0f), 0);
    EXPECT_EQ(logCount(), 6u);
}

// Reference counts of a frame: the frame cache, a prototype's frame list and animation, and the same
// two again for each copy.
TEST_F(AnimationCacheTest, PrototypesAndCopiesHoldAndReleaseTheirEngineObjects) {
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false), 1);
    const eng::RefPtr<eng::SpriteFrame> first = frame("Ch_enemy_A_run_01.png");
    ASSERT_TRUE(first);
    // The baseline for the counts that follow: one copy must raise it by two and give both back.
    const unsigned cached = first->referenceCount();
    EXPECT_EQ(cached, 4u); // cache, prototype list, prototype animation, this test

    const GGAnimationData* prototype = cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run);
    {
        GGAnimationData copy;
        ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Run, &copy), 1);
        // The copy's frame list and its animation each hold the frame, so the count goes from 4 to
        // 6.
        EXPECT_EQ(first->referenceCount(), cached + 2);
        // The animate and the animation are separate objects for each copy, though their frames
        // are shared with the prototype.
        EXPECT_NE(copy.Animate.get(), prototype->Animate.get());
        EXPECT_NE(copy.Animation.get(), prototype->Animation.get());
        EXPECT_EQ(copy.Character, kAnimChar_Enemy_A);
        EXPECT_EQ(copy.State, kAnimState_Run);
        EXPECT_TRUE(copy.Loop);
        EXPECT_FLOAT_EQ(copy.Duration, 0.45f);
        EXPECT_FLOAT_EQ(copy.Animation->getDelayPerUnit(), 0.05f);
        // A copied character animation stays on its last frame, whereas its prototype is set to
        // restore the original one.
        EXPECT_FALSE(copy.Animation->getRestoreOriginalFrame());

        // Copying again into the same record lets go of the first copy's objects.
        const eng::RefPtr<eng::Animation> firstAnimation = copy.Animation;
        const eng::RefPtr<eng::Animate> firstAnimate = copy.Animate;
        ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Run, &copy), 1);
        EXPECT_NE(copy.Animation.get(), firstAnimation.get());
        EXPECT_EQ(firstAnimate->referenceCount(), 1u);
        EXPECT_EQ(firstAnimation->referenceCount(), 2u); // this test and the animate above
    }
    // The copy was destroyed at the end of the block, and its two references went with it.
    EXPECT_EQ(first->referenceCount(), cached);
}

TEST_F(AnimationCacheTest, DestroyedCopiesAndUnloadedPrototypesLeaveNoHolders) {
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false), 1);
    const eng::RefPtr<eng::SpriteFrame> first = frame("Ch_enemy_A_run_01.png");
    // The test takes its own reference, because the unload below destroys the record that holds
    // this animate.
    eng::RefPtr<eng::Animate> prototypeAnimate =
        cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run)->Animate;
    {
        GGAnimationData copy;
        ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Run, &copy), 1);
    }
    cache().UnloadAnimation(kAnimChar_Enemy_A, kAnimState_Run);
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run), nullptr);
    // Unloading removes the sheet's frames from the frame cache along with the record, even though
    // this test still holds one of them.
    EXPECT_EQ(frame("Ch_enemy_A_run_01.png"), nullptr);
    EXPECT_EQ(prototypeAnimate->referenceCount(), 1u);
    // The animate holds the animation, which holds the frames. It has to go before the count below
    // can drop to this test's single reference.
    prototypeAnimate.reset();
    EXPECT_EQ(first->referenceCount(), 1u);
}

TEST_F(AnimationCacheTest, CopyWithoutPrototypeEmptiesTheRecordAndKeepsItsOtherFields) {
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false), 1);
    GGAnimationData copy;
    ASSERT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Run, &copy), 1);

    // No climb prototype was loaded, so the copy fails. The playable parts are emptied, but the
    // descriptive fields still tell of the earlier run copy; a caller must go by the return value
    // and not by State.
    EXPECT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Climb, &copy), 0);
    EXPECT_EQ(copy.Character, kAnimChar_Enemy_A);
    EXPECT_EQ(copy.State, kAnimState_Run);
    EXPECT_FLOAT_EQ(copy.Duration, 0.45f);
    EXPECT_TRUE(copy.Frames.empty());
    EXPECT_FALSE(copy.Animation);
    EXPECT_FALSE(copy.Animate);
    // The run prototype is still cached, so this 0 comes from the null destination alone.
    EXPECT_EQ(cache().CopyCharAnimInfo(kAnimChar_Enemy_A, kAnimState_Run, nullptr), 0);
}

TEST_F(AnimationCacheTest, EachCopyKindComesFromItsOwnList) {
    ASSERT_EQ(cache().LoadXmanAnim(kAnimChar_Xman_PumpkinHead, kAnimState_XmanDie, 16, 0.8f), 1);
    ASSERT_EQ(cache().LoadObjAnim(kAnimObj_Barrier, kAnimState_ObjMove, 11, 0.88f), 1);
    ASSERT_EQ(cache().LoadEffAnim(kAnimEff_Fx_explosion_cannon_01, 12, 0.5f), 1);

    GGAnimationData xman;
    // The same kind and state are found through the X-Man copy on the next line, which shows that
    // the character copy does not search the X-Man list.
    EXPECT_EQ(cache().CopyCharAnimInfo(kAnimChar_Xman_PumpkinHead, kAnimState_XmanDie, &xman), 0);
    ASSERT_EQ(cache().CopyXmanAnimInfo(kAnimChar_Xman_PumpkinHead, kAnimState_XmanDie, &xman), 1);
    EXPECT_EQ(xman.Frames.size(), 16u);
    EXPECT_FALSE(xman.Animation->getRestoreOriginalFrame());

    GGObjAnimationData object;
    ASSERT_EQ(cache().CopyObjAnimInfo(kAnimObj_Barrier, kAnimState_ObjMove, &object), 1);
    EXPECT_EQ(object.Object, kAnimObj_Barrier);
    EXPECT_EQ(object.State, kAnimState_ObjMove);
    // The object copy keeps its prototype's timing: 0.88 seconds over 11 frames is 0.08 a frame.
    EXPECT_FLOAT_EQ(object.Animation->getDelayPerUnit(), 0.08f);

    // Effects are the other way round: the prototype keeps its last frame, the copy restores the first.
    GGEffAnimationData effect;
    ASSERT_EQ(cache().CopyEffAnimInfo(kAnimEff_Fx_explosion_cannon_01, &effect), 1);
    EXPECT_EQ(effect.Effect, kAnimEff_Fx_explosion_cannon_01);
    EXPECT_EQ(effect.Name, "Fx_explosion_cannon_01");
    EXPECT_TRUE(effect.Animation->getRestoreOriginalFrame());
    EXPECT_FALSE(
        cache().GetEffAnimationData(kAnimEff_Fx_explosion_cannon_01)->Animation->getRestoreOriginalFrame());
    EXPECT_EQ(cache().GetEffAnimationData(kAnimEff_Fx_explosion_cannon_01)->SearchKey, 100000);
}

TEST_F(AnimationCacheTest, PurgeKeepsFramesInUseAndReloadRegistersPurgedFramesAgain) {
    // A failed load leaves the sheet registered, its frames used by nothing.
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Climb, 6, 0.2f, false), 0);
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false), 1);
    ASSERT_NE(frame("Ch_enemy_A_climb_01.png"), nullptr);

    // The purge drops frames that nothing but the frame cache holds. The climb frames go, while
    // the run prototype keeps its own.
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_EQ(frame("Ch_enemy_A_climb_01.png"), nullptr);
    EXPECT_NE(frame("Ch_enemy_A_run_01.png"), nullptr);

    // The loader must register the sheet again here and not assume that it is still present from
    // the failed load.
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Climb, 5, 0.2f, false), 1);
    EXPECT_NE(frame("Ch_enemy_A_climb_05.png"), nullptr);

    // After a clear and a purge nothing of the sheets is left; loading brings it all back.
    ClearCache();
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_EQ(frame("Ch_enemy_A_run_01.png"), nullptr);
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Enemy_A, kAnimState_Run, 9, 0.45f, false), 1);
    // Position 8 is the ninth and last frame. Equal pointers show that the new record uses the
    // newly registered frames.
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run)->Frames[8].get(),
              frame("Ch_enemy_A_run_09.png"));
}

TEST_F(AnimationCacheTest, OneOffAnimateIsNotCachedAndItsFramesCanBePurgedAndReloaded) {
    // The caller passes a name and a duration; the frame count comes from the sheet. Five frames
    // over 0.5 seconds give 0.1 a frame.
    eng::RefPtr<eng::Animate> animate = cache().GetEffAnimateName("Fx_unlock_04", 0.5f);
    ASSERT_TRUE(animate);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 5u);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);

    animate.reset();
    // The autorelease pool can still hold the animate after the test lets go of it. Without
    // draining the pool first, the frames would count as used and survive the purge.
    eng::AutoreleasePool::instance().drain();
    eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_EQ(frame("Fx_unlock_04_01.png"), nullptr);

    animate = cache().GetEffAnimateName("Fx_unlock_04", 0.5f);
    ASSERT_TRUE(animate);
    EXPECT_EQ(animate->getAnimation()->getFrames()[0].get(), frame("Fx_unlock_04_01.png"));

    eng::Log::clear();
    // A name without a sheet gives null and a single log line.
    EXPECT_EQ(cache().GetEffAnimateName("Fx_no_such_effect", 0.5f), nullptr);
    EXPECT_EQ(logCount(), 1u);
}

TEST_F(AnimationCacheTest, UnloadAndClearRemoveRecordsWithTheirSheets) {
    ASSERT_EQ(cache().LoadEffAnim(kAnimEff_Fx_damage_01, 6, 0.5f), 1);
    ASSERT_EQ(cache().LoadEffAnim(kAnimEff_Fx_attack_goat, 10, 0.4f), 1);
    cache().UnLoadEffAnimation(kAnimEff_Fx_damage_01);
    EXPECT_EQ(cache().GetEffAnimationData(kAnimEff_Fx_damage_01), nullptr);
    EXPECT_EQ(frame("Fx_damage_01_01.png"), nullptr);
    // Unloading one effect leaves the other effect's record in place.
    EXPECT_NE(cache().GetEffAnimationData(kAnimEff_Fx_attack_goat), nullptr);

    ASSERT_EQ(cache().LoadPubAnim(kAnimChar_Kang, kAnimState_PubIdle, 1.0f), 1);
    ASSERT_EQ(cache().LoadObjAnim(kAnimObj_Barrier, kAnimState_ObjIdle, 2, 1.0f), 1);
    ASSERT_EQ(cache().LoadXmanAnim(kAnimChar_Xman_Minimi, kAnimState_XmanMove, 10, 0.5f), 1);
    ASSERT_EQ(cache().LoadAnim(kAnimChar_Kim_Lv1, kAnimState_Idle, 4, 0.2f, false), 1);

    // One clear call with a frame from the sheet it must remove and a check that its record is
    // gone.
    struct ClearCase {
        const char* frameName;
        std::function<void()> clear;
        std::function<bool()> gone;
    };
    const ClearCase clears[] = {
        {"Fx_attack_goat_01.png", [] { cache().ClearEffAnimation(); },
         [] { return !cache().GetEffAnimationData(kAnimEff_Fx_attack_goat); }},
        {"Ch_kang_pubidle_01.png", [] { cache().ClearPubAnimations(); },
         [] { return !cache().GetPubAnimationData(kAnimChar_Kang, kAnimState_PubIdle); }},
        {"Obj_barrier_idle_01.png", [] { cache().ClearObjAnimations(); },
         [] { return !cache().GetObjAnimationData(kAnimObj_Barrier, kAnimState_ObjIdle); }},
        {"Ch_minimi_move_01.png", [] { cache().ClearXmanAnimation(); },
         [] { return !cache().GetXmanAnimationData(kAnimChar_Xman_Minimi, kAnimState_XmanMove); }},
        {"Ch_kimLv1_idle_01.png", [] { cache().ClearAnimations(); },
         [] { return !cache().GetAnimationData(kAnimChar_Kim_Lv1, kAnimState_Idle); }},
    };
    for (const ClearCase& c : clears) {
        SCOPED_TRACE(c.frameName);
        // The frame must be present just before its own clear. This also shows that the clears run
        // earlier in the loop did not touch the other lists.
        ASSERT_NE(frame(c.frameName), nullptr);
        c.clear();
        EXPECT_TRUE(c.gone());
        // Clearing takes the sheet's frames out of the frame cache by itself; no purge is needed.
        EXPECT_EQ(frame(c.frameName), nullptr);
    }
}

// Saves the account's X-Man slots before each test and puts them back afterwards. The slots belong
// to the shared game data, which outlives the test, so a changed line-up would otherwise leak into
// later tests.
class XmanLineUpTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        std::copy(std::begin(slots()), std::end(slots()), saved_);
    }
    void TearDown() override {
        std::copy(std::begin(saved_), std::end(saved_), std::begin(slots()));
        AnimTest::TearDown();
    }
    using Slots = int[3];
    // Returns a reference to the array itself, so writes reach the game data and std::begin and
    // std::end know its length.
    static Slots& slots() { return GGGameData::sharedGameData()->m_AccountInfo.XmanSlotIndex; }

private:
    // Must be as long as the slot array, because SetUp copies all of that array into it.
    int saved_[3] = {};
};

TEST_F(XmanLineUpTest, UnloadKeepsAKindInTheLineUpAndRemovesEveryStateOfAnother) {
    cache().LoadXmanAnimation(kAnimChar_Xman_PumpkinHead);
    cache().LoadXmanAnimation(kAnimChar_Xman_Minimi);
    slots()[0] = 0;
    // A slot stores a base index and not a character kind, hence the conversion. The middle slot
    // is used, so the unload has to look beyond the first one. The slots must be filled before the
    // unload calls, which read them.
    slots()[1] = GGGameData::GetAllienceXmanBaseIndexBySlot(0); // PumpkinHead
    slots()[2] = 0;

    // Both kinds get the same call; the line-up alone decides that the first is kept and the
    // second removed.
    cache().UnLoadXmanAnimation(kAnimChar_Xman_PumpkinHead);
    cache().UnLoadXmanAnimation(kAnimChar_Xman_Minimi);

    for (_kAnimState state : {kAnimState_XmanAppear, kAnimState_XmanIdle, kAnimState_XmanAttack_a,
                              kAnimState_XmanAttack_b, kAnimState_XmanDie, kAnimState_XmanDisappear}) {
        EXPECT_NE(cache().GetXmanAnimationData(kAnimChar_Xman_PumpkinHead, state), nullptr) << state;
    }
    for (_kAnimState state : {kAnimState_XmanAppear, kAnimState_XmanMove, kAnimState_XmanIdle,
                              kAnimState_XmanDie, kAnimState_XmanDisappear}) {
        EXPECT_EQ(cache().GetXmanAnimationData(kAnimChar_Xman_Minimi, state), nullptr) << state;
    }
    // The removed kind loses its sheet frames as well as its records, while the kind in the
    // line-up keeps both.
    EXPECT_EQ(frame("Ch_minimi_idle_01.png"), nullptr);
    EXPECT_NE(frame("Ch_pumpkinhead_idle_01.png"), nullptr);
}

} // namespace
