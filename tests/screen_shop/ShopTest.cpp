/*
 * Drives the shop by touch for the shop tests. SetUp signs the account in and starts the top-bar
 * scene; after that the helpers open the shop, choose a tab, tap a tile and answer its
 * confirmation. Popups are looked up afresh by tag or type under the running scene, so no pointer
 * is kept between calls.
 */
#include "ShopTest.h"

#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "scenes/XManCardSelectPopup.h"

namespace shop_test {

namespace {

// The top bar's shop button.
const eng::Vec2 kShopButton(880, 597);
constexpr double kPopInSeconds = 0.25;

} // namespace

// The order matters: signing in needs the base set up, and the scene starts on a filled account. A
// fatal failure in a called function ends only that function, hence the wrapper around the
// sign-in.
void ShopTest::SetUp() {
    ScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    // As the fixture's update information has it ("Data/GameUpdateInfo_AOS.dat").
    GGGameData::sharedGameData()->m_CanBuyOneXManCard = true;
    runScene(BaseScene::MakeScene<TopBarScene>());
    ASSERT_NE(Scene(), nullptr);
}

XManCardSelectPopup* ShopTest::RevealOn(TreasurePopup* shop) {
    XManCardSelectPopup* reveal = shop ? find<XManCardSelectPopup>(shop) : nullptr;
    if (!reveal || !framesUntil([reveal] { return reveal->IsClosable(); })) {
        return nullptr;
    }
    return reveal;
}

TreasurePopup* ShopTest::Shop() const {
    return Scene() ? dynamic_cast<TreasurePopup*>(Scene()->getChildByTag(kTagTreasurePopup)) : nullptr;
}

TreasurePopup* ShopTest::OpenShop() {
    tapAt(kShopButton);
    seconds(kPopInSeconds);
    return Shop();
}

TreasurePopup* ShopTest::OpenShopOn(kTreasureType tab) {
    TreasurePopup* shop = OpenShop();
    if (shop) {
        tap(shop->GetTabArea(tab));
    }
    return shop;
}

void ShopTest::BuyThroughConfirmation(int itemIndex) {
    TreasurePopup* shop = Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetTile(itemIndex), nullptr);
    tap(shop->GetTile(itemIndex));
    auto* confirmation = dynamic_cast<BasePopup*>(shop->getChildByTag(kTagBuyPopup));
    ASSERT_NE(confirmation, nullptr) << "no confirmation for " << itemIndex;
    TapPopupButton(confirmation, kTagPopupStandardButton);
}

void ShopTest::TapPopupButton(BasePopup* popup, int buttonTag) {
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetButtonMenu(), nullptr);
    // A popup's buttons are tapped only after its pop-in.
    seconds(kPopInSeconds);
    tap(popup->GetButtonMenu()->getChildByTag(buttonTag));
}

void ShopTest::SetText(int id, const std::string& text) {
    // An id not yet in the map gets a new entry.
    GGGameData::sharedGameData()->m_mapStringData[id].String = text;
}

std::string ShopTest::Text(int id) {
    return GGGameData::sharedGameData()->GetStringData(id);
}

std::size_t ShopTest::JavaCalls(const std::string& method) const {
    return java->callsOf("com/Platform/PlatformManager", method).size();
}

} // namespace shop_test
