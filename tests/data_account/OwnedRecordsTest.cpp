/*
 * Checks the rules by which owned records change: stages, rewards, the extreme wave, items, cards
 * and X-Men. Tests write through data and read back through its getters or the fields of
 * account(). Some records only rise, some are overwritten and some are merged, and each test feeds
 * a better and a worse value to tell these apart. Card tests go one step further, since a card
 * change also updates the X-Man sharing its base index and the badges.
 */
#include "AccountFixture.h"

#include "base/Random.h"

#include <set>

namespace data_account_test {
namespace {

class OwnedRecordsTest : public AccountTest {
protected:
    // The number identifies one card, while several cards may share a base; the tests rely on that
    // to fold three cards into one X-Man.
    static XmanCardInfo Card(int number, int base, int level, int exp, std::uint8_t isNew = 0) {
        XmanCardInfo card;
        card.DBIdx = number;
        card.XManBaseIdx = base;
        card.XManLevel = level;
        card.XManExp = exp;
        card.IsNew = isNew;
        return card;
    }
};

TEST_F(OwnedRecordsTest, StageRecordsOnlyRise) {
    // An update for a castle that was never added creates no record.
    data->UpdateStageInfo(5, 3, 100, 10);
    EXPECT_EQ(data->GetStageInfoWithCastleNum(5), nullptr);

    data->AddStage(5);
    // The pointer is kept through the later updates, which change this same record in place.
    StageInfo* stage = data->GetStageInfoWithCastleNum(5);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->Stage, 2);
    EXPECT_EQ(stage->IsNew, 1);

    // Any update clears the new mark, even the first.
    data->UpdateStageInfo(5, 2, 900, 12);
    EXPECT_EQ(stage->Star, 2);
    EXPECT_EQ(stage->IsNew, 0);
    // Each field keeps its own best: 3 stars and combo 20 come from this call, score 900 from the
    // one before. The weaker call after it changes nothing.
    data->UpdateStageInfo(5, 3, 500, 20);
    data->UpdateStageInfo(5, 1, 100, 3);
    EXPECT_EQ(stage->Star, 3);
    EXPECT_EQ(stage->HighScore, 900);
    EXPECT_EQ(stage->MaxCombo, 20);

    // Adding a known castle again changes nothing.
    data->AddStage(5);
    EXPECT_EQ(data->GetStageInfoWithCastleNum(5)->Star, 3);
}

TEST_F(OwnedRecordsTest, EventStageRecordsAreOverwritten) {
    EXPECT_EQ(data->IsEventStageClear(20001), 0);
    // Unlike a castle stage, an event stage needs no earlier add. The second call replaces every
    // value with a lower one and takes the clear mark back to 0.
    data->UpdateEventStageInfo(20001, 3, 5000, 30, 1);
    data->UpdateEventStageInfo(20001, 1, 200, 2, 0);
    const StageInfo& record = account().EventStageInfoMap.at(20001);
    EXPECT_EQ(record.Stage, 100);
    EXPECT_EQ(record.Star, 1);
    EXPECT_EQ(record.HighScore, 200);
    EXPECT_EQ(record.MaxCombo, 2);
    EXPECT_EQ(data->IsEventStageClear(20001), 0);
    EXPECT_EQ(data->GetStageInfoWithCastleNum(20001), nullptr);
}

TEST_F(OwnedRecordsTest, StarCountsLeaveOutExtremeAndEventRecords) {
    // Pairs of castle number and stars. The three stars of 10001 must not show up in the counts.
    const int stars[][2] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {10001, 3}};
    for (const auto& s : stars) {
        data->AddStage(s[0]);
        data->UpdateStageInfo(s[0], s[1], 0, 0);
    }
    int one = -1, two = -1, three = -1;
    data->GetStageStarCount(&one, &two, &three);
    // The counts are cumulative: castles 1, 2 and 3 have at least one star, castles 1 and 2 at
    // least two, and castle 1 alone has three.
    EXPECT_EQ(one, 3);
    EXPECT_EQ(two, 2);
    EXPECT_EQ(three, 1);
}

TEST_F(OwnedRecordsTest, PendingRewardsOfOneIndexAddUp) {
    data->AddRewardData(ListRewardData{1, 54010001, 1, 5, 0, 0});
    data->AddRewardData(ListRewardData{2, 52010003, 0, 1, 0, 0});
    // The index of the first reward comes again, so no third entry appears. Its value is added, 5
    // + 7 = 12, while type, level and result are taken from the newer reward. The merged entry
    // stays at position 0.
    data->AddRewardData(ListRewardData{3, 54010001, 2, 7, 9, 1});
    ASSERT_EQ(data->GetRewardCount(), 2);
    const ListRewardData* merged = data->GetRewardData(0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->RewardValue, 12);
    EXPECT_EQ(merged->Type, 3);
    EXPECT_EQ(merged->RewardLevel, 2);
    EXPECT_EQ(merged->ResultValue, 9);
    // Positions run from 0 to count - 1, so 2 is already outside.
    EXPECT_EQ(data->GetRewardData(2), nullptr);
    EXPECT_EQ(data->GetRewardData(-1), nullptr);
    data->ClearRewardData();
    EXPECT_EQ(data->GetRewardCount(), 0);
}

// Every pending reward can be drawn, each draw is one of them, and an empty list gives none.
TEST_F(OwnedRecordsTest, ARandomRewardIsOneOfThePending) {
    EXPECT_EQ(data->GetRewardRandom(), nullptr);
    data->AddRewardData(ListRewardData{1, 54010001, 1, 5, 0, 0});
    data->AddRewardData(ListRewardData{2, 52010003, 0, 1, 0, 0});
    data->AddRewardData(ListRewardData{4, 52010004, 0, 2, 0, 0});
    std::set<int> drawn;
    // A fixed seed makes the 60 draws repeatable, so the check that all three rewards turn up
    // cannot fail by chance.
    eng::Random::seed(5);
    for (int i = 0; i < 60; ++i) {
        const ListRewardData* reward = data->GetRewardRandom();
        ASSERT_NE(reward, nullptr);
        // Subtracting pointers needs the rewards to lie in one contiguous array; the two bounds
        // show that the draw points into the list itself and not at a copy.
        ASSERT_GE(reward - data->GetRewardData(0), 0);
        ASSERT_LT(reward - data->GetRewardData(0), data->GetRewardCount());
        drawn.insert(reward->RewardIdx);
    }
    EXPECT_EQ(drawn, (std::set<int>{54010001, 52010003, 52010004}));
    data->ClearRewardData();
    EXPECT_EQ(data->GetRewardRandom(), nullptr);
}

TEST_F(OwnedRecordsTest, TheExtremeRecordMovesOnlyUp) {
    account().MaxExtreamWave = 15;
    data->SetMaxExtreamWave(23);
    EXPECT_EQ(account().MaxExtreamWave, 23);
    EXPECT_EQ(account().ExtreamStartWave, 21);
    EXPECT_EQ(account().ReportExtreamWave, 23);
    // A lower wave is stored only as the last one; the maximum and the start wave of 21, which
    // came from 23, stay.
    data->SetMaxExtreamWave(10);
    EXPECT_EQ(account().MaxExtreamWave, 23);
    EXPECT_EQ(account().ExtreamStartWave, 21);
    EXPECT_EQ(account().LastExtreamWave, 10);
}

TEST_F(OwnedRecordsTest, AnItemIsMarkedNewOnlyWhenItsCountRises) {
    data->SetAccountItemInfo(ItemInfo{52010001, 5, 0});
    data->SetAccountItemInfo(ItemInfo{52010001, 3, 0});
    EXPECT_EQ(data->GetItemInfoByItemIndex(52010001)->IsNew, 0);
    EXPECT_EQ(data->GetItemInfoByItemIndex(52010001)->ItemNum, 3);
    // The count is compared with the previous one and not with the highest: 4 is a rise over 3
    // although 5 was held before.
    data->SetAccountItemInfo(ItemInfo{52010001, 4, 0});
    EXPECT_EQ(data->GetItemInfoByItemIndex(52010001)->IsNew, 1);
    EXPECT_TRUE(data->IsAccountItemWithNum(52010001, 4));
    EXPECT_FALSE(data->IsAccountItemWithNum(52010001, 5));
    // An item that is not owned fails even when the wanted number is 0.
    EXPECT_FALSE(data->IsAccountItemWithNum(52010002, 0));
}

TEST_F(OwnedRecordsTest, CardsFoldIntoTheirXman) {
    const int base = 72000300;
    data->SetAccountXmanCardInfo(Card(11, base, 2, 40, 1));
    EXPECT_EQ(account().LobbyXmanBadge, 1);
    // Level decides first and experience second: 70 beats 40 at level 2, but 99 at level 1 does
    // not count.
    data->SetAccountXmanCardInfo(Card(12, base, 2, 70));
    data->SetAccountXmanCardInfo(Card(13, base, 1, 99));
    XmanInfo* xman = data->GetOwnedXmanInfoByBaseIndex(base);
    ASSERT_NE(xman, nullptr);
    EXPECT_EQ(xman->XManLevel, 2);
    EXPECT_EQ(xman->XManExp, 70);
    EXPECT_TRUE(data->IsAccountXMan(base));
    // Base 72000300 is slot 2, in line with 72000100 + slot * 100 used further down.
    EXPECT_TRUE(data->IsOwnedXmanBySlot(2));
    EXPECT_TRUE(data->IsOwnedXmanByAnimchar(54));

    // A level rise of a held card keeps its old level and marks it; unknown cards are ignored.
    account().LobbyXmanBadge = 0;
    data->UpdateAccountXmanCardInfo(13, 4, 5);
    data->UpdateAccountXmanCardInfo(999, 5, 0);
    const XmanCardInfo* card = data->GetAccountXmanCardInfo(13);
    EXPECT_EQ(card->XManPrevLevel, 1);
    EXPECT_EQ(card->IsNew, 1);
    EXPECT_EQ(account().LobbyXmanBadge, 1);
    EXPECT_EQ(account().TopBarCardBadge, 0);
    // The X-Man follows its best card from 2 to 4, and its previous level is its own 2, not the
    // card's 1.
    EXPECT_EQ(xman->XManLevel, 4);
    EXPECT_EQ(xman->XManPrevLevel, 2);
    EXPECT_EQ(account().XmanCardInfoMap.size(), 3u);

    // Losing the best card and rebuilding gives the best of what is left, with no badge.
    data->DeleteAccountXmanCardInfo(13);
    account().LobbyXmanBadge = 0;
    // Rebuilding goes through the remaining cards 11 and 12, so level 2 with 70 comes back. The
    // badge is zeroed first to show that this raises none.
    data->UpdateAllAccountXmanInfoNew();
    // Looked up again because the rebuild may have replaced the record behind the old pointer.
    xman = data->GetOwnedXmanInfoByBaseIndex(base);
    EXPECT_EQ(xman->XManLevel, 2);
    EXPECT_EQ(xman->XManExp, 70);
    EXPECT_EQ(xman->XManPrevLevel, 2);
    EXPECT_EQ(account().LobbyXmanBadge, 0);
}

TEST_F(OwnedRecordsTest, TheUpgradePopupIsOfferedUntilEveryXmanIsAtTheTop) {
    for (int slot = 0; slot < 20; ++slot) {
        // Level 5 is the top, so 20 X-Men at 5 leave nothing to upgrade.
        data->SetAccountXmanInfo(XmanInfo{72000100 + slot * 100, 5, 0, 0, 0, 0});
    }
    EXPECT_FALSE(data->CanUseXManUpgradePopup());
    int owned = 0, top = 0;
    data->GetXManCount(&owned, &top);
    EXPECT_EQ(owned, 20);
    EXPECT_EQ(top, 20);
    // A known X-Man takes the level and add-rate value and loses its new mark.
    data->SetAccountXmanInfo(XmanInfo{72000100, 3, 0, 0, 10, 1});
    EXPECT_TRUE(data->CanUseXManUpgradePopup());
    EXPECT_EQ(data->GetOwnedXmanInfoByBaseIndex(72000100)->IsNew, 0);
    // Index 72000103 finds the record stored under 72000100.
    EXPECT_FLOAT_EQ(data->GetXManMixAddRate(72000103), 2.0f);
}

} // namespace
} // namespace data_account_test
