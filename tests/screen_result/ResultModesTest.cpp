/*
 * Checks how each mode turns an outcome into requests, stars, rewards and follow-up effects. Most
 * tests run the whole scene: they wait until the replies have been applied, compare the requests
 * and the account, and play the reveal where its end matters. The star and total tests only leave
 * an outcome behind and call the scene's static rules on it. Level rises and new skills are
 * arranged through the server's state, which has to be set before the scene runs. Where a test
 * changes a starting level or castle, it sets the account and the server alike so that both agree.
 */
#include "ResultScreenTest.h"

#include "data/GGGameData.h"
#include "scenes/LevelUpPopup.h"

#include <map>
#include <string>
#include <vector>

namespace result_test {

namespace {

// One mode with the requests it must send, in order, the stars it must earn and the fields to look
// for in its first request.
struct ModeCase {
    const char* name;
    Outcome outcome;
    std::vector<std::string> operations;
    int stars;
    // Fields of the first request.
    std::map<std::string, std::string> fields;
};

// Sets only these four fields. Score, combo, gold and climb keep the defaults of Outcome, so
// expected values such as the score of 16352 depend on those defaults.
Outcome Make(int kind, int key, bool won, bool autoPlay = false) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.key = key;
    outcome.won = won;
    outcome.autoPlay = autoPlay;
    return outcome;
}

class ResultModeTest : public ResultScreenTest, public ::testing::WithParamInterface<ModeCase> {};

// Each mode sends its result request with its fields and its follow-ups in order, and the reveal starts
// with the stars of its rule.
TEST_P(ResultModeTest, SendsItsRequestsInOrderAndRevealsItsStars) {
    const ModeCase& c = GetParam();
    runResult(c.outcome);
    ASSERT_TRUE(awaitReady());
    // Whole lists are compared, so a missing, additional or reordered request fails the test.
    EXPECT_EQ(operations(), c.operations);
    const auto first = requestsOf(c.operations.front()).at(0);
    for (const auto& [field, value] : c.fields) {
        // The field's presence is asserted first because at() throws when the key is missing. Only
        // the listed fields are compared; others in the request are ignored.
        ASSERT_EQ(first.fields.count(field), 1u) << field;
        EXPECT_EQ(first.fields.at(field), value) << field;
    }
    // The stars are already settled when the scene is ready, before the reveal shows them.
    EXPECT_EQ(scene->GetStars(), c.stars);
    playReveal();
    EXPECT_TRUE(scene->GetNextButton()->isEnabled());
}

// The follow-ups depend on the castle and the outcome. A win at 1002, the newest hard castle, adds
// open_newstage.do, while a win at castle 3 or a loss at castle 6 stops after play_achieve.do. An
// event stage sends its result request and nothing more. The lost case also shows that score, star
// and puzzle are sent as "0" whatever the battle had gathered.
INSTANTIATE_TEST_SUITE_P(Modes, ResultModeTest,
                         ::testing::Values(
                             // Castle 3's high score is 60,000: one star for the climb only.
                             ModeCase{"NormalBelowTheNewestCastle",
                                      Make(2, 3, true),
                                      {"result_play.do", "play_achieve.do"},
                                      2,
                                      {{"stagekey", "3"}, {"star", "2"}, {"success", "1"}}},
                             ModeCase{"LostAtTheNewestCastle",
                                      Make(2, 6, false),
                                      {"result_play.do", "play_achieve.do"},
                                      0,
                                      {{"success", "0"}, {"score", "0"}, {"star", "0"}, {"puzzle", "0"}}},
                             ModeCase{"HardAtTheNewestCastle",
                                      Make(2, 1002, true),
                                      {"result_play.do", "play_achieve.do", "open_newstage.do"},
                                      2,
                                      {{"stagekey", "1002"}}},
                             ModeCase{
                                 "AutoPlayClear",
                                 Make(2, 3, true, true),
                                 {"result_autoplay.do", "play_achieve.do"},
                                 3,
                                 {{"stagekey", "3"}, {"x01", "72000100"}, {"x02", "72000200"}, {"x03", "0"}}},
                             ModeCase{"Extreme",
                                      Make(1, 10001, true),
                                      {"result_newextreamstageplay.do", "play_achieve.do"},
                                      0,
                                      {{"stagekey", "10001"},
                                       {"score", "16352"},
                                       {"maxcombo", "25"},
                                       {"feegem", "0"},
                                       {"maxextreamwave", "23"},
                                       {"kang", "61010100"}}},
                             // The event total has no level bonus; a won event stage has three stars.
                             ModeCase{"EventStage",
                                      Make(100, 20001, true),
                                      {"result_eventstageplay.do"},
                                      3,
                                      {{"success", "1"},
                                       {"stagekey", "20001"},
                                       {"score", "15500"},
                                       {"star", "3"},
                                       {"maxcombo", "25"}}}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// A climb and a score with the stars they should earn; the outcome is always a win at castle 2.
struct StarCase {
    float climb;
    int score;
    int stars;
};

class ResultStarTest : public ResultScreenTest, public ::testing::WithParamInterface<StarCase> {};

// Castle 2's target is 40,000: one star for the win, one for a pile no higher than at the start (the
// height's fraction does not count), one for the target.
TEST_P(ResultStarTest, AWonStageEarnsItsStarsByClimbAndTarget) {
    Outcome outcome = Make(2, 2, true);
    outcome.climb = GetParam().climb;
    outcome.score = GetParam().score;
    // Combo and gold are cleared so that the score decides the total: 40000 reaches the target and
    // 30000 misses it.
    outcome.comboScore = 0;
    outcome.gold = 0;
    // No scene is run here; the outcome is left where the static ResultTotal and StageStars read
    // it.
    LeaveOutcome(outcome);
    const int total = ResultScene::ResultTotal(ResultScene::kTotalCap);
    EXPECT_EQ(ResultScene::StageStars(total), GetParam().stars) << GetParam().climb << " " << total;
}

// A climb of 70.9 counts as 70 and keeps all three stars, while 71 loses the climb star and leaves
// two. At 70 with a score of 30000 the target star is missing, again two. At 120 with 1000 only
// the star for the win remains.
INSTANTIATE_TEST_SUITE_P(Stars, ResultStarTest,
                         ::testing::Values(StarCase{70, 40000, 3}, StarCase{70.9f, 40000, 3},
                                           StarCase{71, 40000, 2}, StarCase{70, 30000, 2},
                                           StarCase{120, 1000, 1}));

TEST_F(ResultScreenTest, TotalsAreCappedAndAStageWithoutATargetNeverEarnsItsStar) {
    Outcome outcome = Make(2, 5, true);
    // The other parts of the total lift 499000 above 500000, so the result is cut to exactly the
    // cap. The same happens below with 9999000 under the higher cap for extreme runs.
    outcome.score = 499000;
    LeaveOutcome(outcome);
    EXPECT_EQ(ResultScene::ResultTotal(ResultScene::kTotalCap), 500000);
    EXPECT_EQ(ResultScene::StageStars(500000), 2) << "castle 5 has no high-score row";
    outcome.score = 9999000;
    LeaveOutcome(outcome);
    EXPECT_EQ(ResultScene::ResultTotal(ResultScene::kExtremeTotalCap), 9999999);
}

TEST_F(ResultScreenTest, AFirstPlayIsACastleWithoutARecordOrWithoutAStar) {
    EXPECT_TRUE(ResultScene::IsFirstPlay(5)) << "opened, no star";
    EXPECT_TRUE(ResultScene::IsFirstPlay(99)) << "no record";
    // Castle 4 was signed in with three stars, so it has been won before.
    EXPECT_FALSE(ResultScene::IsFirstPlay(4));
}

TEST_F(ResultScreenTest, ALostStageShowsZerosAndItsDefeatAndStillTakesItsExperience) {
    runResult(Make(2, 6, false));
    ASSERT_TRUE(awaitReady());
    playReveal();
    // Only labels that read exactly "0" are counted, since a partial match would also find the
    // zeros inside larger numbers.
    int zeros = 0;
    for (eng::LabelTTF* label : visibleLabels(scene)) {
        zeros += label->getString() == "0" ? 1 : 0;
    }
    EXPECT_EQ(zeros, 4) << "score, combo, gold and total";
    EXPECT_NE(findTagged(scene, ResultScene::kTagFallingPiece), nullptr);
    // The 340 of the signed-in account plus the 120 that the result brings.
    EXPECT_EQ(account().CurExp, 460);
    EXPECT_EQ(account().Gold, 12500) << "a lost battle earns no gold";
    EXPECT_EQ(account().OpenedNormalCastle, 6);
    EXPECT_EQ(data()->GetStageInfoWithCastleNum(6)->Star, 0);
}

TEST_F(ResultScreenTest, AnAutoPlayClearShowsItsScoreAndClearsTheKillCounters) {
    Outcome outcome = Make(2, 3, true, true);
    // The battle's own numbers are cleared, so the 36,000 shown below cannot come from them.
    outcome.score = outcome.comboScore = outcome.gold = 0;
    runResult(outcome);
    ASSERT_TRUE(awaitReady());
    playReveal();
    EXPECT_TRUE(showsText(scene, "36,000"));
    EXPECT_EQ(data()->m_PlayInfo.KillCount[0], 0);
    // The cleared kill counter also has to reach the achievement request, which reports what was
    // killed.
    EXPECT_EQ(requestsOf("play_achieve.do").at(0).fields.at("enemyA"), "0") << "an auto play kills nothing";
    EXPECT_EQ(account().Gold, 12650);
}

TEST_F(ResultScreenTest, AnEventStageStampsItsOutcomeAndKeepsItsRecordAndGoldButNotGemsOrLevel) {
    // In other modes this gain would raise the account from 12 to 14; an event result must leave
    // the level at 12 and open no popup.
    server.setState("LevelGain", 2);
    runResult(Make(100, 20001, false));
    ASSERT_TRUE(awaitReady());
    EXPECT_NE(findTagged(scene, ResultScene::kTagEventStamp), nullptr);
    playReveal();
    // The map is asked for the key first, because operator[] would insert an empty record and hide
    // that none was kept.
    const StageInfo* record =
        account().EventStageInfoMap.count(20001) ? &account().EventStageInfoMap[20001] : nullptr;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Star, 2) << "the server's best";
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(account().Gem, 100);
    EXPECT_EQ(account().Level, 12);
    EXPECT_EQ(popupOf<LevelUpPopup>(), nullptr);
}

// The win at the last castle of the campaign opens nothing new: the counter stays, no unlock effect is
// due, and the platform hears of castle -1.
TEST_F(ResultScreenTest, AWinAtTheLastCastleAsksForNoNewCastle) {
    account().OpenedNormalCastle = 80;
    // The server has to stand at 80 as well, so that its reply does not disagree with the account.
    server.setState("OpenedNormalCastle", 80);
    runResult(Make(2, 80, true));
    ASSERT_TRUE(awaitReady());
    // The request is still sent, carrying the unchanged 80 and not 81.
    EXPECT_EQ(requestsOf("open_newstage.do").at(0).fields.at("openednormalcastle"), "80");
    EXPECT_EQ(account().OpenedNormalCastle, 80);
    EXPECT_EQ(account().NewOpenedCastle, 0);
    const auto reports = platformCalls("SendTapjoyEvent");
    // The list must not be empty before back() is called on it.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().args.at(0).text(), "Reached_NormalStage");
    EXPECT_EQ(reports.back().args.at(1).intValue(), -1);
}

// A starting level, the levels the server adds to it and whether the popup is expected at the end.
struct LevelCase {
    const char* name;
    Outcome outcome;
    int startLevel;
    int gain;
    bool popup;
};

class ResultLevelTest : public ResultScreenTest, public ::testing::WithParamInterface<LevelCase> {};

// A result that raises the level opens the level-up popup at its end, once, whatever the levels gained;
// an extreme result takes the level without it.
TEST_P(ResultLevelTest, ALevelRiseOpensTheLevelUpPopupOnceAtTheEnd) {
    const LevelCase& c = GetParam();
    account().Level = c.startLevel;
    server.setState("Level", c.startLevel);
    server.setState("LevelGain", c.gain);
    runResult(c.outcome);
    ASSERT_TRUE(awaitReady());
    // With a start of 12 and a gain of 3 the account must reach level 15, and the single popup
    // must read "Lv 15".
    const int level = c.startLevel + c.gain;
    EXPECT_EQ(account().Level, level);
    EXPECT_EQ(account().MaxExp, data()->GetMaxExp(level));
    // Playing stops as soon as the reveal is over, so that a popup opened at its end can still be
    // examined.
    EXPECT_TRUE(playUntil([this] { return scene->IsRevealOver(); }));
    LevelUpPopup* popup = popupOf<LevelUpPopup>();
    EXPECT_EQ(popup != nullptr, c.popup);
    if (popup) {
        EXPECT_TRUE(showsText(popup, "Lv " + std::to_string(level)));
        EXPECT_EQ(platformCalls("SetUserLv").at(0).args.at(0).intValue(), level);
        EXPECT_EQ(account().NewOpenedContinent, 1);
    }
    // After playing on, no level-up popup may be left, neither the one checked above nor another.
    EXPECT_EQ(playReveal(), 0);
    EXPECT_EQ(popupOf<LevelUpPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, ResultLevelTest,
                         ::testing::Values(LevelCase{"OneLevel", Make(2, 3, true), 12, 1, true},
                                           LevelCase{"SeveralLevels", Make(2, 3, true), 12, 3, true},
                                           LevelCase{"AutoPlay", Make(2, 3, true, true), 12, 1, true},
                                           LevelCase{"Extreme", Make(1, 10001, true), 12, 1, false}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// Reaching level 10 opens the second line-up slot and the next ready scene on its X-Man page.
TEST_F(ResultScreenTest, LevelTenOpensTheSecondSlot) {
    account().Level = 9;
    // The signed-in account already has two slots. Going back to one is what makes the later count
    // of 2 prove that level 10 opened the second.
    account().XManSlotCount = 1;
    server.setState("Level", 9);
    server.setState("LevelGain", 1);
    runResult(Make(2, 3, true));
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(account().XManSlotCount, 2);
    EXPECT_EQ(account().XManSlotUnlockEffect, 1);
    EXPECT_EQ(data()->m_ReadyPage, 2);
}

// A skill that comes with level 10 is applied after the level: the ready scene opens on its skill page,
// with the new skill chosen.
TEST_F(ResultScreenTest, ASkillWithLevelTenOpensTheSkillPage) {
    // The level rises from 9 to 10 as in the slot test, which ends on page 2. Here a skill comes
    // along and the page has to be 0.
    account().Level = 9;
    server.setState("Level", 9);
    server.setState("LevelGain", 1);
    Json::Value skill;
    skill["SkillBaseIdx"] = 61030400;
    skill["SkillLevel"] = 1;
    skill["SkillCardNum"] = 0;
    // The skill becomes part of the server's state and must be there before the scene asks for its
    // result.
    server.setState("NewSkill", skill);
    runResult(Make(2, 3, true));
    ASSERT_TRUE(awaitReady());
    EXPECT_EQ(data()->m_ReadyPage, 0);
    EXPECT_EQ(account().SkillIndex, 13) << "Lee's type 4";
    // Beyond being chosen, the skill must also be recorded as owned.
    EXPECT_TRUE(data()->IsOwnedSkillByTypeNum(103, 4));
}

} // namespace

} // namespace result_test
