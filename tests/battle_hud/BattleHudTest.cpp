/*
 * Checks what the battle interface looks like right after a battle is built, before anything is
 * played. Each test first writes the account state it needs into the shared GGGameData, then calls
 * StartBattle and inspects the nodes and values of the returned PlayScene. That order matters,
 * because the records, chosen skills and slots are read while the scene is built. A table-driven
 * test covers what differs between the stage kinds, and the single tests cover gauges, scores,
 * heroes, items and X-men.
 */
#include "HudTest.h"

#include "app/GGMenu.h"
#include "audio/AudioEngine.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "nodes/Layer.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <initializer_list>
#include <string>

namespace {

// The last music track started.
std::string LastTrack() {
    // Walks the whole call log so that a later start overwrites an earlier one. With no music
    // started the result is empty, and the search for a track name in it fails.
    std::string track;
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().calls()) {
        if (call.op == eng::AudioEngine::Op::PlayMusic) {
            track = call.path;
        }
    }
    return track;
}

// A missing node counts as hidden, so an expected false holds whether the scene left the node out
// or built it invisible.
bool Visible(const eng::Node* node) {
    return node && node->isVisible();
}

// What one stage kind is expected to show, for an account that owns nothing and has no stage
// records.
struct ModeCase {
    const char* name;
    int stageKind;
    int stageKey;
    bool scoreShown;
    // Shown although the account has no record of castle 1.
    bool pauseShown;
    bool waveGauge;
    eng::Vec2 waveLabelAt;
    bool missionShown;
    bool highScoreFxArmed;
    const char* track;
};

// The first two rows differ only in castle and track: castle 1 and castle 11 share one layout but
// not the music. Extreme is the one row without a wave gauge, and its wave label sits elsewhere,
// at (480, 625).
const ModeCase kModes[] = {
    {"normal", kStageKind_FirstArea, 1, true, false, true, eng::Vec2(565, 626), true, true, "Sd_play_bgm_01"},
    {"normal_night", kStageKind_FirstArea, 11, true, false, true, eng::Vec2(565, 626), true, true,
     "Sd_play_bgm_02"},
    {"extreme", kStageKind_Extreme, 10001, true, true, false, eng::Vec2(480, 625), true, true,
     "Sd_play_bgm_03"},
    {"event", kStageKind_Event, 20001, false, false, true, eng::Vec2(565, 626), true, false,
     "Sd_play_bgm_03"},
    {"training", kStageKind_Training, 1, false, true, true, eng::Vec2(565, 626), false, false,
     "Sd_play_bgm_03"},
    {"combo", kStageKind_Combo, 1, false, false, true, eng::Vec2(565, 626), false, false, "Sd_play_bgm_03"},
};

class BattleHudModeTest : public HudTest, public testing::WithParamInterface<ModeCase> {};

} // namespace

TEST_P(BattleHudModeTest, EachModeBuildsItsOwnInterface) {
    const ModeCase& mode = GetParam();
    PlayScene* play = StartBattle(mode.stageKind, mode.stageKey);
    ASSERT_NE(nullptr, play);
    ASSERT_TRUE(play->IsStageLoaded());

    // These nodes exist in every mode and hang directly on the layer. A mode that has no use for
    // one, such as the mission label in training, hides it instead of leaving it out.
    for (const eng::Node* always : std::initializer_list<const eng::Node*>{
             play->hpBar, play->hpBarFrame, play->hpLabel, play->manaBar, play->manaBarFrame, play->manaLabel,
             play->waveLabel, play->pauseMenu, play->itemBoard, play->xmanBoard, play->waveNoticeLabel,
             play->timeLabel, play->missionLabel, play->dimLayer, play->cannon}) {
        ASSERT_NE(nullptr, always);
        EXPECT_EQ(play, always->getParent());
    }
    EXPECT_EQ(play->pauseMenu, play->m_pMainMenu);
    EXPECT_EQ(mode.pauseShown, Visible(play->pauseButton));
    EXPECT_EQ(mode.scoreShown, Visible(play->scoreLabel));
    EXPECT_EQ(mode.scoreShown, Visible(play->highScoreLabel));
    // Unlike the labels, the gauge and its marker are not built at all in a mode without them, so
    // code that touches them has to check for null.
    EXPECT_EQ(mode.waveGauge, play->waveBar != nullptr);
    EXPECT_EQ(mode.waveGauge, play->waveMarker != nullptr);
    EXPECT_EQ(mode.waveLabelAt, play->waveLabel->getPosition());
    EXPECT_EQ(mode.missionShown, Visible(play->missionLabel));
    EXPECT_EQ(mode.highScoreFxArmed, play->highScoreFxArmed);
    EXPECT_FALSE(play->dimLayer->isVisible());
    EXPECT_EQ(eng::Vec2(480, 740), play->waveNoticeLabel->getPosition());
    // The log holds a path, so the track name is looked for inside it and not compared as a whole.
    EXPECT_NE(std::string::npos, LastTrack().find(mode.track)) << LastTrack();
    // Nothing owned: no skill board, no buttons, no heroes.
    EXPECT_EQ(nullptr, play->skillBoard);
    EXPECT_EQ(nullptr, play->itemMenu);
    EXPECT_EQ(nullptr, play->kang);
    if (mode.waveGauge) {
        // The wave gauge starts empty, while the health and mana gauges start at 100.
        EXPECT_EQ(0, play->waveBar->getPercentage());
        EXPECT_GE(play->totalEnemyCount, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleHudModeTest, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             // The name becomes part of the test's name, so each row needs a
                             // unique one made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(HudTest, GaugesStartFullAndFillFromTheLeft) {
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    for (eng::ProgressTimer* bar : {play->hpBar, play->manaBar, play->waveBar}) {
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(eng::ProgressTimer::Type::Bar, bar->getType());
        // A midpoint at x 0 pins the left edge, and a change rate of (1, 0) lets only the width
        // vary: at 50 percent the left half shows at full height.
        EXPECT_EQ(eng::Vec2(0, 0), bar->getMidpoint());
        EXPECT_EQ(eng::Vec2(1, 0), bar->getBarChangeRate());
    }
    EXPECT_EQ(100, play->hpBar->getPercentage());
    EXPECT_EQ(100, play->manaBar->getPercentage());
    EXPECT_EQ(eng::Vec2(278, 625), play->hpBar->getPosition());
    EXPECT_EQ(eng::Vec2(278, 601), play->manaBar->getPosition());
    EXPECT_EQ(GGGameData::sharedGameData()->m_CannonPos, play->cannon->getPosition());
}

TEST_F(HudTest, ScoreLabelsShowTheStageTargetAndTheRecordedBestCombo) {
    GGGameData* data = GGGameData::sharedGameData();
    // The record has to be added before it can be looked up and given a combo.
    data->AddStage(2);
    data->GetStageInfoWithCastleNum(2)->MaxCombo = 42;
    PlayScene* play = StartBattle(kStageKind_FirstArea, 2);
    ASSERT_NE(nullptr, play);
    // The target comes from the stage's own row: the record added above sets only a combo, yet
    // 40,000 is shown.
    EXPECT_EQ(40000, play->highScore);
    EXPECT_EQ("40,000", TextOf(play->highScoreLabel));
    EXPECT_EQ(eng::Color3B({255, 255, 0}), play->highScoreLabel->getColor());
    EXPECT_EQ("0", TextOf(play->scoreLabel));
    EXPECT_EQ(42, play->bestCombo);
    EXPECT_EQ("42", TextOf(play->bestComboLabel));
    // Without a record of castle 1 the pause button stays hidden.
    EXPECT_FALSE(play->pauseButton->isVisible());
}

TEST_F(HudTest, WithoutARecordTheBestComboIsEmptyAndAStageWithoutARowIsBeyondReach) {
    PlayScene* play = StartBattle(kStageKind_FirstArea, 4);
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(0, play->bestCombo);
    // An empty text, not "0": here the missing record is visible to the player, whereas training
    // and combo show "0".
    EXPECT_EQ("", TextOf(play->bestComboLabel));
    EXPECT_EQ(9999999, play->highScore);
    EXPECT_EQ("9,999,999", TextOf(play->highScoreLabel));
}

TEST_F(HudTest, ExtremeShowsTheAccountsOwnRecord) {
    GGGameData* data = GGGameData::sharedGameData();
    data->AddStage(10001);
    // In extreme the target is the account's own high score, so 123456 set here comes back as
    // "123,456" on the label.
    data->GetStageInfoWithCastleNum(10001)->HighScore = 123456;
    data->GetStageInfoWithCastleNum(10001)->MaxCombo = 7;
    data->AddStage(1);
    PlayScene* play = StartBattle(kStageKind_Extreme, 10001);
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(123456, play->highScore);
    EXPECT_EQ("123,456", TextOf(play->highScoreLabel));
    EXPECT_EQ("7", TextOf(play->bestComboLabel));
    // Goes with the missing wave gauge: extreme has no enemy total to measure progress against.
    EXPECT_EQ(0, play->totalEnemyCount);
}

TEST_F(HudTest, TrainingAndComboReadNoRecord) {
    GGGameData* data = GGGameData::sharedGameData();
    data->AddStage(1);
    // A combo of 9 is on record for the very castle being started, so the zeros below show that
    // the record is ignored and not merely absent.
    data->GetStageInfoWithCastleNum(1)->MaxCombo = 9;
    for (int kind : {kStageKind_Training, kStageKind_Combo}) {
        PlayScene* play = StartBattle(kind, 1);
        ASSERT_NE(nullptr, play);
        EXPECT_EQ(0, play->bestCombo) << kind;
        EXPECT_EQ("0", TextOf(play->bestComboLabel)) << kind;
        EXPECT_EQ(0, play->highScore) << kind;
    }
}

TEST_F(HudTest, AHeroWithoutItsOwnedSkillGetsNoButtonAndNoUnit) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // One hero for each case: Kang's type is chosen and owned, You's is chosen only, and Lee has
    // none chosen. Only Kang may appear.
    account.KangSkill = 2;
    account.YouSkill = 2; // chosen, but the account owns no You skill
    account.LeeSkill = 0;
    OwnSkill(kSkillOwner_Kang, 2, 3);
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, play->skillBoard);
    EXPECT_EQ(eng::Vec2(161, 51), play->skillBoard->getPosition());
    ASSERT_NE(nullptr, play->skillMenu);
    ASSERT_EQ(1u, play->skillMenu->getChildrenCount());
    const eng::Node* button = play->skillMenu->getChildByTag(139);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(eng::Vec2(51, 46), button->getPosition());
    // The cost label of the level-3 row of Kang's type 2.
    std::string cost;
    // The cost label is found by its type among the board's children, since it hangs on the board
    // and not on the button. Were there none, the cost would stay empty and the comparison below
    // would fail; a second label elsewhere would fail the position check.
    for (const eng::Node* child : play->skillBoard->getChildren()) {
        if (dynamic_cast<const eng::LabelTTF*>(child)) {
            cost = TextOf(child);
            EXPECT_EQ(eng::Vec2(97, 15), child->getPosition());
        }
    }
    EXPECT_EQ(std::to_string(GGGameData::sharedGameData()->GetSkillData(61010203)->ManaUse), cost);

    ASSERT_NE(nullptr, play->kang);
    EXPECT_EQ(27, play->kang->getTag());
    EXPECT_EQ(kAnimChar_Kang_Type2, play->kang->GetCharType());
    // Compares addresses: the hero points at the row in the shared table and holds no copy of its
    // own.
    EXPECT_EQ(GGGameData::sharedGameData()->GetSkillData(61010203), play->kang->GetSkillData());
    EXPECT_EQ(eng::Vec2(580, 153), play->kang->getPosition());
    EXPECT_EQ(nullptr, play->you);
    EXPECT_EQ(nullptr, play->lee);
}

// With no owned skill at all even the board is left out, whereas one owned skill is enough to
// build it for the test above.
TEST_F(HudTest, ChosenTypesWithoutAnyOwnedSkillBuildNoBoardAndNoHero) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.KangSkill = 2;
    account.YouSkill = 2;
    account.LeeSkill = 3;
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    EXPECT_EQ(nullptr, play->skillBoard);
    EXPECT_EQ(nullptr, play->skillMenu);
    EXPECT_EQ(nullptr, play->kang);
    EXPECT_EQ(nullptr, play->you);
    EXPECT_EQ(nullptr, play->lee);
}

TEST_F(HudTest, ItemSlotsKeepTheirPlaceAndAutomaticItemsAreDisabled) {
    GGGameData* data = GGGameData::sharedGameData();
    data->AddAccountItemInfo(52010001, 1);
    AccountInfo& account = data->m_AccountInfo;
    // Slots 0 and 2 are filled and slot 1 is left empty, to show that the buttons do not close up.
    account.ItemSlotIndex[0] = 52010001;
    account.ItemSlotIndex[1] = 0;
    account.ItemSlotIndex[2] = 52010005; // the dice
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, play->itemMenu);
    EXPECT_EQ(play->itemBoard, play->itemMenu->getParent());
    // Two children for three slots: the empty one gets no placeholder button.
    ASSERT_EQ(2u, play->itemMenu->getChildrenCount());
    auto* first = dynamic_cast<eng::MenuItem*>(play->itemMenu->getChildByTag(145));
    auto* dice = dynamic_cast<eng::MenuItem*>(play->itemMenu->getChildByTag(147));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, dice);
    EXPECT_EQ(nullptr, play->itemMenu->getChildByTag(146));
    EXPECT_EQ(eng::Vec2(51, 39), first->getPosition());
    // Tag and place follow the slot: 145 plus 2 gives 147, and the dice sits 172 to the right of
    // the first item, leaving the middle place free.
    EXPECT_EQ(eng::Vec2(223, 39), dice->getPosition());
    EXPECT_TRUE(first->isEnabled());
    // The dice still gets its button, but it cannot be pressed; the item in slot 0 can.
    EXPECT_FALSE(dice->isEnabled());
}

TEST_F(HudTest, LineUpXmenGetButtonsWithTheirAvailabilityMark) {
    GGGameData* data = GGGameData::sharedGameData();
    XmanInfo owned;
    owned.XManBaseIdx = 72000200;
    owned.XManLevel = 1;
    // The X-man goes into the account before the line-up names it, so the slot refers to one that
    // is owned.
    data->SetAccountXmanInfo(owned);
    AccountInfo& account = data->m_AccountInfo;
    account.XmanSlotIndex[0] = 0;
    account.XmanSlotIndex[1] = 72000200; // slot 1
    PlayScene* play = StartBattle(kStageKind_FirstArea, 1);
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, play->xmanMenu);
    ASSERT_EQ(1u, play->xmanMenu->getChildrenCount());
    // Slot 1 gives tag 143, one above the 142 of slot 0, and the place at x 174 instead of 88.
    const eng::Node* button = play->xmanMenu->getChildByTag(143);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(eng::Vec2(174, 39), button->getPosition());
    // The mark is a child of the button, so it moves and disappears with it.
    EXPECT_NE(nullptr, button->getChildByTag(245));
    EXPECT_EQ(72000200, play->xmanIndexes[1]);
}

TEST_F(HudTest, TrainingBuildsOnlyTheTrainingXmanButton) {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // The training X-man comes from its own account field and takes slot 0, whatever the line-up
    // holds.
    account.XManTrainingIdx = 72000300;
    account.XmanSlotIndex[1] = 72000200; // the line-up plays no part in training
    PlayScene* play = StartBattle(kStageKind_Training, 1);
    ASSERT_NE(nullptr, play);
    ASSERT_NE(nullptr, play->xmanMenu);
    ASSERT_EQ(1u, play->xmanMenu->getChildrenCount());
    const eng::Node* button = play->xmanMenu->getChildByTag(142);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(eng::Vec2(88, 39), button->getPosition());
    EXPECT_EQ(72000300, play->xmanIndexes[0]);
    // Slot 1 of the line-up was set to 72000200 above; a zero here shows that it was not copied
    // into the scene.
    EXPECT_EQ(0, play->xmanIndexes[1]);
    EXPECT_FALSE(play->scoreLabel->isVisible());
}
