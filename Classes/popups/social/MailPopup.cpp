/*
 * Builds the gift box, asks the server for its list and lets the player accept gifts singly or a
 * whole tab in turn. Opening ends with the list request; its reply sorts the gifts into m_gifts by
 * sender kind, and RefreshMail draws both pages from there. An accept button or the confirmed
 * receive-all sends one receive_gift request, whose reply credits the account, drops the gift from
 * the open tab and redraws. m_receiveAll and m_sentGift carry the state from that request to its
 * reply.
 */
#include "popups/social/MailPopup.h"

#include "app/BaseScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

const char* const kSheets[] = {"BasicUI/item_thumb_packing.plist", "BasicUI/xman_thumb_packing.plist",
                               "UI2/Ready/xman_slot_packing.plist"};
const char kFramePicture[] = "UI1/Popup/popup_board_01.png";
const eng::Vec2 kPopInStart(191, 40);
constexpr int kPageZOrder = 4;
constexpr int kMenuZOrder = 3;
constexpr int kReceiveAllButtonType = 1;
const eng::Size kTabCaptionBox(119, 25);

constexpr int kListTag = 100;
constexpr int kListMenuTag = 101;
constexpr float kRowPitch = 60;
constexpr float kListMargin = 35;

// Where a row's parts sit on its background, relative to its centre height.
constexpr float kRewardScale = 0.66f;
constexpr float kAmountX = 539;
constexpr float kStarPitch = 14;
// An X-Man card has at most five stars, whatever a reply claims.
constexpr int kMaxStars = 5;
constexpr int kNameStyle = 33010188;
constexpr int kDateStyle = 33010189;
constexpr int kAmountStyle = 33010190;

constexpr int kConfirmReceiveAll = 33010101;
const eng::Size kConfirmSize(340, 230);

// Gift kinds and the items that open the ready scene on its item page.
enum GiftType { kGiftGold = 0, kGiftBulra = 1, kGiftGem = 2, kGiftSkill = 3, kGiftItem = 4, kGiftXman = 5 };
constexpr int kLastReadyItem = 54010000;

// The reward picture of a gift; empty for a kind without one.
std::string RewardFrame(const Mail_Reward& gift) {
    // Stays empty for an unknown kind, which CreateMailSprite takes as the sign to end the row
    // without a reward.
    char frame[64] = "";
    switch (gift.GiftType) {
    case kGiftGold:
        return "common_icon_gold.png";
    case kGiftBulra:
        return "common_icon_bulra.png";
    case kGiftGem:
        return "common_icon_gem.png";
    case kGiftSkill: {
        // Only 1 and 2 pick their own hero and any other index falls to lee: 2 gives
        // skill_thumb_you_02_a.png, 3 gives skill_thumb_lee_03_a.png.
        const char* hero = gift.GiftIdx == 1 ? "kang" : gift.GiftIdx == 2 ? "you" : "lee";
        std::snprintf(frame, sizeof frame, "skill_thumb_%s_%02d_a.png", hero, gift.GiftIdx);
        break;
    }
    case kGiftItem:
        // The limit itself still takes the thumb picture, and the last two digits number it:
        // 54010000 gives item_thumb_00.png, 54010003 gives item_drop_03.png.
        std::snprintf(frame, sizeof frame,
                      gift.GiftIdx > kLastReadyItem ? "item_drop_%02d.png" : "item_thumb_%02d.png",
                      gift.GiftIdx % 100);
        break;
    case kGiftXman:
        std::snprintf(frame, sizeof frame, "xman_thumb_%02d_a.png",
                      GGGameData::GetXmanSlotNumByIndex(gift.GiftIdx));
        break;
    default:
        break;
    }
    return frame;
}

} // namespace

MailPopup* MailPopup::create(const eng::Size& size) {
    return eng::createWith<MailPopup>([&](MailPopup& popup) { return popup.initWithSize(size); });
}

bool MailPopup::initWithSize(const eng::Size& size) {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(size, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    // Set before the pages are built, because the loop below shows only the page whose index
    // equals it.
    m_currentTab = 0;
    setTag(kTagMailPopup);
    const int pageCaptions[kTabCount] = {33010288, 33010289};
    for (int i = 0; i < kTabCount; ++i) {
        m_pages[i] = PopupParts::AddPage(m_frame, i, i == m_currentTab, kPageZOrder, pageCaptions[i],
                                         kTabCaptionBox, 0);
    }
    AddTabsAndButtons();
    PopupParts::AddFrame(m_frame, "popup_seba_01.png", eng::Vec2(232, 141), 61);
    PopupParts::AddString(m_frame, 33010090, eng::Size(296, 68), eng::Vec2(498, 98), 2);
    // Comes last because the reply handler draws into m_pages and hands back m_closeButton, both
    // made above.
    Request_GiftBox();
    return true;
}

void MailPopup::AddTabsAndButtons() {
    const int captions[kTabCount] = {33010290, 33010291};
    std::vector<eng::MenuItem*> items =
        PopupParts::TabButtons(this, &MailPopup::SelectCategoryTab, captions, kTabCaptionBox);
    m_closeButton = PopupParts::CloseButton(this, &MailPopup::ClosePopup);
    if (m_closeButton) {
        // Given back once the gifts are drawn, or when the request for them fails.
        m_closeButton->setEnabled(false);
        items.push_back(m_closeButton);
    }
    // Like the close button, this one may fail to be created; the menu is then built without it.
    if (GGButtonItem* receiveAll =
            GGButtonItem::create(kReceiveAllButtonType, 33010265, this, &MailPopup::RewardAll_Callback)) {
        receiveAll->setPosition(731, 99);
        items.push_back(receiveAll);
    }
    m_tabMenu = GGMenu::createWithArray(items);
    m_tabMenu->setPosition(0, 0);
    m_frame->addChild(m_tabMenu, kMenuZOrder);
    // The base popup's menu switch (error messages and the confirmation opened on the popup) reaches it.
    m_menu = m_tabMenu;
}

void MailPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

void MailPopup::SelectCategoryTab(eng::Ref* sender) {
    PopupParts::PlayClick();
    const int tab = PopupParts::TagOf(sender);
    // m_pages has kTabCount entries, so a tag outside 0 to 1 must end here before it becomes an
    // index. A second tap on the open tab changes nothing.
    if (tab < 0 || tab >= kTabCount || tab == m_currentTab) {
        return;
    }
    // Switching only swaps visibility, since RefreshMail draws the lists of both pages at once.
    // m_currentTab has to follow, because receiving all, removing a gift and switching the touch
    // work on that tab.
    m_pages[m_currentTab]->setVisible(false);
    m_pages[tab]->setVisible(true);
    m_currentTab = tab;
}

// Redraws both pages from m_gifts once a list or receive reply has been taken. The mail badge is
// worked out anew on the way: cleared first, then lit by any gift in either tab, so it goes out
// with the last one.
void MailPopup::RefreshMail() {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.NewMailBadge = 0;
    for (int t = 0; t < kTabCount; ++t) {
        // The old list goes before the new one is shown, so that kListTag keeps naming a single
        // child for SetTouchEndable to find.
        m_pages[t]->removeChildByTag(kListTag);
        const GiftList& gifts = m_gifts[t];
        const std::size_t n = gifts.size();
        PopupList list(eng::Size(662, kRowPitch * static_cast<float>(n) + kListMargin));
        for (std::size_t k = 0; k < n; ++k) {
            // The first gift gets the largest y and so the top row. With three gifts the content
            // is 3 * 60 + 35 = 215 high and the rows sit at 180, 120 and 60, which leaves the
            // margin of 35 above the first.
            const float y = kRowPitch * static_cast<float>(n - k);
            list.AddRow(CreateMailSprite(*gifts[k]), eng::Vec2(335, y));
            list.AddButton(PopupParts::Button("popup_button_accept_n.png", "popup_button_accept_c.png",
                                              "popup_button_accept_d.png", this, &MailPopup::Reward_Callback),
                           eng::Vec2(638, y + 2), gifts[k]->DBIdx);
            account.NewMailBadge = 1;
        }
        const eng::Rect touch(143, 155, 662, 342);
        list.Show(m_pages[t], kListTag, 1, eng::Size(666, 342), eng::Vec2(147, 155), kListMenuTag, &touch);
    }
    if (m_closeButton) {
        m_closeButton->setEnabled(true);
    }
}

// Returns a row in every case, since RefreshMail places it and its accept button without a check.
// Missing parts shorten the row: without a background it stays an empty node, without a reward
// picture it ends after the divider with neither stars nor amount.
eng::Node* MailPopup::CreateMailSprite(const Mail_Reward& gift) const {
    eng::Node* row = eng::Node::create();
    eng::Sprite* background = PopupParts::AddFrame(row, "popup_edit_02.png", eng::Vec2());
    if (!background) {
        return row;
    }
    const float c = background->getContentSize().height * 0.5f;
    const char* message = GGGameData::sharedGameData()->GetStringData(gift.MsgIdx);
    PopupParts::AddStyled(background, kNameStyle, gift.FromNickName, eng::Size(189, 39),
                          eng::Vec2(118, c + 10));
    PopupParts::AddStyled(background, kNameStyle, message ? message : "", eng::Size(500, 39),
                          eng::Vec2(272, c - 10));
    PopupParts::AddStyled(background, kDateStyle, gift.EndDate, eng::Size(200, 20), eng::Vec2(320, c));
    PopupParts::AddFrame(background, "popup_divisionline_02.png", eng::Vec2(433, c));

    const std::string frame = RewardFrame(gift);
    if (frame.empty() || !PopupParts::AddFrame(background, frame, eng::Vec2(462, c), 0, kRewardScale)) {
        return row;
    }
    if (gift.GiftType == kGiftXman) {
        // GiftValue is the star count here. Three stars are drawn at x 539, 553 and 567; for zero
        // or less the loop does not run.
        const int stars = std::min(gift.GiftValue, kMaxStars);
        for (int j = 0; j < stars; ++j) {
            PopupParts::AddFrame(background, "xman_star_04.png", eng::Vec2(kAmountX + kStarPitch * j, c));
        }
        return row;
    }
    const std::string amount = std::string("x ") + GGCommonUtil::AddComma(gift.GiftValue);
    PopupParts::AddStyled(background, kAmountStyle, amount, eng::Size(99, 17), eng::Vec2(kAmountX, c + 4));
    return row;
}

void MailPopup::Reward_Callback(eng::Ref* sender) {
    PopupParts::PlayClick();
    const int giftdbidx = PopupParts::TagOf(sender);
    if (giftdbidx >= 1) {
        Request_ReceiveGift(giftdbidx, false);
    }
}

void MailPopup::RewardAll_Callback(eng::Ref*) {
    PopupParts::PlayClick();
    if (m_gifts[m_currentTab].empty()) {
        return;
    }
    MessagePopup* confirmation = MessagePopup::create(kConfirmSize, kPopupBtn3, kConfirmReceiveAll);
    if (!confirmation) {
        return;
    }
    confirmation->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    confirmation->SetDelegate(this);
    confirmation->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(confirmation, kPopupZOrderOverPopup);
}

void MailPopup::DelegateClosePopupWithYES(eng::Ref*) {
    const GiftList& gifts = m_gifts[m_currentTab];
    // Tested again although RewardAll_Callback did so before asking, because front() on an empty
    // list is undefined. Only the first gift is requested here; Response_ReceiveGift asks for the
    // rest.
    if (!gifts.empty()) {
        Request_ReceiveGift(gifts.front()->DBIdx, true);
    }
    SetTouchEndable(true);
}

void MailPopup::DelegateClosePopupWithNO(eng::Ref*) {
    SetTouchEndable(true);
}

void MailPopup::SetTouchEndable(bool enabled) {
    if (m_tabMenu) {
        m_tabMenu->setTouchEnabled(enabled);
    }
    // Until the first RefreshMail the page has no list; the cast then gives null and only the tab
    // menu is switched.
    if (auto* list = dynamic_cast<eng::Layer*>(m_pages[m_currentTab]->getChildByTag(kListTag))) {
        list->setTouchEnabled(enabled);
    }
}

void MailPopup::scrollViewDidScroll(eng::ScrollView* view) {
    PopupList::HoldInRange(view);
}

// --- requests ---

void MailPopup::Request_GiftBox() {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    PopupRequest::Send(this, API_GET_GIFTBOX, ServerQuery::ForAccount("get_giftbox", account, false),
                       &MailPopup::Response_GiftBox);
}

void MailPopup::Request_ReceiveGift(int giftdbidx, bool all) {
    // Both are stored before sending, because Response_ReceiveGift reads them to tell which gift
    // was asked for and whether to go on. Each request sets the flag afresh, so nothing is left
    // over from an earlier loop.
    m_receiveAll = all;
    m_sentGift = giftdbidx;
    ServerQuery query =
        ServerQuery::ForAccount("receive_gift", GGGameData::sharedGameData()->m_AccountInfo, true);
    query.Int("giftdbidx", giftdbidx);
    PopupRequest::Send(this, API_RECEIVE_GIFT, query, &MailPopup::Response_ReceiveGift);
}

void MailPopup::Response_GiftBox(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_GET_GIFTBOX, response, json, m_closeButton)) {
        return;
    }
    for (const Json::Value& row : JsonRead::Array(json, "GiftInfo")) {
        auto gift = std::make_unique<Mail_Reward>();
        gift->DBIdx = JsonRead::Int(row, "DBIdx");
        gift->FromType = JsonRead::Int(row, "FromType");
        gift->GiftType = JsonRead::Int(row, "GiftType");
        gift->GiftIdx = JsonRead::Int(row, "GiftIdx");
        gift->GiftValue = JsonRead::Int(row, "GiftValue");
        gift->FromUIDX = JsonRead::Int(row, "FromUIDX");
        gift->MsgIdx = JsonRead::Int(row, "MsgIdx");
        gift->FromNickName = JsonRead::String(row, "FromNickName");
        gift->EndDate = JsonRead::String(row, "EndDate") + " (UTC)";
        // Only two sender kinds have a tab; another cannot be shown or accepted here.
        if (gift->FromType < 0 || gift->FromType >= kTabCount) {
            GGCommonUtil::LOG("MailPopup: gift %d of sender kind %d has no tab; left out", gift->DBIdx,
                              gift->FromType);
            continue;
        }
        // The gift is still whole when FromType is read: std::move is only a cast, and the pointer
        // changes hands inside push_back.
        m_gifts[gift->FromType].push_back(std::move(gift));
    }
    // The second tab opens whenever it holds a gift, even if the first has some too. Page
    // visibility and m_currentTab must change together.
    if (!m_gifts[1].empty()) {
        m_pages[0]->setVisible(false);
        m_pages[1]->setVisible(true);
        m_currentTab = 1;
    }
    RefreshMail();
}

void MailPopup::CreditGift(const Json::Value& reply) {
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    switch (JsonRead::Int(reply, "GiftType")) {
    case kGiftGold:
        account.SetGoldFromReply(reply);
        break;
    case kGiftBulra:
        account.SetBulraFromReply(reply);
        break;
    case kGiftGem:
        account.SetGemFromReply(reply);
        break;
    case kGiftItem: {
        ItemInfo item;
        item.ItemIdx = JsonRead::Int(reply, "ItemIdx");
        if (!data->GetItemData(item.ItemIdx)) {
            GGCommonUtil::LOG("MailPopup: received item %d is no item; not stored", item.ItemIdx);
            break;
        }
        // The comparison is made in 64 bits and the result cut to INT_MAX before narrowing:
        // 3000000000 is stored as 2147483647.
        item.ItemNum = static_cast<int>(std::min<std::int64_t>(JsonRead::Amount(reply, "ItemNum"), INT_MAX));
        item.IsNew = item.ItemIdx <= kLastReadyItem ? 1 : 0;
        data->SetAccountItemInfo(item);
        // The limit is inclusive: item 54010000 is marked new and picks ready page 1, item
        // 54010001 is not marked and picks page 2.
        data->m_ReadyPage = item.ItemIdx <= kLastReadyItem ? 1 : 2;
        break;
    }
    default:
        // Skills and X-Men are the server's to hand out; the account learns of them at its next reply.
        break;
    }
}

void MailPopup::Response_ReceiveGift(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // A failed request ends the receive-all loop too, because the loop's next request is sent only
    // from the end of this method.
    if (!PopupRequest::Receive(this, API_RECEIVE_GIFT, response, json, m_closeButton)) {
        return;
    }
    CreditGift(json);
    if (auto* scene = dynamic_cast<BaseScene*>(getParent())) {
        scene->UpdateAssetInfo();
    }
    // Receiving all removes the gift it asked for, whatever DBIdx the reply names, and stops when that
    // gift is no longer listed: it never asks for one gift twice.
    const int received = m_receiveAll ? m_sentGift : JsonRead::Int(json, "DBIdx");
    // The gift must leave m_gifts before RefreshMail draws the rows, or the accepted one would be
    // shown again. A DBIdx of 0 counts as no gift at all.
    const bool removed = received != 0 && RemoveGift(received);
    RefreshMail();
    if (!m_receiveAll) {
        return;
    }
    const GiftList& gifts = m_gifts[m_currentTab];
    if (!removed) {
        GGCommonUtil::LOG("MailPopup: gift %d was not listed; receiving all stops", received);
        m_receiveAll = false;
    } else if (!gifts.empty()) {
        // With gifts 7 and 9 listed, the reply for 7 removes it and 9 is asked for; after its
        // reply the list is empty and no request follows.
        Request_ReceiveGift(gifts.front()->DBIdx, true);
    }
}

bool MailPopup::RemoveGift(int dbIdx) {
    GiftList& gifts = m_gifts[m_currentTab];
    const auto found =
        std::find_if(gifts.begin(), gifts.end(),
                     [dbIdx](const std::unique_ptr<Mail_Reward>& gift) { return gift->DBIdx == dbIdx; });
    if (found == gifts.end()) {
        return false;
    }
    // Erasing destroys the gift, as the unique_ptr in the list is its sole owner; references to it
    // end here.
    gifts.erase(found);
    return true;
}
