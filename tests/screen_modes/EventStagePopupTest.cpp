/*
 * Opens the event stage list from the lobby and follows a stage from its button through the price
 * check and the paid server entry to the ready scene. The gold is compared with the price before a
 * request is sent, and too little leads to the shop instead. Once a request is out the popup stays
 * locked until the reply, and it is the reply that sets the gold, the stage record and the stage
 * to play. Held and faulty replies let the tests look at the moments in between.
 */
#include "ModesTest.h"

#include "DataFilePatch.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "scenes/EventStagePopup.h"
#include "scenes/ReadyScene.h"

namespace {

using modes_test::ModesTest;
using modes_test::ReplyFault;

// Stage 20001, so kFirst + 1 is 20002, the stage most of these tests enter.
constexpr int kFirst = EventStagePopup::kFirstStage;

class EventStagePopupTest : public ModesTest {
protected:
    EventStagePopup* Open() {
        open(lobby()->eventStageButton);
        return Popup();
    }
    EventStagePopup* Popup() const { return lobby() ? find<EventStagePopup>(lobby()) : nullptr; }
    // The buttons carry the stage key as their tag.
    eng::MenuItem* Button(int stage) const {
        return dynamic_cast<eng::MenuItem*>(Popup()->GetList()->getScrollMenu()->getChildByTag(stage));
    }
    // The row picture beside a stage's button.
    eng::Node* Row(int stage) const {
        // The pictures have no tag to go by. A row's picture shares the height of its button and
        // stands at x 328, so the button has to exist before its row can be found.
        const float y = Button(stage)->getPositionY();
        return find<eng::Node>(Popup()->GetList()->getContainer(),
                               [y](eng::Node* node) { return node->getPosition() == eng::Vec2(328, y); });
    }
    eng::MenuItem* CloseButton() const {
        return dynamic_cast<eng::MenuItem*>(Popup()->GetButtonMenu()->getChildByTag(kTagPopupCloseButton));
    }
    static void SetGold(int gold) { account().Gold = gold; }
};

TEST_F(EventStagePopupTest, ListsTheTenStagesWithTheirPricesEnemiesAndClearedOnes) {
    // The fixture account has cleared 20001.
    EventStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupSize(), eng::Size(701, 434)) << "whatever size the lobby passes";
    EXPECT_EQ(lobby()->m_nChildPopupCount, 1);
    for (int stage = kFirst; stage < kFirst + EventStagePopup::kStageCount; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_NE(Button(stage), nullptr);
        // Just the cleared first stage is disabled.
        EXPECT_EQ(Button(stage)->isEnabled(), stage != kFirst);
        char numeral[32];
        // The pictures are numbered from 01 to 10, so 20004 shows popup_romenum_04.png.
        std::snprintf(numeral, sizeof numeral, "popup_romenum_%02d.png", stage - 20000);
        EXPECT_EQ(framesShown(Row(stage), numeral), 1);
    }
    EXPECT_TRUE(showsText(Button(kFirst), "Sold out"));
    EXPECT_TRUE(showsText(Button(kFirst + 1), "2,000"));
    EXPECT_FALSE(showsText(Button(kFirst + 1), "Sold out"));
    EXPECT_TRUE(showsText(Button(kFirst + 8), "100,000"));
    EXPECT_TRUE(showsText(Button(kFirst + 9), "9,999,999")) << "a stage without a table row";

    // The enemy Z-Uzi of each row: 20002 brings slots 9 and 10, 20003 none, 20004 slot 0.
    EXPECT_EQ(framesShown(Row(kFirst + 1), "xman_upper_09.png"), 1);
    EXPECT_EQ(framesShown(Row(kFirst + 1), "xman_upper_10.png"), 1);
    EXPECT_EQ(framesShown(Row(kFirst + 3), "xman_upper_00.png"), 1);
    // A stage without enemies must show none of the twenty portraits, and has one
    // popup_edit_07.png in its row instead.
    for (int slot = 0; slot < 20; ++slot) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "xman_upper_%02d.png", slot);
        EXPECT_EQ(framesShown(Row(kFirst + 2), frame), 0) << frame;
    }
    EXPECT_EQ(framesShown(Row(kFirst + 2), "popup_edit_07.png"), 1);
    // The smallest offset is the upper end of the list, which is where it should open.
    EXPECT_EQ(popup->GetList()->getContentOffset().y, popup->GetList()->minContainerOffset().y) << "the top";
}

TEST_F(EventStagePopupTest, EveryButtonIsSoldOutOnceAllStagesAreCleared) {
    for (int stage = kFirst; stage < kFirst + EventStagePopup::kStageCount; ++stage) {
        // The records are written before the popup opens, as the list takes its sold out buttons
        // from them.
        GGGameData::sharedGameData()->UpdateEventStageInfo(stage, 3, 100, 10, 1);
    }
    ASSERT_NE(Open(), nullptr);
    for (int stage = kFirst; stage < kFirst + EventStagePopup::kStageCount; ++stage) {
        EXPECT_FALSE(Button(stage)->isEnabled()) << stage;
        EXPECT_TRUE(showsText(Button(stage), "Sold out")) << stage;
    }
}

// Holding the reply keeps the popup in its waiting state long enough to try the back key, the
// close button and a second stage. None of them may have an effect, and the gold stays at 12500
// until the reply is let through.
TEST_F(EventStagePopupTest, AChosenStageIsPaidThroughTheServerAndPlayedInTheReadyScene) {
    EventStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The reply will carry 10000, and with 500 of free gold the account ends at 10500.
    server.setState("Gold", 10000);
    server.holdAnswers("enter_eventstage.do");
    tap(Button(kFirst + 1));
    ASSERT_TRUE(server.waitForRequests("enter_eventstage.do", 1));
    EXPECT_TRUE(popup->IsBusy());
    backKey();
    tap(CloseButton());
    tap(Button(kFirst + 2));
    EXPECT_EQ(Popup(), popup) << "the popup waits for its reply";
    EXPECT_EQ(account().Gold, 12500);

    server.releaseHeld();
    ASSERT_NE(leftFor<ReadyScene>(), nullptr);
    const auto sent = requestsOf("enter_eventstage.do");
    ASSERT_EQ(sent.size(), 1u) << "a second stage cannot be paid for meanwhile";
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    EXPECT_EQ(sent[0].fields.at("dbnumber"), "3");
    EXPECT_EQ(sent[0].fields.at("stagekey"), "20002");
    EXPECT_EQ(sent[0].fields.count("loginkey"), 0u) << "the server's format";
    EXPECT_EQ(account().Gold, 10500) << "the reply's gold and free gold";
    GGGameData* data = GGGameData::sharedGameData();
    EXPECT_EQ(data->StageKind, kStageKind_Event);
    EXPECT_EQ(data->StageKey, 20002);
    ASSERT_EQ(account().EventStageInfoMap.count(20002), 1u);
    // Entering creates the stage's record but does not mark it as cleared.
    EXPECT_EQ(data->IsEventStageClear(20002), 0);
}

// The tap asks for 20002 while the server answers with 20004. The reply wins, both for the stage
// played and for the record created.
TEST_F(EventStagePopupTest, TheStageTheReplyNamesIsTheOnePlayed) {
    server.setState("EventStageKey", 20004);
    ASSERT_NE(Open(), nullptr);
    tap(Button(kFirst + 1));
    ASSERT_NE(leftFor<ReadyScene>(), nullptr);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKey, 20004);
    EXPECT_EQ(account().EventStageInfoMap.count(20004), 1u);
    EXPECT_EQ(account().EventStageInfoMap.count(20002), 0u);
}

// A reply of stage 0 is logged and otherwise treated as the end of the request: the popup stays,
// is no longer busy and can be closed.
TEST_F(EventStagePopupTest, AReplyNamingNoEventStageLeavesThePopupOpen) {
    server.setState("EventStageKey", 0);
    EventStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    tap(Button(kFirst + 1));
    ASSERT_TRUE(awaitRequests("enter_eventstage.do"));
    EXPECT_EQ(testing_support::CountLogLines("named no event stage"), 1);
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(popup->IsBusy());
    tap(CloseButton());
    EXPECT_EQ(Popup(), nullptr);
}

// The price of 20002 is 2000. With 2000 the entry goes through, and with 1999 the shortage popup
// names the missing 1.
TEST_F(EventStagePopupTest, ExactlyThePriceEntersAndOneGoldLessOpensTheShortageRoadToTheGoldTab) {
    struct Case {
        int gold;
        bool enters;
    };
    for (const Case c : {Case{2000, true}, Case{1999, false}}) {
        SCOPED_TRACE(c.gold);
        // Each round needs a fresh lobby, because the first one ends in the ready scene.
        runScene(BaseScene::MakeScene<modes_test::ModeLobby>(kSceneLayerPub));
        EventStagePopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        // Set after the popup is open, so the price check must read the account at the moment of
        // the tap.
        SetGold(c.gold);
        // The server counts over both rounds, so the second one is measured against the count
        // before its tap and not against 0.
        const std::size_t sent = server.requestCount("enter_eventstage.do");
        // The entry's reply replaces the scene, popup and all, in whichever frame it lands: held until the
        // popup has been read.
        server.holdAnswers("enter_eventstage.do");
        tap(Button(kFirst + 1));
        EXPECT_EQ(popup->GetChosenPrice(), 2000);
        if (c.enters) {
            server.releaseHeld();
            EXPECT_NE(leftFor<ReadyScene>(), nullptr);
            continue;
        }
        auto* shortage = dynamic_cast<NotEnoughPopup*>(popup->getChildByTag(kTagNotEnoughPopup));
        ASSERT_NE(shortage, nullptr);
        EXPECT_EQ(shortage->GetKind(), kNotEnoughGold);
        EXPECT_EQ(shortage->GetAmount(), 1);
        // The shortage belongs to the event popup, which is why the shop is then looked for
        // beneath that popup and not beneath the lobby.
        EXPECT_EQ(shortage->GetParentType(), POPUP_PARENT_POPUP);
        answer(shortage);
        seconds(0.25);
        TreasurePopup* shop = find<TreasurePopup>(popup);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetTab(), kTreasureTypeGold);
        EXPECT_EQ(server.requestCount("enter_eventstage.do"), sent);
    }
}

// Dragging upwards brings the later stages into view and ends at the largest offset, dragging
// downwards leads back to the smallest.
TEST_F(EventStagePopupTest, TheListScrollsBetweenItsEndsAndCloses) {
    EventStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    GGScrollView* list = popup->GetList();
    drag(eng::Vec2(480, 200), eng::Vec2(480, 450), 6);
    // The second drag makes up for whatever the first left short of the end, and the frames after
    // it let the list come to rest before its offset is compared.
    drag(eng::Vec2(480, 200), eng::Vec2(480, 450), 6);
    frames(30);
    EXPECT_EQ(list->getContentOffset().y, list->maxContainerOffset().y) << "the bottom";
    EXPECT_EQ(list->getContentOffset().x, 0);
    drag(eng::Vec2(480, 450), eng::Vec2(480, 130), 6);
    drag(eng::Vec2(480, 450), eng::Vec2(480, 130), 6);
    frames(30);
    EXPECT_EQ(list->getContentOffset().y, list->minContainerOffset().y) << "the top";

    tap(CloseButton());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby()->m_pMainMenu->isTouchEnabled());
}

// Runs a failing entry once for each kind of faulty reply.
class EventStageFaultTest : public EventStagePopupTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(EventStageFaultTest, AFailedEntryShowsOnTheLobbyAndKeepsTheGoldAndThePopup) {
    EventStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    GetParam().ApplyTo(server, "enter_eventstage.do");
    // Noted before the tap, since the kind of stage already set should still be there after the
    // failure.
    const int kind = GGGameData::sharedGameData()->StageKind;
    tap(Button(kFirst + 1));
    ASSERT_TRUE(awaitRequests("enter_eventstage.do"));
    MessagePopup* shown = message(lobby(), GetParam().message);
    ASSERT_NE(shown, nullptr);
    // Unlike the fusion popup's error message, this one hangs on the lobby and not on the popup
    // that sent the request.
    EXPECT_EQ(shown->getParent(), lobby());
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(popup->IsBusy());
    EXPECT_EQ(account().Gold, 12500);
    EXPECT_EQ(account().EventStageInfoMap.count(20002), 0u);
    EXPECT_EQ(GGGameData::sharedGameData()->StageKind, kind);
    // For an error code the test goes on to show that, with the message answered, the popup closes
    // normally and the lobby counts no popup any more.
    if (GetParam().kind == ReplyFault::kErrorCode) {
        answer(shown);
        tap(CloseButton());
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, EventStageFaultTest, ::testing::ValuesIn(modes_test::ReplyFaults()),
                         modes_test::FaultName);

} // namespace
