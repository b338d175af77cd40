/*
 * Checks which records each set loader puts into the animation cache, and that the tables listing
 * the sets stay within the states of their own family. The cache tests call a loader, look records
 * up by character, object or effect, and often count log lines, because a sheet that cannot be
 * found is logged. Records and log lines pile up within a test, so a test that checks a second set
 * on its own clears them first. The table test reads the tables directly and needs no cache.
 */
#include "AnimTestSupport.h"

#include "app/AnimationSetTables.h"
#include "app/ResourceTables.h"

#include <cstring>
#include <functional>

namespace {

using anim_tests::AnimTest;
using AnimationSetsTest = AnimTest;

// The state values sharing a suffix text with `state`, the state itself left out.
std::vector<int> StatesSharingSuffix(_kAnimState state) {
    // Compares the texts and not the enumerators, since different states can carry the same
    // suffix. Value 0 is left out of the search.
    std::vector<int> others;
    for (int other = 1; other < kAnimStateCount; ++other) {
        if (other != state && std::strcmp(AnimStateNames[other], AnimStateNames[state]) == 0) {
            others.push_back(other);
        }
    }
    return others;
}

// A suffix that names several states resolves by the family that loads it.
struct SuffixCase {
    const char* name;
    // Fills the cache with the whole set that should contain the named animation.
    std::function<void()> loadSet;
    // Looks in one family's records only and gives null when the state has none. It takes a plain
    // int so that the values from StatesSharingSuffix can be passed straight in.
    std::function<const GGAnimationRecord*(int state)> find;
    _kAnimState state;
};

TEST_F(AnimationSetsTest, SharedSuffixResolvesByActorFamily) {
    // The inner lambda copies c because it is called long after the outer one has returned.
    auto character = [](_kAnimChar c) {
        return [c](int s) { return cache().GetAnimationData(c, static_cast<_kAnimState>(s)); };
    };
    auto xman = [](_kAnimChar c) {
        return [c](int s) { return cache().GetXmanAnimationData(c, static_cast<_kAnimState>(s)); };
    };
    auto pub = [](_kAnimChar c) {
        return [c](int s) { return cache().GetPubAnimationData(c, static_cast<_kAnimState>(s)); };
    };
    // Objects are looked up by object and state, so no character has to be bound here.
    auto barrier = [](int s) {
        return cache().GetObjAnimationData(kAnimObj_Barrier, static_cast<_kAnimState>(s));
    };
    auto enemy = [](int kind) { return [kind] { cache().LoadEnemyAnimations(kind); }; };
    auto xmanSet = [](int kind) { return [kind] { cache().LoadXmanAnimation(kind); }; };
    // This one set fills two families: the hero's own states and the barrier object's states,
    // which the cases below look up through different getters.
    auto kang4 = [] { cache().LoadKangAnimations(4); };

    // The expected name is the sheet name, which need not resemble the enumerator: the records of
    // Enemy_L are named after Obj_coffin. Kim, the barrier and the pumpkin head all have a name
    // ending in _idle, each under a different state value.
    const SuffixCase cases[] = {
        {"Ch_enemy_A_attack_a", enemy(1), character(kAnimChar_Enemy_A), kAnimState_Attack_a},
        {"Ch_enemy_A_attack_b", enemy(1), character(kAnimChar_Enemy_A), kAnimState_Attack_b},
        {"Ch_enemy_A_die", enemy(1), character(kAnimChar_Enemy_A), kAnimState_Die},
        {"Obj_coffin_appear", enemy(12), character(kAnimChar_Enemy_L), kAnimState_Appear},
        {"Obj_coffin_idle", enemy(12), character(kAnimChar_Enemy_L), kAnimState_Idle},
        {"Ch_youType1_attack", [] { cache().LoadYouAnimations(1); }, character(kAnimChar_You_Type1),
         kAnimState_Attack},
        {"Ch_kimLv1_idle", [] { cache().LoadKimAnimations(1); }, character(kAnimChar_Kim_Lv1),
         kAnimState_Idle},
        {"Ch_kangType4_idle", kang4, character(kAnimChar_Kang_Type4), kAnimState_Idle},
        {"Obj_barrier_idle", kang4, barrier, kAnimState_ObjIdle},
        {"Obj_barrier_move", kang4, barrier, kAnimState_ObjMove},
        {"Ch_pumpkinhead_appear", xmanSet(52), xman(kAnimChar_Xman_PumpkinHead), kAnimState_XmanAppear},
        {"Ch_pumpkinhead_idle", xmanSet(52), xman(kAnimChar_Xman_PumpkinHead), kAnimState_XmanIdle},
        {"Ch_pumpkinhead_attack_a", xmanSet(52), xman(kAnimChar_Xman_PumpkinHead), kAnimState_XmanAttack_a},
        {"Ch_pumpkinhead_die", xmanSet(52), xman(kAnimChar_Xman_PumpkinHead), kAnimState_XmanDie},
        {"Ch_minimi_move", xmanSet(53), xman(kAnimChar_Xman_Minimi), kAnimState_XmanMove},
        {"Ch_kang_pubidle", [] { cache().LoadPubAnimations(); }, pub(kAnimChar_Kang), kAnimState_PubIdle},
        {"Ch_kang_pubevent_a", [] { cache().LoadPubAnimations(); }, pub(kAnimChar_Kang),
         kAnimState_PubEvent_a},
    };
    for (const SuffixCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, records left by an earlier case could answer the lookups that must find
        // nothing.
        ClearCache();
        c.loadSet();
        const GGAnimationRecord* record = c.find(c.state);
        // Has to stop the test on failure, because the record is dereferenced next.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Name, c.name);
        for (int other : StatesSharingSuffix(c.state)) {
            // Proves the shared text was resolved to one state. Ch_kimLv1_idle, for instance, must
            // sit under kAnimState_Idle and under no other state with the same suffix.
            EXPECT_EQ(c.find(other), nullptr) << "state " << other;
        }
    }
}

// The same rule over every row of the tables, fixtures or not.
TEST(AnimationSetTables, EveryRowUsesTheStatesOfItsFamily) {
    // Lobby rows leave the frame count to the sheet (0); every other row gives one.
    auto expectRange = [](const AnimSet& set, int low, int high) {
        // The lower bound doubles as the mark of a lobby set, so a lobby check must pass
        // kAnimState_PubIdle as low and other checks must not.
        const bool framesFromSheet = low == kAnimState_PubIdle;
        for (const AnimSetRow& row : set.Rows) {
            // Both ends are included, so this depends on the states of a family being consecutive
            // in the enum.
            EXPECT_TRUE(row.State >= low && row.State <= high)
                << AnimCharNames[set.Character] << " state " << row.State;
            EXPECT_EQ(row.Frames == 0, framesFromSheet)
                << AnimCharNames[set.Character] << " state " << row.State;
        }
        // Object rows are held to the object states whatever range the caller passed, since a
        // character's set may carry objects too.
        for (const ObjSetRow& row : set.Objects) {
            EXPECT_TRUE(row.State >= kAnimState_ObjIdle && row.State <= kAnimState_ObjAttack);
        }
    };
    // Battle sets share one range, but the two Attack2 states are refused separately, wherever
    // they lie in the enum.
    auto expectBattle = [&](const AnimSet& set) {
        expectRange(set, kAnimState_Attack, kAnimState_Play);
        for (const AnimSetRow& row : set.Rows) {
            EXPECT_NE(row.State, kAnimState_Attack2_a);
            EXPECT_NE(row.State, kAnimState_Attack2_b);
        }
    };
    // An enemy kind is the character's enum value itself, so the set must name the character with
    // the same number.
    for (int kind = 1; kind <= 14; ++kind) {
        ASSERT_NE(EnemyAnimSet(kind), nullptr);
        EXPECT_EQ(EnemyAnimSet(kind)->Character, kind);
        expectBattle(*EnemyAnimSet(kind));
    }
    // Hero sets are numbered from 1 and the character is the family's base value plus that number,
    // so the enumerators must keep their order: level 3 has to be kAnimChar_Kim + 3.
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(KimAnimSet(level)->Character, kAnimChar_Kim + level);
        expectBattle(*KimAnimSet(level));
    }
    for (int type = 1; type <= 5; ++type) {
        EXPECT_EQ(KangAnimSet(type)->Character, kAnimChar_Kang + type);
        EXPECT_EQ(YouAnimSet(type)->Character, kAnimChar_You + type);
        EXPECT_EQ(LeeAnimSet(type)->Character, kAnimChar_Lee + type);
        expectBattle(*KangAnimSet(type));
        expectBattle(*YouAnimSet(type));
        expectBattle(*LeeAnimSet(type));
    }
    for (const AnimSet& set : FlyerAnimSets()) {
        expectBattle(set);
    }
    // Xman kinds are enum values as well, not numbers counted from 1, and both ends of the range
    // are included.
    for (int kind = kAnimChar_Xman_PumpkinHead; kind <= kAnimChar_Xman_Noton; ++kind) {
        ASSERT_NE(XmanAnimSetOf(kind), nullptr);
        EXPECT_EQ(XmanAnimSetOf(kind)->Set.Character, kind);
        expectRange(XmanAnimSetOf(kind)->Set, kAnimState_XmanAppear, kAnimState_XmanDie);
    }
    // Goes through the addresses of the two lists so that neither is copied.
    for (const auto* sets : {&PubAnimSets(), &PubHolidayAnimSets()}) {
        for (const AnimSet& set : *sets) {
            expectRange(set, kAnimState_PubIdle, kAnimState_PubEvent_hh);
        }
    }
    // Numbers outside the tables give null. 0 and 15 lie on either side of the enemy kinds 1 to
    // 14, and 7 is one past Kim's last level.
    EXPECT_EQ(EnemyAnimSet(0), nullptr);
    EXPECT_EQ(EnemyAnimSet(15), nullptr);
    EXPECT_EQ(XmanAnimSetOf(72), nullptr);
    EXPECT_EQ(KimAnimSet(7), nullptr);
}

TEST_F(AnimationSetsTest, EnemyLoadsItsStatesThenItsEffect) {
    cache().LoadEnemyAnimations(1);
    for (const AnimSetRow& row : EnemyAnimSet(1)->Rows) {
        const GGAnimationData* record = cache().GetAnimationData(kAnimChar_Enemy_A, row.State);
        ASSERT_NE(record, nullptr) << row.State;
        // The table is the source of the expected values, so editing a row changes what this test
        // demands of the loader.
        EXPECT_EQ(static_cast<int>(record->Frames.size()), row.Frames);
        EXPECT_FLOAT_EQ(record->Duration, row.Seconds);
    }
    EXPECT_NE(cache().GetEffAnimationData(kAnimEff_Ch_enemy_A_weapon_spin), nullptr);
    // An empty log means that every sheet and effect of this set was found.
    EXPECT_EQ(logCount(), 0u);
}

TEST_F(AnimationSetsTest, EnemyEThrowsDsWeaponAndTheCoffinEnemyHasNoEffect) {
    cache().LoadEnemyAnimations(5);
    // The weapon effect does not follow the enemy's own letter: E uses the one named after D, and
    // the effect named after E stays unloaded.
    EXPECT_NE(cache().GetEffAnimationData(kAnimEff_Ch_enemy_D_weapon_spin), nullptr);
    EXPECT_EQ(cache().GetEffAnimationData(kAnimEff_Ch_enemy_E_weapon_spin), nullptr);
    EXPECT_EQ(logCount(), 10u); // E's own sheets are not among the fixtures

    // Both must be emptied: E's records and D's effect would break the checks on effects below,
    // and the ten log lines would break the count.
    ClearCache();
    eng::Log::clear();
    cache().LoadEnemyAnimations(12);
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Enemy_L, kAnimState_Idle)->Frames.size(), 1u);
    EXPECT_NE(cache().GetAnimationData(kAnimChar_Enemy_L, kAnimState_Appear), nullptr);
    EXPECT_NE(cache().GetAnimationData(kAnimChar_Enemy_L, kAnimState_Die), nullptr);
    // Tries each effect from 1 up, so an effect loaded by mistake is reported by its number.
    for (int effect = 1; effect < kAnimEffCount; ++effect) {
        EXPECT_EQ(cache().GetEffAnimationData(static_cast<_kAnimEff>(effect)), nullptr) << effect;
    }
    EXPECT_EQ(logCount(), 0u);
}

TEST_F(AnimationSetsTest, UnloadDropsTheStatesOfTheMiddleKindsOnly) {
    cache().LoadEnemyAnimations(1);
    cache().LoadEnemyAnimations(7);
    // The same call is made for both kinds, but only kind 7 loses its records; kind 1 keeps its
    // states.
    cache().UnloadEnemyAnimations(1);
    cache().UnloadEnemyAnimations(7);
    EXPECT_NE(cache().GetAnimationData(kAnimChar_Enemy_A, kAnimState_Run), nullptr);
    for (_kAnimState state : {kAnimState_Fly, kAnimState_Die, kAnimState_Attack_a, kAnimState_Attack_b}) {
        EXPECT_EQ(cache().GetAnimationData(kAnimChar_Enemy_G, state), nullptr) << state;
    }
    // Unloading drops the sprite frames as well as the records that used them.
    EXPECT_EQ(frame("Ch_enemy_G_fly_01.png"), nullptr);
    // Effects outlive the unloading of an enemy's states.
    EXPECT_NE(cache().GetEffAnimationData(kAnimEff_Fx_attack_05), nullptr);
    // Kinds without a set must be accepted quietly; there is nothing to check beyond returning.
    cache().UnloadEnemyAnimations(0);
    cache().UnloadEnemyAnimations(99);
}

TEST_F(AnimationSetsTest, FlyersLoadThePickUpsButNotBulra) {
    cache().LoadAnimations();
    // Relies on the flying kinds being consecutive in the enum; a kind inserted between these two
    // ends must get a looping Fly record as well.
    for (int kind = kAnimChar_Cupid; kind <= kAnimChar_Item_ManaPotionS; ++kind) {
        const GGAnimationData* record =
            cache().GetAnimationData(static_cast<_kAnimChar>(kind), kAnimState_Fly);
        ASSERT_NE(record, nullptr) << kind;
        EXPECT_TRUE(record->Loop);
    }
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Item_Bulra, kAnimState_Fly), nullptr);
    // The drummer is loaded by the same call but has Play and Idle states.
    EXPECT_EQ(cache().GetAnimationData(kAnimChar_Drummer, kAnimState_Play)->Frames.size(), 20u);
    EXPECT_NE(cache().GetAnimationData(kAnimChar_Drummer, kAnimState_Idle), nullptr);
}

TEST_F(AnimationSetsTest, XmanSetIsLoggedByEnumeratorNameAndOtherKindsLoadNothing) {
    cache().LoadXmanAnimation(kAnimChar_Xman_Minimi);
    // This set has no attack of any form, so these lookups must stay empty while Move is present.
    for (_kAnimState state : {kAnimState_XmanAttack, kAnimState_XmanAttack_a, kAnimState_XmanAttack_b}) {
        EXPECT_EQ(cache().GetXmanAnimationData(kAnimChar_Xman_Minimi, state), nullptr) << state;
    }
    EXPECT_NE(cache().GetXmanAnimationData(kAnimChar_Xman_Minimi, kAnimState_XmanMove), nullptr);
    // Compares the whole game log, so a second line would fail the test too.
    EXPECT_EQ(gameLog(), std::vector<std::string>{"Load Xman : kAnimChar_Xman_Minimi"});

    eng::Log::clear();
    // A hero's value and a number outside the table are both ignored, without a log line.
    cache().LoadXmanAnimation(kAnimChar_Lee_Type5);
    cache().LoadXmanAnimation(72);
    EXPECT_EQ(logCount(), 0u);
}

TEST_F(AnimationSetsTest, ItemEffectsFollowTheItemType) {
    cache().LoadItemEffAnimations(52010002); // red card: no effects
    EXPECT_EQ(logCount(), 0u);
    cache().LoadItemEffAnimations(52010001); // goat
    EXPECT_NE(cache().GetEffAnimationData(kAnimEff_Fx_attack_goat), nullptr);
    // The goat item must bring in its own effect and no other.
    for (int effect = 1; effect < kAnimEffCount; ++effect) {
        if (effect != kAnimEff_Fx_attack_goat) {
            EXPECT_EQ(cache().GetEffAnimationData(static_cast<_kAnimEff>(effect)), nullptr) << effect;
        }
    }
}

TEST_F(AnimationSetsTest, HeroTypeZeroLoadsNothingAndUnknownLevelsAreLogged) {
    // Type 0 is silent for these three families, while level 0 for Kim is logged like any unknown
    // number. Kim 0 and Lee 6 add one line each, hence the count of 2.
    cache().LoadKangAnimations(0);
    cache().LoadYouAnimations(0);
    cache().LoadLeeAnimations(0);
    EXPECT_EQ(logCount(), 0u);
    cache().LoadKimAnimations(0);
    cache().LoadLeeAnimations(6);
    EXPECT_EQ(logCount(), 2u);

    cache().LoadKimAnimations(1);
    for (const AnimSetRow& row : KimAnimSet(1)->Rows) {
        EXPECT_NE(cache().GetAnimationData(kAnimChar_Kim_Lv1, row.State), nullptr) << row.State;
    }
}

TEST_F(AnimationSetsTest, LobbySetsCountFramesAndLogTheMissingSheets) {
    cache().LoadPubAnimations();
    // The table gives 0 frames for lobby rows, so the 6 was counted from the sheet.
    EXPECT_EQ(cache().GetPubAnimationData(kAnimChar_Kang, kAnimState_PubIdle)->Frames.size(), 6u);
    EXPECT_FLOAT_EQ(cache().GetPubAnimationData(kAnimChar_Kang, kAnimState_PubEvent_a)->Duration, 2.0f);
    EXPECT_EQ(cache().GetPubAnimationData(kAnimChar_Goat, kAnimState_PubIdle), nullptr);
    EXPECT_EQ(logCount(), 8u); // the other four heroes' two sheets each
    EXPECT_TRUE(eng::Log::contains("Ch_goat_pubevent_a"));

    // Drops the eight lines above, so the ten counted next belong to the holiday sets alone.
    eng::Log::clear();
    cache().LoadPubAnimationsForEvent();
    EXPECT_EQ(logCount(), 10u);
    EXPECT_TRUE(eng::Log::contains("Ch_kim_pubidle_hh"));
}

} // namespace
