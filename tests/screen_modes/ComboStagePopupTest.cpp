/*
 * Opens the combo stage popup from the lobby and checks its two ways out. Start picks one of five
 * stages and moves on to the ready scene without asking the server, while close returns to the
 * lobby and leaves the chosen stage as it was. The chosen stage lives in the shared GGGameData,
 * which is where the tests read it.
 */
#include "ModesTest.h"

#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "scenes/ComboStagePopup.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"

#include <cstdlib>
#include <set>

namespace {

using modes_test::ModesTest;

class ComboStagePopupTest : public ModesTest {
protected:
    ComboStagePopup* Open() {
        open(lobby()->comboButton);
        return Popup();
    }
    ComboStagePopup* Popup() const { return lobby() ? find<ComboStagePopup>(lobby()) : nullptr; }
    // The start button at (370, 47) of the frame, and the close button.
    eng::MenuItem* StartButton() const {
        // The button is recognised by its exact position, so moving it in the popup makes this
        // return null.
        return find<eng::MenuItem>(Popup()->GetButtonMenu(), [](eng::MenuItem* item) {
            return item->getPosition() == eng::Vec2(370, 47);
        });
    }
    eng::MenuItem* CloseButton() const {
        return dynamic_cast<eng::MenuItem*>(Popup()->GetButtonMenu()->getChildByTag(kTagPopupCloseButton));
    }
};

TEST_F(ComboStagePopupTest, StartPlaysAComboStageInTheReadySceneWhoseHomeLeadsBackToTheLobby) {
    ComboStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetPopupSize(), eng::Size(466, 326)) << "whatever size the lobby passes";
    EXPECT_TRUE(showsText(popup, "Start"));
    tap(StartButton());
    ReadyScene* ready = leftFor<ReadyScene>();
    ASSERT_NE(ready, nullptr);
    GGGameData* data = GGGameData::sharedGameData();
    EXPECT_EQ(data->StageKind, kStageKind_Combo);
    EXPECT_GE(data->StageKey, 1);
    EXPECT_LE(data->StageKey, 5);
    // The total equals the number of get_userinfo.do requests, so starting the stage sent nothing
    // else.
    EXPECT_TRUE(server.requests().size() == requestsOf("get_userinfo.do").size()) << "no server operation";

    tap(ready->GetHomeButton());
    EXPECT_NE(leftFor<PubScene>(), nullptr);
}

TEST_F(ComboStagePopupTest, EveryComboStageCanComeUpAndOnlyThose) {
    ComboStagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // A fixed seed makes the hundred picks the same on each run.
    srand48(26);
    std::set<int> picked;
    for (int start = 0; start < 100; ++start) {
        // The callback is called directly because a tap would leave for the ready scene after the
        // first pick. Comparing whole sets then catches both a stage that does not come up and one
        // outside 1 to 5.
        popup->menuStartCallback(nullptr);
        picked.insert(GGGameData::sharedGameData()->StageKey);
    }
    EXPECT_EQ(picked, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ComboStagePopupTest, CloseEndsTheTrainingOfferAndLeavesTheStageAlone) {
    GGGameData* data = GGGameData::sharedGameData();
    // Values that a combo start would overwrite, so a close that wrongly picked a stage would
    // show.
    data->StageKind = kStageKind_FirstArea;
    data->StageKey = 4;
    // A pending offer, which closing the popup has to reset to 0.
    account().XManTrainingResult = 1;
    ASSERT_NE(Open(), nullptr);
    tap(CloseButton());
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(account().XManTrainingResult, 0);
    EXPECT_EQ(data->StageKind, kStageKind_FirstArea);
    EXPECT_EQ(data->StageKey, 4);
    EXPECT_EQ(lobby()->m_nChildPopupCount, 0);
    EXPECT_TRUE(lobby()->m_pMainMenu->isTouchEnabled());
}

} // namespace
