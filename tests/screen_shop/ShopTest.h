#pragma once

#include "ReplyFault.h"
#include "ScreenTest.h"

#include "app/BaseScene.h"
#include "base/Create.h"
#include "popups/cards_shop/TreasurePopup.h"

#include <string>
#include <vector>

class BasePopup;
class MessagePopup;

namespace shop_test {

// A lobby-kind scene (kind 1): the top bar with its shop button, nothing else.
class TopBarScene : public BaseScene {
public:
    ENG_CREATE_FUNC(TopBarScene)
    TopBarScene() { SceneKind = 1; }
    bool init() override { return BaseScene::init() && AddMainMenu(); }
    std::string describe() const override { return "TopBarScene"; }
};

using testing_support::kFaultCode;
using testing_support::kFaultMessage;
using testing_support::kReplyFaults;
using testing_support::ReplyFault;

// The shop as the player meets it: the fixture account signed in, the top-bar scene running, the shop
// opened by a touch at the top bar's shop button.
class ShopTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    TopBarScene* Scene() const { return runningLayer<TopBarScene>(); }
    // Taps the top bar's shop button and waits for the pop-in; null when no shop opened.
    TreasurePopup* OpenShop();
    // Opens the shop and taps the tab.
    TreasurePopup* OpenShopOn(kTreasureType tab);
    TreasurePopup* Shop() const;
    // A tile tapped and, once the confirmation has popped in, its buy button.
    void BuyThroughConfirmation(int itemIndex);
    // Once the popup has popped in, a tap at its button of that tag (4 the standard YES, 1 the close).
    void TapPopupButton(BasePopup* popup, int buttonTag);
    // The message box on the node showing that string's text, or null.
    MessagePopup* MessageOf(eng::Node* parent, int stringId) const;
    static void SetText(int id, const std::string& text);
    static std::string Text(int id);
    // How many Java calls of the platform class's method were made.
    std::size_t JavaCalls(const std::string& method) const;
};

} // namespace shop_test
