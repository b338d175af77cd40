// The card pack bought from the fusion screen.
#include "FusionTest.h"

#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "scenes/XManCardSelectPopup.h"

namespace fusion_test {
namespace {

constexpr int kCardPack = 51010021;
constexpr int kInventoryFullText = 40030026;

// The pack tests share one helper that changes the account, and each test then opens the screen
// itself. The account has to be prepared before OpenFusion, because the screen holds its own list
// of cards, which does not follow the account's map at once.
class FusionCardPackTest : public FusionTest {
protected:
    // Tops the map up to the given total rather than adding that many. With the five cards the
    // account starts with, 56 adds 51 and 5 adds none. Keys start at 100001, clear of the
    // fixture's card numbers, and because the loop tests the size, overwriting an existing key
    // would not end it early.
    void FillInventory(std::size_t cards) {
        auto& owned = account().XmanCardInfoMap;
        for (int number = 100001; owned.size() < cards; ++number) {
            owned[number] = XmanCardInfo{number, 72000100, 1, 0, 0, 0};
        }
    }
};

TEST_F(FusionCardPackTest, APackIsBoughtOnTheConfirmationsYesAndItsRevealRedrawsTheInventory) {
    server.setState("Gem", 40);
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    Choose(1002, {1003});
    tap(fusion->GetCardPackButton());
    auto* confirmation = dynamic_cast<BuyPopup*>(fusion->getChildByTag(kTagBuyPopup));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->GetContents(), kPopupContentsCardPack);
    EXPECT_EQ(confirmation->GetIndex(), kCardPack);
    // Outstanding traffic is let through before the count, so the empty list means nothing was
    // sent rather than that it has not arrived yet.
    settle();
    EXPECT_TRUE(requestsOf("buy_xmancard.do").empty()) << "the tap only asks";

    tapPopupButton(confirmation, kTagPopupStandardButton);
    // This has to be an assertion, since sent[0] below needs at least one request.
    ASSERT_TRUE(awaitRequests("buy_xmancard.do"));
    const auto sent = requestsOf("buy_xmancard.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("uidx"), "40213");
    // The confirmation knows the pack's index, yet the request goes out without an itemidx.
    EXPECT_EQ(sent[0].fields.count("itemidx"), 0u);
    EXPECT_EQ(account().Gem, 60);
    EXPECT_EQ(Ready()->m_pGemLabel->getString(), "60");
    // The five cards owned before plus the four from the pack make nine.
    EXPECT_EQ(account().XmanCardInfoMap.size(), 9u);
    EXPECT_EQ(account().XmanCardInfoMap.at(903).IsNew, 1);

    auto* reveal =
        dynamic_cast<XManCardSelectPopup*>(fusion->getChildByTag(CardUpgradePopup::kTagCardReveal));
    ASSERT_NE(reveal, nullptr);
    // The reveal cannot be dismissed from its first frame, so the test waits for it to become
    // closable before closing it.
    ASSERT_TRUE(framesUntil([reveal] { return reveal->IsClosable(); }));
    EXPECT_TRUE(showsText(reveal, Text(40030015)));
    EXPECT_EQ(fusion->GetInventory().size(), 5u) << "redrawn once the reveal closes";
    closeReveal(reveal);
    EXPECT_EQ(fusion->getChildByTag(CardUpgradePopup::kTagCardReveal), nullptr);
    EXPECT_EQ(fusion->GetInventory().size(), 9u);
    EXPECT_EQ(fusion->GetInventoryCountLabel()->getString(), "[ 09 / 60 ]");
    EXPECT_EQ(fusion->GetTarget(), std::optional<int>(1002)) << "the choice is kept";
    ASSERT_EQ(fusion->GetMaterials().size(), 1u);
    // The list is read again after the redraw, so the mark is looked for on the node that now
    // shows card 1003.
    for (const CardItem& card : fusion->GetInventory()) {
        if (card.DBIdx == 1003) {
            EXPECT_NE(card.node->getChildByTag(CardUpgradePopup::kTagCardMark), nullptr) << "checked again";
        }
    }
    EXPECT_EQ(fusion->GetChildPopupCount(), 0);
    tap(fusion->GetCardPackButton());
    EXPECT_NE(fusion->getChildByTag(kTagBuyPopup), nullptr) << "the screen answers touches again";
}

struct PackGateCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    std::size_t cards;
    int gems;
    // 0: the confirmation opens; 1: the gem shortage; else the message's string.
    int outcome;
};

class FusionPackGateTest : public FusionCardPackTest, public ::testing::WithParamInterface<PackGateCase> {};

// A pack brings four cards and the inventory holds 60, so 56 + 4 = 60 still fits and 57 + 4 = 61
// does not. The 57-card case has 500 gems, which leaves room as the one reason to refuse. The
// cases short of gems own five cards, so there the price alone decides.
TEST_P(FusionPackGateTest, ThePackIsOfferedWithRoomAndTheGemsItsConfirmationAsks) {
    const PackGateCase& c = GetParam();
    FillInventory(c.cards);
    account().Gem = c.gems;
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    tap(fusion->GetCardPackButton());
    seconds(0.15);
    if (c.outcome == 0) {
        EXPECT_NE(fusion->getChildByTag(kTagBuyPopup), nullptr);
        return;
    }
    EXPECT_EQ(fusion->getChildByTag(kTagBuyPopup), nullptr);
    if (c.outcome == 1) {
        auto* shortage = dynamic_cast<NotEnoughPopup*>(fusion->getChildByTag(kTagNotEnoughPopup));
        ASSERT_NE(shortage, nullptr);
        EXPECT_EQ(shortage->GetKind(), kNotEnoughGem);
        // The popup names the missing part, not the price: 59 gems leave 1 to find, 20 leave 40.
        EXPECT_EQ(shortage->GetAmount(), 60 - c.gems);
        tapPopupButton(shortage, kTagPopupStandardButton);
        seconds(0.3);
        auto* shop = dynamic_cast<TreasurePopup*>(fusion->getChildByTag(kTagTreasurePopup));
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetTab(), kTreasureTypeGem);
        return;
    }
    // An outcome other than 0 or 1 is itself the string number of the message to look for.
    MessagePopup* message = MessageOf(fusion, c.outcome);
    ASSERT_NE(message, nullptr);
    tapPopupButton(message, kTagPopupStandardButton);
    EXPECT_EQ(fusion->GetChildPopupCount(), 0);
}

// The pack's confirmation shows its price of 60 gems: that, not a fixed 20, is what is checked.
INSTANTIATE_TEST_SUITE_P(Packs, FusionPackGateTest,
                         ::testing::Values(PackGateCase{"FiftySixCards", 56, 60, 0},
                                           PackGateCase{"FiftySevenCards", 57, 500, kInventoryFullText},
                                           PackGateCase{"BelowItsPrice", 5, 59, 1},
                                           PackGateCase{"TwentyGemsAreNotEnough", 5, 20, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

class FusionPackFaultTest : public FusionCardPackTest, public ::testing::WithParamInterface<ReplyFault> {};

// Whatever way the reply fails, the purchase must leave gems and cards as they were, open no
// reveal and free the screen again.
TEST_P(FusionPackFaultTest, AFailedPurchaseShowsTheCommunicatorsPopupAndKeepsEverything) {
    GetParam().ApplyTo(server, "buy_xmancard.do");
    // A copy, not a reference, so that it keeps the old values if the purchase changes the
    // account.
    const AccountInfo before = account();
    CardUpgradePopup* fusion = OpenFusion();
    ASSERT_NE(fusion, nullptr);
    tap(fusion->GetCardPackButton());
    tapPopupButton(dynamic_cast<BasePopup*>(fusion->getChildByTag(kTagBuyPopup)), kTagPopupStandardButton);
    ASSERT_TRUE(awaitRequests("buy_xmancard.do"));
    EXPECT_EQ(account().Gem, before.Gem);
    EXPECT_EQ(account().XmanCardInfoMap.size(), before.XmanCardInfoMap.size());
    EXPECT_FALSE(fusion->IsBusy());
    EXPECT_EQ(fusion->getChildByTag(CardUpgradePopup::kTagCardReveal), nullptr);
    // For this kind the message lies over the fusion screen and has to be dismissed before the
    // close button is tapped.
    if (GetParam().kind == ReplyFault::kErrorCode) {
        MessagePopup* error = MessageOf(fusion, kFaultMessage);
        ASSERT_NE(error, nullptr);
        tapPopupButton(error, kTagPopupStandardButton);
    }
    // Closing by touch shows that the failed purchase has not left the screen blocked.
    tap(fusion->GetCloseButton());
    EXPECT_EQ(Fusion(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, FusionPackFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace fusion_test
