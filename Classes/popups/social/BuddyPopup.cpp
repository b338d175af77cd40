// The friends popup's frame, tabs, pages and lists; BuddyPopupRequests.cpp holds its buttons' actions,
// requests and replies.
#include "popups/social/BuddyPopup.h"

#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "nodes/Layer.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <cstdio>

namespace {

const char kFramePicture[] = "UI1/Popup/popup_board_01.png";
const eng::Vec2 kPopInStart(118, 40);
// Tabs and pages share one index: 0 for friends, 1 for requests. The caption arrays and m_pages
// have this many entries.
constexpr int kPageCount = 2;
constexpr int kPageZOrder = 1;
constexpr int kOnPageZOrder = 2;
// Below the pages' z-order of 1, so an open page is drawn over the tabs.
constexpr int kTabMenuZOrder = 0;

// These captions go onto the pages themselves, the ones in the next array onto the tab buttons.
const int kPageTabCaptions[kPageCount] = {33010077, 33010078};
const int kTabCaptions[kPageCount] = {33010292, 33010293};
const eng::Size kTabCaptionBox(155, 28);

// The count label of each page: friends (and pending requests) out of the limit.
constexpr int kCountLabelTag = 105;
const eng::Vec2 kCountLabelPosition(750, 98);
const eng::Size kCountLabelBox(120, 35);
constexpr float kCountFontSize = 28;

constexpr int kNicknameBoxTag = 103;
constexpr int kNicknameMaxLength = 16;
constexpr float kNicknameFontSize = 20;
const eng::Color3B kPlaceholderColour{89, 89, 89};

// The lists: the friends and the recommended players under tag 100, the requests under 101.
constexpr int kListTag = 100;
// Differs from kListTag because both lists stand on the requests page, and each is removed by its
// tag when it is rebuilt.
constexpr int kRequestListTag = 101;
constexpr int kListMenuTag = 102;
constexpr float kRowPitch = 60;
constexpr float kListMargin = 35;

// Where a row's texts sit on its background.
const eng::Vec2 kNicknamePosition(116, 39);
const eng::Vec2 kDatePosition(116, 19);
const eng::Vec2 kRemainPosition(450, 31);
const eng::Size kNicknameBox(189, 24);
const eng::Size kDateBox(189, 20);
constexpr float kDateFontSize = 12;
constexpr int kNicknameStyle = 33010082;
constexpr int kDateStyle = 33010083;

// Rows run downwards from the top while y grows upwards. Two rows make a list 155 high, with row 0
// at y 120 and row 1 at y 60; the last row is at 60 whatever the count.
float RowY(float height, int k) {
    return height - kListMargin - kRowPitch * static_cast<float>(k);
}

// Goes with RowY: both use the same pitch and margin, so a change to one needs the other. No rows
// give a height of 35.
eng::Size ListSize(float width, std::size_t rows) {
    return eng::Size(width, kRowPitch * static_cast<float>(rows) + kListMargin);
}

} // namespace

BuddyPopup* BuddyPopup::create(const eng::Size& size) {
    return eng::createWith<BuddyPopup>([&](BuddyPopup& popup) { return popup.initWithSize(size); });
}

bool BuddyPopup::initWithSize(const eng::Size& size) {
    m_sendButtons.clear();
    // Points at the game data's own map, not a copy, so changes to it show at the next refresh. It
    // must be set before the pages are added, since their count labels read its size.
    m_pFriends = &GGGameData::sharedGameData()->m_mapBuddyInfo;
    if (!BasePopup::initWithSize(size, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    // AddPage compares its index with this to decide which page starts visible, so it is set
    // before the pages are made.
    m_currentTab = 0;
    setTag(kTagBuddyPopup);
    AddTabMenu();
    AddPages();
    // Comes last because it may fill the friends list straight from the data held, which needs the
    // pages and the close button in place.
    RequestFirstList();
    return true;
}

void BuddyPopup::AddTabMenu() {
    // SelectCategoryTab reads the tab's index from the button's tag.
    std::vector<eng::MenuItem*> items =
        PopupParts::TabButtons(this, &BuddyPopup::SelectCategoryTab, kTabCaptions, kTabCaptionBox);
    m_closeButton = PopupParts::CloseButton(this, &BuddyPopup::ClosePopup);
    if (m_closeButton) {
        // Given back once the friends list stands, or when the request for it fails.
        m_closeButton->setEnabled(false);
        items.push_back(m_closeButton);
    }
    m_tabMenu = GGMenu::createWithArray(items);
    m_tabMenu->setPosition(0, 0);
    m_frame->addChild(m_tabMenu, kTabMenuZOrder);
    // The base popup's menu switch (error messages opened on the popup) reaches the tabs and the close.
    m_menu = m_tabMenu;
}

void BuddyPopup::AddPages() {
    for (int i = 0; i < kPageCount; ++i) {
        AddPage(i);
    }
    // These texts belong to one page each, so they are added here and not in AddPage, which builds
    // what both pages share.
    PopupParts::AddString(m_pages[0], 33010091, eng::Size(296, 68), eng::Vec2(498, 98), kOnPageZOrder);
    PopupParts::AddString(m_pages[1], 33010107, eng::Size(457, 68), eng::Vec2(578, 98), kOnPageZOrder);
    AddSearchControls(m_pages[1]);
}

void BuddyPopup::AddPage(int index) {
    eng::Node* page = PopupParts::AddPage(m_frame, index, index == m_currentTab, kPageZOrder,
                                          kPageTabCaptions[index], kTabCaptionBox, kOnPageZOrder);
    m_pages[index] = page;

    char picture[48];
    // Pictures count from 1: page 0 takes popup_board_01.png, page 1 popup_board_02.png.
    std::snprintf(picture, sizeof picture, "UI1/Popup/popup_board_%02d.png", index + 1);
    if (eng::Sprite* board = PopupParts::AddPicture(page, picture, eng::Vec2(0, 0))) {
        // With its anchor in the lower left corner, the board at (0, 0) covers the page from its
        // origin.
        board->setAnchorPoint(eng::Vec2(0, 0));
    }
    PopupParts::AddFrame(page, "popup_seba_01.png", eng::Vec2(232, 141), kOnPageZOrder);
    if (eng::LabelTTF* count =
            PopupParts::AddPlainText(page, "", true, kCountFontSize, eng::TextHAlignment::Center,
                                     kCountLabelBox, kCountLabelPosition, kOnPageZOrder)) {
        // SetCountLabel finds the label by this tag, so it is set before the call that fills in
        // the text.
        count->setTag(kCountLabelTag);
    }
    SetCountLabel(index);
}

void BuddyPopup::AddSearchControls(eng::Node* page) {
    GGGameData* data = GGGameData::sharedGameData();
    const std::string font = std::string("Fonts/") + data->m_AccountInfo.RegularFontName;
    // The background sprite is created without a picture.
    m_editBox = eng::EditBox::create(eng::Size(275, 36), eng::NineSliceSprite::create());
    m_editBox->setPosition(284, 475);
    m_editBox->setFont(font, kNicknameFontSize);
    m_editBox->setPlaceHolder(data->GetStringData(33010081));
    m_editBox->setPlaceholderFont(font, kNicknameFontSize);
    m_editBox->setPlaceholderFontColor(kPlaceholderColour);
    // Sensitive: the keyboard offers no predictions for a nickname.
    m_editBox->setInputFlag(eng::EditBox::InputFlag::Sensitive);
    m_editBox->setReturnType(eng::EditBox::ReturnType::Send);
    m_editBox->setMaxLength(kNicknameMaxLength);
    m_editBox->setTag(kNicknameBoxTag);
    m_editBox->setDelegate(this);
    page->addChild(m_editBox, kOnPageZOrder);

    eng::MenuItemSprite* search = PopupParts::Button("popup_button_search_n.png", "popup_button_search_c.png",
                                                     "", this, &BuddyPopup::SearchButtonCallback);
    // Without its button the search gets no menu, but the edit box and the hint text are still
    // there.
    if (search) {
        search->setPosition(450, 476);
        GGMenu* menu = GGMenu::createWithItem(search);
        menu->setPosition(0, 0);
        page->addChild(menu, kOnPageZOrder);
    }
    PopupParts::AddString(page, 33010080, eng::Size(305, 26), eng::Vec2(653, 468), kOnPageZOrder);
}

// Both pages show the same figure, the size of the friend map out of the limit, such as "12 / 50".
// It has to be called after each change to the map that should be seen.
void BuddyPopup::SetCountLabel(int page) {
    auto* label = dynamic_cast<eng::LabelTTF*>(m_pages[page]->getChildByTag(kCountLabelTag));
    if (label) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", static_cast<int>(m_pFriends->size()), kFriendLimit);
        label->setString(text);
    }
}

void BuddyPopup::SelectCategoryTab(eng::Ref* sender) {
    PopupParts::PlayClick();
    const int tab = PopupParts::TagOf(sender);
    // The tag is used as an index into m_pages, so a sender without a valid tab tag is ignored.
    if (tab < 0 || tab >= kPageCount) {
        return;
    }
    // Hiding comes before showing, so a tap on the tab already open leaves its page visible.
    m_pages[m_currentTab]->setVisible(false);
    m_pages[tab]->setVisible(true);
    m_currentTab = tab;
    // The lists of the opened page are rebuilt from the data held, without a request. This also
    // picks up changes made while the page was hidden.
    if (tab == 0) {
        RefreshGameFriend();
    } else {
        RefreshSearchFriend();
        RefreshRequestFriend();
    }
}

void BuddyPopup::RefreshGameFriend() {
    // The map holds plain pointers to buttons of the list removed just below, so it is emptied
    // along with it and filled again row by row.
    m_sendButtons.clear();
    eng::Node* page = m_pages[0];
    page->removeChildByTag(kListTag);
    // Unlike the two lists on the other page, this one is shown even with no friends in it.
    PopupList list(ListSize(662, m_pFriends->size()));
    int k = 0;
    // Rows follow the map's order, ascending by user index.
    for (const auto& [userIndex, entry] : *m_pFriends) {
        const float y = RowY(list.GetContentSize().height, k++);
        list.AddRow(CreateFriendSprite(*entry, kFriendRow), eng::Vec2(338, y));
        // The user index becomes the button's tag, which is how the shared callback knows its row.
        list.AddButton(PopupParts::Button("popup_button_denial_n.png", "popup_button_denial_c.png", "", this,
                                          &BuddyPopup::DeleteFriendCallback),
                       eng::Vec2(589, y + 1), userIndex);
        eng::MenuItemSprite* send =
            PopupParts::Button("popup_button_bulra_n.png", "popup_button_bulra_c.png",
                               "popup_button_bulra_d.png", this, &BuddyPopup::SendBulraFriendCallback);
        if (send) {
            // The button greys out when CanSendBulra is 0. It is also kept by user index, so a
            // single row's button can be changed without rebuilding the list.
            send->setEnabled(entry->CanSendBulra != 0);
            m_sendButtons[userIndex] = send;
        }
        list.AddButton(send, eng::Vec2(641, y + 1), userIndex);
    }
    const eng::Rect touch(143, 155, 662, 342);
    list.Show(page, kListTag, kPageZOrder, eng::Size(670, 342), eng::Vec2(144, 155), kListMenuTag, &touch);
    SetCountLabel(0);
    // Reached on every refresh, also with an empty list, so an account without friends can close
    // the popup too.
    if (m_closeButton) {
        m_closeButton->setEnabled(true);
    }
}

void BuddyPopup::RefreshRequestFriend() {
    eng::Node* page = m_pages[1];
    // The old list goes before the check for an empty one, so answering the last request clears
    // the page instead of leaving its row behind.
    page->removeChildByTag(kRequestListTag);
    const BuddyLists::List& requests = BuddyLists::Shared().requests;
    if (!requests.empty()) {
        PopupList list(ListSize(315, requests.size()));
        int k = 0;
        for (const auto& [userIndex, entry] : requests) {
            const float y = RowY(list.GetContentSize().height, k++);
            list.AddRow(CreateFriendSprite(*entry, kRequestRow), eng::Vec2(160, y));
            list.AddButton(PopupParts::Button("popup_button_agree_n.png", "popup_button_agree_c.png", "",
                                              this, &BuddyPopup::AgreeCallback),
                           eng::Vec2(290, y + 1), userIndex);
            list.AddButton(PopupParts::Button("popup_button_denial_n.png", "popup_button_denial_c.png", "",
                                              this, &BuddyPopup::DenialCallback),
                           eng::Vec2(238, y + 1), userIndex);
        }
        const eng::Rect touch(490, 155, 315, 282);
        list.Show(page, kRequestListTag, kPageZOrder, eng::Size(330, 282), eng::Vec2(495, 155), kListMenuTag,
                  &touch);
    }
    // Outside the check, so the count is refreshed even when no request is left.
    SetCountLabel(1);
}

void BuddyPopup::RefreshSearchFriend() {
    eng::Node* page = m_pages[1];
    page->removeChildByTag(kListTag);
    const BuddyLists::List& recommended = BuddyLists::Shared().recommended;
    // This check covers a search result too: it is shown only while the recommended list has an
    // entry.
    if (!recommended.empty()) {
        // Shared by both cases below. The button's tag comes from the entry itself, since a search
        // result has no map key to take it from.
        const auto addRow = [this](PopupList& list, const BuddyInfo& entry, float y) {
            list.AddRow(CreateFriendSprite(entry, kRecommendRow), eng::Vec2(165, y));
            list.AddButton(PopupParts::Button("popup_button_request_n.png", "popup_button_request_c.png", "",
                                              this, &BuddyPopup::RequestCallback),
                           eng::Vec2(295, y + 1), entry.UIDX);
        };
        // A search result shows alone.
        PopupList list(m_searchResult ? ListSize(330, 1) : ListSize(330, recommended.size()));
        // The list was sized for one row in this case, so the result takes row 0: height 95, y 60.
        if (m_searchResult) {
            addRow(list, *m_searchResult, RowY(list.GetContentSize().height, 0));
        } else {
            int k = 0;
            for (const auto& [userIndex, entry] : recommended) {
                addRow(list, *entry, RowY(list.GetContentSize().height, k++));
            }
        }
        const eng::Rect touch(143, 155, 315, 282);
        list.Show(page, kListTag, kPageZOrder, eng::Size(330, 282), eng::Vec2(143, 155), kListMenuTag,
                  &touch);
    }
    SetCountLabel(1);
}

eng::Node* BuddyPopup::CreateFriendSprite(const BuddyInfo& entry, FriendsType kind) const {
    // Indexed by FriendsType, so the order must follow the enum: friend 03, request 05,
    // recommended 04.
    static const char* const kBackgrounds[] = {"popup_edit_03.png", "popup_edit_05.png", "popup_edit_04.png"};
    eng::Node* row = eng::Node::create();
    eng::Sprite* background = PopupParts::AddFrame(row, kBackgrounds[kind], eng::Vec2());
    // The texts are children of the background. Without it the row is an empty node, which still
    // keeps its place in the list beside its buttons.
    if (!background) {
        return row;
    }
    if (!entry.NickName.empty()) {
        PopupParts::AddStyled(background, kNicknameStyle, entry.NickName, kNicknameBox, kNicknamePosition);
    }
    if (!entry.DateText.empty()) {
        PopupParts::AddStyled(background, kDateStyle, entry.DateText, kDateBox, kDatePosition, 0,
                              kDateFontSize);
    }
    // Only friend rows have this text, set against the right edge of its box. The name and date
    // above are shared by all three kinds.
    if (kind == kFriendRow && !entry.RemainText.empty()) {
        if (eng::LabelTTF* remain =
                PopupParts::AddStyled(background, kDateStyle, entry.RemainText, kDateBox, kRemainPosition)) {
            remain->setHorizontalAlignment(eng::TextHAlignment::Right);
        }
    }
    return row;
}

void BuddyPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    // The frame starts from (118, 40) and ends at the position given, so placing the popup is what
    // starts its opening animation.
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

void BuddyPopup::onBackKey() {
    // An open child popup keeps the key from closing this one underneath it.
    if (m_childPopupCount > 0) {
        return;
    }
    ClosePopupWithYES(this);
}

void BuddyPopup::SetMenuActive(bool active) {
    // The lists carry menus of their own, which the base popup's single menu pointer does not
    // cover, so they are switched separately.
    SetTouchEndable(active);
    BasePopup::SetMenuActive(active);
}

void BuddyPopup::SetTouchEndable(bool enabled) {
    if (m_tabMenu) {
        m_tabMenu->setTouchEnabled(enabled);
    }
    // Only the open page is handled. The lists of the other page are rebuilt when its tab is
    // chosen.
    eng::Node* page = m_pages[m_currentTab];
    if (!page) {
        return;
    }
    for (eng::Node* child : page->getChildren()) {
        const int tag = child->getTag();
        auto* list = dynamic_cast<eng::Layer*>(child);
        // The tag picks the lists out from the page's other children, such as the nickname box
        // (103) and the count label (105). A page without a list is simply passed over.
        if (list && (tag == kListTag || tag == kRequestListTag)) {
            list->setTouchEnabled(enabled);
        }
    }
}

void BuddyPopup::scrollViewDidScroll(eng::ScrollView* view) {
    PopupList::HoldInRange(view);
}
