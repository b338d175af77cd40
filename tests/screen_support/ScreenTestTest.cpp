/*
 * Tries the screen test support on a small scene of its own: a touch at a button's place runs the
 * menu callback, which sends a request, and the reply changes the account. The scene must be
 * running before its button is tapped.
 */
#include "ScreenTest.h"

#include "app/BaseScene.h"
#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"

namespace {

// A lobby-kind layer with one button that sends the stamina refresh.
class OneButtonScene : public BaseScene {
public:
    ENG_CREATE_FUNC(OneButtonScene)
    bool init() override {
        SceneKind = 1;
        if (!BaseScene::init() || !AddMainMenu()) {
            return false;
        }
        button =
            GGButtonItem::create(static_cast<GGButtonType>(7), 0, this, &OneButtonScene::menuRefreshCallback);
        button->setPosition(700, 150);
        m_pMainMenu->addChild(button);
        return true;
    }
    void menuRefreshCallback(eng::Ref*) { Request_RefreshBulra(); }
    GGButtonItem* button = nullptr;
};

class ScreenTestTest : public testing_support::ScreenTest {};

TEST_F(ScreenTestTest, ATapAtAButtonsPlaceReachesTheServerAndItsReplyTheAccount) {
    server.setState("Bulra", 9);
    server.setState("FreeBulra", 3);
    runScene(BaseScene::MakeScene<OneButtonScene>());
    auto* scene = runningLayer<OneButtonScene>();
    ASSERT_NE(scene, nullptr);

    // A touch far from the button at (700, 150) must send nothing, which shows that place counts.
    tapAt({100, 100});
    EXPECT_TRUE(requestsOf("refresh_bulra.do").empty());

    tap(scene->button);
    ASSERT_TRUE(awaitRequests("refresh_bulra.do"));
    const auto sent = requestsOf("refresh_bulra.do");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    // The reply's two parts are added: 9 Bulra and 3 free make 12.
    EXPECT_EQ(GGGameData::sharedGameData()->m_AccountInfo.Bulra, 12);
}

} // namespace
