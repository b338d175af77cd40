/*
 * Builds the two card-shop popups directly with their create() on a running base scene, then reads
 * back tags, labels and buttons. Both popups take their texts and prices from the shared game
 * data, so a test changes that data before it calls create(). Shortage and offer cases are tables
 * of parameters in which an empty expected string stands for a label that must not exist. The gem
 * pack test also changes the account between popups, since a name is checked on a newly created
 * popup for each state.
 */
#include "ScreenTest.h"

#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "popups/cards_shop/BuyPopup.h"
#include "popups/cards_shop/NotEnoughPopup.h"
#include "resources/LabelTTF.h"

namespace {

class ShopPopupsTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        runScene(BaseScene::scene());
    }
    // Writes through operator[], so an id without a row gets one, while an existing row keeps its
    // other fields. The data is a shared singleton: set the text before creating the popup that
    // shows it.
    static void SetText(int id, const std::string& text) {
        GGGameData::sharedGameData()->m_mapStringData[id].String = text;
    }
    static std::string Text(int id) { return GGGameData::sharedGameData()->GetStringData(id); }
};

struct ShortageCase {
    _kPopupNotEnoughType kind;
    int index;
    int amount;
    // Empty: the panel and its button only.
    std::string text;
};

class NotEnoughTextTest : public ShopPopupsTest, public testing::WithParamInterface<ShortageCase> {};

// The three texts differ in wording, so the label also proves which string id the kind selected.
// Gold uses %s because its amount arrives already grouped: 12345 becomes "12,345". Gems and Bulra
// use %d and stay ungrouped: 1234 is shown as "1234".
TEST_P(NotEnoughTextTest, TheTextShowsTheShortfallInTheCurrencysForm) {
    SetText(33010220, "%d gems short");
    SetText(33010221, "%s gold short");
    SetText(33010222, "%d Bulra short");
    const ShortageCase& c = GetParam();
    NotEnoughPopup* popup =
        NotEnoughPopup::create(eng::Size(366, 272), kPopupBtn2, c.kind, c.index, c.amount);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagNotEnoughPopup);
    if (c.text.empty()) {
        // The label itself must be missing; a label holding an empty text would fail here.
        EXPECT_EQ(popup->GetTextLabel(), nullptr);
    } else {
        ASSERT_NE(popup->GetTextLabel(), nullptr);
        EXPECT_EQ(popup->GetTextLabel()->getString(), c.text);
    }
    // kPopupBtn2 gives the standard button without a close button, unlike the kPopupBtn1 used for
    // the buy popups below.
    ASSERT_NE(popup->GetButtonMenu(), nullptr);
    EXPECT_NE(popup->GetButtonMenu()->getChildByTag(kTagPopupStandardButton), nullptr);
    EXPECT_EQ(popup->GetButtonMenu()->getChildByTag(kTagPopupCloseButton), nullptr);
}

// The item kinds pass a row index, the plain kinds pass 0. The last case combines an index of
// 99999999 with an amount of 5 and still expects a panel, but no text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotEnoughTextTest,
    testing::Values(ShortageCase{kNotEnoughGold, 0, 12345, "12,345 gold short"},
                    ShortageCase{kNotEnoughGem, 0, 1234, "1234 gems short"},
                    ShortageCase{kNotEnoughItemGem, 52010001, 1234, "1234 gems short"},
                    ShortageCase{kNotEnoughBulra, 0, 1, "1 Bulra short"},
                    // Kind 0 shows the item's own gold price (300), not the amount passed.
                    ShortageCase{kNotEnoughItemGold, 52010001, 9, "300 gold short"},
                    ShortageCase{kNotEnoughItemGem2, 99999999, 5, ""}));

// The gold text is filled with a string, so a leading %d does not fit it, and %n would make a
// printf call write through an argument. The text must therefore come out unformatted, with the 77
// appearing nowhere.
TEST_F(ShopPopupsTest, ATextWhoseConversionDoesNotFitIsShownAsItStands) {
    SetText(33010221, "%d%s%n gold short");
    NotEnoughPopup* popup = NotEnoughPopup::create(eng::Size(366, 272), kPopupBtn2, kNotEnoughGold, 0, 77);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTextLabel()->getString(), "%d%s%n gold short");
}

// ShopTab() is static and needs no popup. An item kind leads to the same tab as the plain kind of
// its currency.
TEST_F(ShopPopupsTest, TheShopTabSellsWhatWasShort) {
    EXPECT_EQ(NotEnoughPopup::ShopTab(kNotEnoughItemGold), kTreasureTypeGold);
    EXPECT_EQ(NotEnoughPopup::ShopTab(kNotEnoughGold), kTreasureTypeGold);
    EXPECT_EQ(NotEnoughPopup::ShopTab(kNotEnoughItemGem), kTreasureTypeGem);
    EXPECT_EQ(NotEnoughPopup::ShopTab(kNotEnoughGem), kTreasureTypeGem);
    EXPECT_EQ(NotEnoughPopup::ShopTab(kNotEnoughBulra), kTreasureTypeBulra);
}

// The two empty strings differ in meaning: an empty price expects no price label, while an empty
// name still expects a name label with no text in it.
struct OfferCase {
    _kPopupContents contents;
    int index;
    std::string name;
    std::string price;
};

class BuyOfferTest : public ShopPopupsTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(BuyOfferTest, TheConfirmationNamesAndPricesWhatIsForSale) {
    const OfferCase& c = GetParam();
    BuyPopup* popup = BuyPopup::create(eng::Size(366, 272), kPopupBtn1, c.contents, c.index);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), kTagBuyPopup);
    EXPECT_EQ(popup->GetContents(), c.contents);
    ASSERT_NE(popup->GetNameLabel(), nullptr);
    EXPECT_EQ(popup->GetNameLabel()->getString(), c.name);
    if (c.price.empty()) {
        EXPECT_EQ(popup->GetPriceLabel(), nullptr);
    } else {
        ASSERT_NE(popup->GetPriceLabel(), nullptr);
        EXPECT_EQ(popup->GetPriceLabel()->getString(), c.price);
    }
    // These checks also run for the missing rows, so a popup without an offer can still be closed.
    EXPECT_NE(popup->GetButtonMenu()->getChildByTag(kTagPopupStandardButton), nullptr);
    EXPECT_NE(popup->GetButtonMenu()->getChildByTag(kTagPopupCloseButton), nullptr);
}

// Item 52010001 costs 300 here, the same row price that the shortage case for that index shows.
INSTANTIATE_TEST_SUITE_P(Contents, BuyOfferTest,
                         testing::Values(OfferCase{kPopupContentsXmanSlot, 2, "Open slot", "50"},
                                         OfferCase{kPopupContentsItem, 52010001, "Goat", "300"},
                                         // A missing row: an empty confirmation with working buttons.
                                         OfferCase{kPopupContentsItem, 52019999, "", ""},
                                         OfferCase{kPopupContentsSkill, 99999999, "", ""}));

// The missing fusion row must not drop the price label: it shows the fallback, grouped as
// "999,999".
TEST_F(ShopPopupsTest, AnXmanWithoutAFusionRowIsPricedAtTheFallbackPrices) {
    BuyPopup* popup = BuyPopup::create(eng::Size(366, 272), kPopupBtn1, kPopupContentsXman, 72001901);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetPriceLabel(), nullptr);
    EXPECT_EQ(popup->GetPriceLabel()->getString(), "999,999");
    EXPECT_TRUE(testing_support::ScreenTest::showsText(popup, "999"));
}

TEST_F(ShopPopupsTest, TheFirstGemPackNamesItsBonusUntilBought) {
    GGGameData* data = GGGameData::sharedGameData();
    // The row is built by hand so that name and price are known: 0.99f must be printed as "$
    // 0.99".
    ListItemData pack;
    pack.Index = 51010006;
    pack.NameStrIndex = 35010101;
    pack.Purchase = 0.99f;
    data->m_mapItemData[51010006] = pack;
    const std::string name = Text(35010101);
    BuyPopup* fresh = BuyPopup::create(eng::Size(366, 272), kPopupBtn1, kPopupContentsGem, 51010006);
    EXPECT_EQ(fresh->GetNameLabel()->getString(), name + " + 60 " + Text(34010022));
    EXPECT_EQ(fresh->GetPriceLabel()->getString(), "$ 0.99");
    // Entry 0 of GemPackBought belongs to pack 51010006. Once it is set, the " + 60 " bonus
    // disappears and the bare name remains.
    account().GemPackBought[0] = 1;
    EXPECT_EQ(BuyPopup::create(eng::Size(366, 272), kPopupBtn1, kPopupContentsGem, 51010006)
                  ->GetNameLabel()
                  ->getString(),
              name);
    // The pack still counts as bought here, so the sale alone causes the change: the pack's name
    // appears twice, in place of the first-purchase bonus.
    account().GemSale = 1;
    EXPECT_EQ(BuyPopup::create(eng::Size(366, 272), kPopupBtn1, kPopupContentsGem, 51010006)
                  ->GetNameLabel()
                  ->getString(),
              name + " + " + name);
}

} // namespace
