#include "HeroReplayTest.h"

#include "HeroAccount.h"

#include "app/GGMenu.h"
#include "battle/GGUnit.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/ListSkillData.h"

#include <string>
#include <vector>

using testing_support::ReplayInput;

namespace {

struct ButtonCase {
    const char* name;
    int tag;
    int type;
};

// A hero of each kind with a skill that has a cool-time in the fixture table, and the two kinds of
// button rule besides: You's traps (type 2) and a hero whose button only comes back when its skill ends.
const ButtonCase kCases[] = {
    {"Kang quake", HeroFrames::kTagKangButton, 2},
    {"You traps", HeroFrames::kTagYouButton, 2},
    {"Lee triple shot", HeroFrames::kTagLeeButton, 2},
};

} // namespace

class HeroButtonTest : public HeroReplayTest {
protected:
    PlayScene* StartOnly(int tag, int type) {
        const int hero = tag - HeroFrames::kTagKangButton;
        return Start(hero == 0 ? type : 0, hero == 1 ? type : 0, hero == 2 ? type : 0);
    }
};

// A press with mana to spare casts, spends the row's "ManaUse" and starts the cool-time overlay; presses
// while it runs are ignored; when it ends the overlay is gone and the button works again.
TEST_F(HeroButtonTest, PressCastsSpendsAndCoolsDownThenTheButtonComesBack) {
    for (const ButtonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Stop();
        PlayScene* play = StartOnly(c.tag, c.type);
        ASSERT_NE(nullptr, play);
        GGUnit* hero = HeroOf(c.tag);
        ASSERT_NE(nullptr, hero);
        const ListSkillData skill = *hero->GetSkillData();
        ASSERT_GT(skill.CoolTime, 0);
        const int at = replay.Frame() + 1;
        float before = 0;
        RunTo(at,
              {Call(at, [&](PlayScene&) { before = Mana(); }), Press(at, c.tag), Call(at, [&](PlayScene&) {
                   EXPECT_FLOAT_EQ(before - static_cast<float>(skill.ManaUse), Mana());
                   EXPECT_NE(kAnimState_Idle, hero->GetAnimState());
                   EXPECT_EQ(1, UseCount(c.tag));
               })});
        EXPECT_TRUE(CoolingDown(c.tag));
        // The overlay keeps the button live, but a press while it runs does nothing and is not counted.
        EXPECT_TRUE(ButtonEnabled(c.tag));
        const int again = replay.Frame() + 32;
        RunTo(again, {Call(again, [&](PlayScene&) { before = Mana(); }), Press(again, c.tag),
                      Call(again, [&](PlayScene&) {
                          EXPECT_FLOAT_EQ(before, Mana());
                          EXPECT_EQ(1, UseCount(c.tag));
                      })});
        const int cooled = at + static_cast<int>(skill.CoolTime * 64) + 4;
        RunTo(cooled - 8);
        EXPECT_TRUE(CoolingDown(c.tag));
        RunTo(cooled,
              {Call(cooled, [](PlayScene&) { SetMana(GGGameData::sharedGameData()->GetMaxManaValue()); })});
        EXPECT_FALSE(CoolingDown(c.tag));
        if (c.tag != HeroFrames::kTagYouButton) {
            EXPECT_TRUE(ButtonEnabled(c.tag));
        }
    }
}

// The mana drops below the cost between the frame that enabled the button and the press (another hero
// spent it first): the press casts nothing, spends nothing and starts no cool-time, only the use is
// counted; once the mana is back the button works.
TEST_F(HeroButtonTest, PressWithoutEnoughManaDoesNothingButCount) {
    for (const ButtonCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Stop();
        ASSERT_NE(nullptr, StartOnly(c.tag, c.type));
        GGUnit* hero = HeroOf(c.tag);
        ASSERT_NE(nullptr, hero);
        const float cost = static_cast<float>(hero->GetSkillData()->ManaUse);
        const int at = replay.Frame() + 1;
        RunTo(at,
              {Call(at, [&](PlayScene&) { SetMana(cost - 1); }), Press(at, c.tag), Call(at, [&](PlayScene&) {
                   EXPECT_FLOAT_EQ(cost - 1, Mana());
                   EXPECT_EQ(kAnimState_Idle, hero->GetAnimState());
                   EXPECT_EQ(1, UseCount(c.tag));
                   EXPECT_FALSE(CoolingDown(c.tag));
               })});
        EXPECT_FALSE(ButtonEnabled(c.tag));
        const int back = replay.Frame() + 1;
        RunTo(back + 1,
              {Call(back, [](PlayScene&) { SetMana(GGGameData::sharedGameData()->GetMaxManaValue()); })});
        EXPECT_TRUE(ButtonEnabled(c.tag));
    }
}

// A skill without a cool-time ("CoolTime" -1) holds its button from the press until the hero gives it
// back; a shortage of mana on the way, or a press that could not be paid, never leaves it disabled for
// the rest of the battle.
TEST_F(HeroButtonTest, ButtonWithoutCoolTimeComesBackWhenTheManaDoes) {
    ASSERT_NE(nullptr, StartOnly(HeroFrames::kTagLeeButton, 2));
    GGUnit* lee = HeroOf(HeroFrames::kTagLeeButton);
    ASSERT_NE(nullptr, lee);
    ListSkillData skill = *lee->GetSkillData();
    skill.CoolTime = -1;
    skill.DamageDuration = 1;
    lee->SetSkillData(&skill);
    const float cost = static_cast<float>(skill.ManaUse);
    const float max = GGGameData::sharedGameData()->GetMaxManaValue();
    constexpr int kTag = HeroFrames::kTagLeeButton;

    // An unpaid press first.
    int at = replay.Frame() + 1;
    RunTo(at, {Call(at, [&](PlayScene&) { SetMana(cost - 1); }), Press(at, kTag)});
    EXPECT_EQ(kAnimState_Idle, lee->GetAnimState());
    RunTo(at + 2, {Call(at + 1, [&](PlayScene&) { SetMana(max); })});
    EXPECT_TRUE(ButtonEnabled(kTag));

    // A paid press: the button is held while the triple shot lasts, and the mana runs short meanwhile.
    at = replay.Frame() + 1;
    RunTo(at, {Call(at, [&](PlayScene&) { SetMana(max); }), Press(at, kTag)});
    EXPECT_NE(kAnimState_Idle, lee->GetAnimState());
    EXPECT_FALSE(CoolingDown(kTag));
    RunTo(at + 16, {Call(at + 8, [](PlayScene&) { SetMana(0); })});
    EXPECT_FALSE(ButtonEnabled(kTag));
    // Lee's skill ends after 1 s while the mana is still short; the mana comes back later.
    std::vector<ReplayInput> keepShort;
    for (int frame = at + 16; frame <= at + 64 * 3; frame += 8) {
        keepShort.push_back(Call(frame, [](PlayScene&) { SetMana(0); }));
    }
    RunTo(at + 64 * 3, keepShort);
    EXPECT_FALSE(ButtonEnabled(kTag));
    const int refill = replay.Frame() + 1;
    RunTo(refill + 1, {Call(refill, [&](PlayScene&) { SetMana(max); })});
    EXPECT_TRUE(ButtonEnabled(kTag));
}

// Only a hero whose chosen skill the account owns gets a button (and a unit); an account without any
// owned skill gets no skill board at all.
TEST_F(HeroButtonTest, HeroWithoutAnOwnedSkillHasNoButton) {
    testing_support::BattleReplay::Options options;
    options.stageKind = kStageKind_FirstArea;
    options.stageKey = kCastle;
    options.prepare = [](GGGameData& data) {
        data.m_AccountInfo.SkillInfoMap.clear();
        testing_support::EquipHeroes(data, 0, 3, 0);
        // Kang's type is chosen but not owned; Lee has none chosen.
        data.m_AccountInfo.KangSkill = 1;
    };
    ASSERT_TRUE(replay.Start(options));
    RunTo(kPlayStarted);
    PlayScene* play = testing_support::BattleReplay::Layer();
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, play->skillMenu);
    EXPECT_EQ(nullptr, play->skillMenu->getChildByTag(HeroFrames::kTagKangButton));
    EXPECT_NE(nullptr, play->skillMenu->getChildByTag(HeroFrames::kTagYouButton));
    EXPECT_EQ(nullptr, play->skillMenu->getChildByTag(HeroFrames::kTagLeeButton));
    EXPECT_EQ(nullptr, play->kang);
    EXPECT_NE(nullptr, play->you);
    EXPECT_EQ(nullptr, play->lee);

    Stop();
    ASSERT_NE(nullptr, Start(0, 0, 0));
    EXPECT_EQ(nullptr, testing_support::BattleReplay::Layer()->skillMenu);
}
