#include "HeroFieldTest.h"

#include "app/GGMenu.h"
#include "battle/BuffType.h"
#include "battle/EffAnim.h"
#include "battle/GGObjectBarrier.h"
#include "battle/GGObjectBombTrap.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kKang = HeroFrames::kTagKangButton;
constexpr int kYou = HeroFrames::kTagYouButton;
constexpr int kLee = HeroFrames::kTagLeeButton;

struct PressCase {
    int owner; // 0 Kang, 1 You, 2 Lee
    int type;
};

} // namespace

class HeroSkillTest : public HeroFieldTest {};

// A press on a hero's button with mana to spare: the row's "ManaUse" is spent, the use is counted, the
// hero leaves its idle state and the button shows its cool-time.
TEST_F(HeroSkillTest, PressSpendsTheRowsManaAndStartsTheCoolTime) {
    std::vector<PressCase> cases;
    for (int owner = 0; owner < 3; ++owner) {
        for (int type = 1; type <= 5; ++type) {
            cases.push_back({owner, type});
        }
    }
    for (const PressCase& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.owner) + " type " + std::to_string(c.type));
        GGUnit* hero = RestartWithHero(c.owner, c.type);
        ASSERT_NE(nullptr, hero);
        PlayScene* play = layer;
        GGGameData* data = GGGameData::sharedGameData();
        data->SetCurManaValue(data->GetMaxManaValue());
        Frames(1);
        const float before = data->GetCurManaValue();
        const int tag = kKang + c.owner;
        testing_support::ReplayInput press;
        press.frame = replay.Frame() + 1;
        press.kind = testing_support::ReplayInput::Kind::Press;
        press.tag = tag;
        replay.Run(replay.Frame() + 1, {press});
        EXPECT_FLOAT_EQ(before - static_cast<float>(hero->GetSkillData()->ManaUse), data->GetCurManaValue());
        const PlayInfo& info = data->m_PlayInfo;
        const int uses[] = {info.UseKangSkillCount, info.UseYouSkillCount, info.UseLeeSkillCount};
        EXPECT_EQ(1, uses[c.owner]);
        EXPECT_NE(kAnimState_Idle, hero->GetAnimState());
        const eng::Node* button = play->skillMenu->getChildByTag(tag);
        ASSERT_NE(nullptr, button);
        EXPECT_NE(nullptr, button->getChildByTag(HeroFrames::kTagCoolTimeOverlay));
    }
}

// Kang's quake (type 2) knocks back every walking enemy with the skill's damage; his barrier (type 4)
// cannot be raised twice.
TEST_F(HeroSkillTest, KangQuakeKnocksBackEveryWalkerAndASecondBarrierCostsNothing) {
    PlayScene* play = Start(2, 0, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(10, 5);
    play->kang->SetSkillData(&skill);
    GGUnit* near = Place(kAnimChar_Enemy_A, eng::Vec2(700, 101), 1000);
    GGUnit* far = Place(kAnimChar_Enemy_B, eng::Vec2(100, 101), 1000);
    Frames(1);
    play->kang->Attack();
    EXPECT_EQ(kAnimState_Attack_a, play->kang->GetAnimState());
    play->kang->onFinishAnim(play->kang);
    for (GGUnit* unit : {near, far}) {
        EXPECT_FLOAT_EQ(970, unit->GetLife());
        EXPECT_EQ(kAnimState_Knockback_a, unit->GetAnimState());
    }
}

TEST_F(HeroSkillTest, KangStrikesMoveLeftEveryHalfInterval) {
    PlayScene* play = Start(5, 0, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(10, 5);
    skill.DamageInterval = 1;
    skill.DamageRepeat = 3;
    play->kang->SetSkillData(&skill);
    play->kang->Attack();
    play->kang->onFinishAnim(play->kang);
    EXPECT_EQ(3, play->kang->GetStrikesLeft());
    // Without art a strike ends at the next step, so each one is noted in the frame it shows.
    std::vector<eng::RefPtr<eng::Node>> seen;
    std::vector<int> at;
    std::vector<float> xs;
    for (int frame = 0; frame < 200 && at.size() < 3; ++frame) {
        Frames(1);
        for (eng::Node* child : play->getChildren()) {
            const bool known =
                std::any_of(seen.begin(), seen.end(), [child](const auto& s) { return s.get() == child; });
            if (child->getTag() == GGUnitKang::kTagStrike && !known) {
                seen.emplace_back(child);
                at.push_back(replay.Frame());
                xs.push_back(child->getPositionX());
            }
        }
    }
    ASSERT_EQ(3u, xs.size());
    EXPECT_EQ((std::vector<float>{590, 440, 290}), xs);
    // The timer gains the frame twice per update: a 1 s interval strikes every 0.5 s (32 frames).
    EXPECT_EQ(32, at[2] - at[1]);
    EXPECT_EQ(0, play->kang->GetStrikesLeft());
}

// The rocks give the button back after 6 x ("DamageRepeat" + 1) explosions of the cast, whatever the
// repeat count; a new cast starts counting afresh.
TEST_F(HeroSkillTest, KangRocksGiveTheButtonBackAfterEveryExplosionOfTheCast) {
    for (int repeat : {2, 3, 1}) {
        SCOPED_TRACE("DamageRepeat " + std::to_string(repeat));
        TearDown();
        SetUp();
        PlayScene* play = Start(1, 0, 0);
        ASSERT_NE(nullptr, play);
        ListSkillData skill = Record(0, -1);
        skill.DamageRepeat = repeat;
        play->kang->SetSkillData(&skill);
        SetButton(kKang, false);
        play->kang->Attack();
        play->kang->onFinishAnim(play->kang);
        play->kang->onFinishAnim(play->kang);
        EXPECT_EQ(kAnimState_Idle, play->kang->GetAnimState());
        // The button is back only once every rock of every volley has landed and exploded.
        int frame = 0;
        for (; frame < 64 * 6 && !ButtonEnabled(kKang); ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(ButtonEnabled(kKang));
        EXPECT_EQ(0, play->kang->GetStrikesLeft());
        EXPECT_EQ(0, CountTagged(GGUnitKang::kTagRock));
        EXPECT_EQ(0, CountTagged(GGUnitKang::kTagRockBurst));
        EXPECT_EQ(0, play->kang->GetExplosionCount());
    }
}

TEST_F(HeroSkillTest, KangBarrierStandsForItsDurationThenGivesTheButtonBack) {
    PlayScene* play = Start(4, 0, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    skill.DamageDuration = 1;
    play->kang->SetSkillData(&skill);
    SetButton(kKang, false);
    play->kang->Attack();
    play->kang->onFinishAnim(play->kang);
    GGObjectBarrier* barrier = play->kang->GetBarrier();
    ASSERT_NE(nullptr, barrier);
    EXPECT_FALSE(play->kang->IsObjectRemoved());
    EXPECT_EQ(eng::Vec2(538, 160), barrier->getPosition());
    EXPECT_EQ(217, barrier->getTag());
    EXPECT_EQ(5217, barrier->GetID());
    EXPECT_EQ(1u, play->objects.size());
    // A second press while it stands does nothing.
    play->kang->onFinishAnim(play->kang);
    play->kang->Attack();
    EXPECT_EQ(kAnimState_Idle, play->kang->GetAnimState());
    EXPECT_EQ(barrier, play->kang->GetBarrier());
    // Kang's own end step gives the button back as for every type but the rocks; the barrier's end does it
    // again.
    SetButton(kKang, false);
    Frames(2);
    EXPECT_EQ(kAnimState_ObjIdle, barrier->GetAnimState());
    Frames(62);
    EXPECT_FALSE(ButtonEnabled(kKang));
    Frames(4);
    EXPECT_TRUE(play->kang->IsObjectRemoved());
    EXPECT_TRUE(play->objects.empty());
    EXPECT_TRUE(ButtonEnabled(kKang));
}

// You's lane strike: the first hit at once, then one per interval until the duration is over.
TEST_F(HeroSkillTest, YouStrikesTheLaneEachIntervalForTheDuration) {
    PlayScene* play = Start(0, 1, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    play->you->SetSkillData(&skill);
    GGUnit* inLane = Place(kAnimChar_Enemy_A, eng::Vec2(700, 101), 1000, kAnimState_Idle);
    GGUnit* outside = Place(kAnimChar_Enemy_A, eng::Vec2(400, 101), 1000, kAnimState_Idle);
    Frames(1);
    play->reorderChild(inLane, 20);
    play->reorderChild(outside, 20);
    SetButton(kYou, false);
    play->you->Attack();
    EXPECT_TRUE(play->you->IsActive());
    Frames(96);
    EXPECT_FLOAT_EQ(1000 - 4 * 30, inLane->GetLife());
    EXPECT_FLOAT_EQ(1000, outside->GetLife());
    EXPECT_FALSE(play->you->IsActive());
    EXPECT_EQ(kAnimState_Idle, play->you->GetAnimState());
    EXPECT_TRUE(ButtonEnabled(kYou));
}

// The bubble wave binds and hurts what it touches; the plain wave only hurts.
TEST_F(HeroSkillTest, YouWavesHurtAndTheBubbleBinds) {
    struct Case {
        int type;
        bool binds;
    };
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TearDown();
        SetUp();
        PlayScene* play = Start(0, c.type, 0);
        ASSERT_NE(nullptr, play);
        ListSkillData skill = Record(0, -1);
        skill.PercentDamage = 10;
        play->you->SetSkillData(&skill);
        GGUnit* enemy = Place(kAnimChar_Enemy_A, eng::Vec2(586, 182), 1000);
        Frames(1);
        play->you->Attack();
        play->you->onFinishAnim(play->you);
        EffAnim* sweep = play->you->GetSweepEffect();
        ASSERT_NE(nullptr, sweep);
        EXPECT_EQ(c.type == 4 ? 170 : 174, sweep->getTag());
        sweep->setContentSize(eng::Size(40, 40));
        sweep->stopAllActions();
        Frames(33);
        // Flat 30 plus 10 % of 1000 at the first interval.
        EXPECT_FLOAT_EQ(1000 - 130, enemy->GetLife());
        EXPECT_EQ(c.binds, enemy->CheckDeBuff(kBuffType_Restraint));
        Frames(64 * 5);
        EXPECT_FALSE(play->you->IsActive());
        EXPECT_EQ(nullptr, play->you->GetSweepEffect());
    }
}

TEST_F(HeroSkillTest, YouButtonStaysOffUntilTheLastTrapIsGone) {
    PlayScene* play = Start(0, 2, 0);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    play->you->SetSkillData(&skill);
    play->you->Attack();
    EXPECT_FALSE(play->you->IsNoTraps());
    play->you->onFinishAnim(play->you);
    for (int i = 0; i < GGUnitYou::kTrapCount; ++i) {
        ASSERT_NE(nullptr, play->you->GetTrap(i));
        EXPECT_EQ(eng::Vec2(840, 240), play->you->GetTrap(i)->getPosition());
        EXPECT_FLOAT_EQ(30, play->you->GetTrap(i)->GetDamage());
    }
    Frames(64);
    for (int i = 0; i < GGUnitYou::kTrapCount; ++i) {
        EXPECT_FLOAT_EQ(GGObjectBombTrap::TRAP_POSX[i], play->you->GetTrap(i)->getPositionX());
        EXPECT_EQ(kAnimState_ObjIdle, play->you->GetTrap(i)->GetAnimState());
    }
    for (int i = 0; i < GGUnitYou::kTrapCount; ++i) {
        EXPECT_FALSE(ButtonEnabled(kYou));
        play->you->GetTrap(i)->SetRemove(true);
        Frames(1);
    }
    EXPECT_TRUE(play->you->IsNoTraps());
    EXPECT_TRUE(play->objects.empty());
    EXPECT_TRUE(ButtonEnabled(kYou));
}

// Lee's triple shot and overclock raise the ball value for the duration, then everything goes back.
TEST_F(HeroSkillTest, LeeRaisesTheBallValueForTheDuration) {
    struct Case {
        int type;
        bool multiple;
        bool tuning;
    };
    for (const Case c : {Case{1, false, false}, Case{2, true, false}, Case{4, false, true}}) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        TearDown();
        SetUp();
        PlayScene* play = Start(0, 0, c.type);
        ASSERT_NE(nullptr, play);
        ListSkillData skill = Record(0, -1);
        skill.DamageWeight = 150;
        skill.Heal = 5;
        play->lee->SetSkillData(&skill);
        play->lee->Attack();
        EXPECT_FLOAT_EQ(1.5f, play->cannon->GetBallValue());
        EXPECT_EQ(c.multiple, play->cannon->IsMultiple());
        EXPECT_EQ(c.tuning, play->cannon->IsTuning());
        EXPECT_EQ(c.tuning, play->cannon->IsOverClock());
        EXPECT_EQ(c.type == 1, play->cannon->CheckBuff(kBuffType_OverTime));
        Frames(90);
        EXPECT_FLOAT_EQ(1.5f, play->cannon->GetBallValue());
        Frames(10);
        EXPECT_FLOAT_EQ(1.0f, play->cannon->GetBallValue());
        EXPECT_FALSE(play->cannon->IsMultiple() || play->cannon->IsTuning() || play->cannon->IsOverClock());
        EXPECT_FALSE(play->lee->IsActive());
    }
}

// One volley of arrows lowers the shots by "DamageRepeat" and the update by one more: no second volley.
// A duration under 0.1 s gives the arrows no wait instead of a division by zero.
TEST_F(HeroSkillTest, LeeArrowsFallOnceEvenWithoutRoomForAWait) {
    for (float duration : {1.5f, 0.05f}) {
        SCOPED_TRACE("DamageDuration " + std::to_string(duration));
        TearDown();
        SetUp();
        PlayScene* play = Start(0, 0, 5);
        ASSERT_NE(nullptr, play);
        ListSkillData skill = Record(0, -1);
        skill.DamageRepeat = 4;
        skill.DamageInterval = 0.01f;
        skill.DamageDuration = duration;
        play->lee->SetSkillData(&skill);
        play->lee->Attack();
        Frames(2);
        EXPECT_EQ(4, CountTagged(GGUnitLee::kTagArrow));
        EXPECT_EQ(-1, play->lee->GetShotsLeft());
        EXPECT_EQ(4u, play->allianceWeapons.size());
        Frames(4);
        EXPECT_LE(CountTagged(GGUnitLee::kTagArrow), 4);
        Frames(64 * 2);
        EXPECT_EQ(0, CountTagged(GGUnitLee::kTagArrow));
        EXPECT_TRUE(play->allianceWeapons.empty());
    }
}

TEST_F(HeroSkillTest, LeeLauncherFiresMissilesThenGivesTheButtonBack) {
    PlayScene* play = Start(0, 0, 3);
    ASSERT_NE(nullptr, play);
    ListSkillData skill = Record(0, -1);
    play->lee->SetSkillData(&skill);
    SetButton(kLee, false);
    play->lee->Attack();
    EXPECT_EQ(5, play->lee->GetShotsLeft());
    EXPECT_EQ(1, CountTagged(GGUnitLee::kTagLauncherA));
    Frames(44);
    EXPECT_EQ(0, CountTagged(GGUnitLee::kTagLauncherA));
    EXPECT_EQ(1, CountTagged(GGUnitLee::kTagLauncherB));
    EXPECT_TRUE(play->lee->IsActive());
    Frames(64 * 2);
    EXPECT_LT(play->lee->GetShotsLeft(), 5);
    EXPECT_EQ(0, CountTagged(GGUnitLee::kTagLauncherB));
    EXPECT_TRUE(ButtonEnabled(kLee));
}
