#include "PopupHost.h"
#include "ResultScreenTest.h"

#include "app/GGButtonItem.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/RewardPopup.h"

#include <string>

namespace result_test {

namespace {

class RewardPopupTest : public ResultScreenTest {
protected:
    void SetUp() override {
        ResultScreenTest::SetUp();
        data()->StageKind = 2;
        data()->StageKey = 6;
        runScene(PopupHost::scene(4));
        host = runningLayer<PopupHost>();
        ASSERT_NE(host, nullptr);
        popup = RewardPopup::create(eng::Size(621, 318));
        ASSERT_NE(popup, nullptr);
        popup->SetOKButtonHendler(host, &PopupHost::OnRewardOK);
        host->addChild(popup, 61);
    }

    // Taps the card at that position and waits for the server's draw.
    bool Pick(int position, std::size_t requests = 1) {
        tap(popup->GetCard(position));
        return awaitRequests("select_reward.do", requests);
    }

    // Frames until the picked card has turned into the reward.
    bool Flipped() {
        return playUntil([this] { return popup->GetRewardCard() && popup->GetRewardCard()->isVisible(); }, 1);
    }

    static bool Shows(eng::Node* root, const char* frame) {
        eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
        return find<eng::Sprite>(root, [wanted](eng::Sprite* sprite) {
                   return sprite->isFrameDisplayed(wanted);
               }) != nullptr;
    }

    PopupHost* host = nullptr;
    RewardPopup* popup = nullptr;
};

struct DrawCase {
    const char* name;
    int type;
    int index;
    int value;
    // The picture and caption of the reward card; empty for none.
    const char* icon;
    std::string caption;
    int gold;
    int gems;
    bool pending;
};

class RewardDrawTest : public RewardPopupTest, public ::testing::WithParamInterface<DrawCase> {};

// The picked card asks the server what it holds and turns into it: the reward is the account's, waits in
// the pending list, and the card's OK hands control back.
TEST_P(RewardDrawTest, ThePickedCardTurnsIntoWhatTheServerDrew) {
    const DrawCase& c = GetParam();
    server.setState("RewardType", c.type);
    server.setState("RewardIdx", c.index);
    server.setState("RewardValue", c.value);
    ASSERT_TRUE(Pick(1));
    const auto sent = requestsOf("select_reward.do").at(0);
    EXPECT_TRUE(sent.enciphered);
    EXPECT_EQ(sent.fields.at("stage"), "2");
    EXPECT_EQ(sent.fields.at("castle"), "6");
    EXPECT_EQ(sent.fields.at("quest"), "1");
    ASSERT_TRUE(Flipped());
    EXPECT_FALSE(popup->GetCard(1)->isVisible());
    EXPECT_EQ(account().Gold, c.gold);
    EXPECT_EQ(account().Gem, c.gems);
    eng::Node* card = popup->GetRewardCard();
    if (*c.icon) {
        EXPECT_TRUE(Shows(card, c.icon)) << c.icon;
    }
    EXPECT_EQ(Shows(card, "popup_skull_01.png"), c.type == -1);
    if (!c.caption.empty()) {
        EXPECT_TRUE(showsText(card, c.caption)) << c.caption;
    }
    EXPECT_EQ(data()->GetRewardCount(), c.pending ? 1 : 0);
    if (c.pending) {
        EXPECT_EQ(data()->GetRewardData(0)->Type, c.type);
        EXPECT_EQ(data()->GetRewardData(0)->RewardValue, c.value);
    }
    tap(popup->GetOKButton());
    EXPECT_EQ(host->okPresses, 1);
    tap(popup->GetOKButton());
    EXPECT_EQ(host->okPresses, 1) << "the card hands control back once";
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RewardDrawTest,
    ::testing::Values(DrawCase{"Gold", 0, 0, 300, "common_icon_gold.png", "300 Gold", 12800, 100, true},
                      DrawCase{"Gems", 2, 0, 40, "common_icon_gem.png", "40 Gems", 12500, 140, true},
                      DrawCase{"Item", 4, 54010002, 2, "item_thumb_02.png", "", 12500, 100, true},
                      DrawCase{"Nothing", -1, 0, 0, "", "", 12500, 100, false},
                      DrawCase{"AnotherKind", 3, 0, 9, "", "", 12500, 100, true}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// An item goes into the account with the count the server holds, and the next ready scene opens on its
// item page with that item chosen.
TEST_F(RewardPopupTest, AnItemOpensTheNextReadySceneOnItsPage) {
    server.setState("RewardType", 4);
    server.setState("RewardIdx", 54010001);
    server.setState("RewardValue", 2);
    ASSERT_TRUE(Pick(0));
    ASSERT_TRUE(Flipped());
    EXPECT_EQ(data()->GetItemInfoByItemIndex(54010001)->ItemNum, 6) << "4 owned + 2";
    EXPECT_EQ(data()->m_ReadyPage, 1);
    EXPECT_EQ(account().ItemIndex, 54010001 - 52010001);
    EXPECT_TRUE(showsText(popup->GetRewardCard(), data()->GetStringData(35010201)));
}

TEST_F(RewardPopupTest, ASecondCardCannotBePicked) {
    ASSERT_TRUE(Pick(0));
    tap(popup->GetCard(2));
    settle();
    EXPECT_EQ(requestsOf("select_reward.do").size(), 1u);
    EXPECT_TRUE(popup->GetCard(2)->isVisible());
    EXPECT_EQ(popup->GetPickedCard(), RewardPopup::kFirstCardTag);
}

// While the tutorial holds the popup, the tap the tutorial asks for picks nothing; the next one picks.
TEST_F(RewardPopupTest, TheTutorialsTapPicksNothing) {
    popup->m_bTutorial = true;
    tap(popup->GetCard(0));
    settle();
    EXPECT_TRUE(requestsOf("select_reward.do").empty());
    EXPECT_FALSE(popup->m_bTutorial);
    ASSERT_TRUE(Pick(0));
}

struct FailureCase {
    const char* name;
    bool transfer;
    int popupTag;
};

class RewardFailureTest : public RewardPopupTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed draw shows the reply check's popup, gives nothing and gives the cards back, so another pick can
// still win the reward and the battle goes on.
TEST_P(RewardFailureTest, AFailedDrawGivesTheCardsBack) {
    if (GetParam().transfer) {
        server.failWithStatus("select_reward.do", 500);
    } else {
        server.answerErrorCode("select_reward.do", 100);
    }
    ASSERT_TRUE(Pick(0));
    EXPECT_NE(host->getChildByTag(GetParam().popupTag), nullptr);
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(data()->GetRewardCount(), 0);
    EXPECT_EQ(popup->GetRewardCard(), nullptr);
    EXPECT_EQ(popup->GetPickedCard(), -1);
    EXPECT_FALSE(popup->IsBusy());
    if (GetParam().transfer) {
        return;
    }
    server.clearFault("select_reward.do");
    backKey();
    ASSERT_TRUE(Pick(2, 2));
    ASSERT_TRUE(Flipped());
    EXPECT_EQ(account().Gold, 12800);
    tap(popup->GetOKButton());
    EXPECT_EQ(host->okPresses, 1);
}

INSTANTIATE_TEST_SUITE_P(Failures, RewardFailureTest,
                         ::testing::Values(FailureCase{"ErrorCode", false, kTagMessagePopup},
                                           FailureCase{"TransferFails", true, kTagRestartMessage}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

} // namespace

} // namespace result_test
