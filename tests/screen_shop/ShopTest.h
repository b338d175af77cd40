#pragma once

#include "MessageOf.h"
#include "ReplyFaults.h"
#include "ScreenTest.h"
#include "TopBarScene.h"

#include "app/BaseScene.h"
#include "popups/cards_shop/TreasurePopup.h"

#include <string>
#include <vector>

class BasePopup;
class XManCardSelectPopup;

namespace shop_test {

using testing_support::kFaultCode;
using testing_support::kFaultMessage;
using testing_support::kReplyFaults;
using testing_support::MessageOf;
using testing_support::ReplyFault;
using testing_support::TopBarScene;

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
    // The reveal popup on the shop once its reveal has ended (its title shows then), or null.
    XManCardSelectPopup* RevealOn(TreasurePopup* shop);
    static void SetText(int id, const std::string& text);
    static std::string Text(int id);
    // How many Java calls of the platform class's method were made.
    std::size_t JavaCalls(const std::string& method) const;
};

} // namespace shop_test
