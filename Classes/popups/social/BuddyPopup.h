#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "data/BuddyInfo.h"
#include "input/EditBoxDelegate.h"
#include "input/ScrollViewDelegate.h"
#include "popups/social/BuddyLists.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class EditBox;
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
} // namespace eng
class GGMenu;

// The friends popup (tag 105), full screen. The friends tab lists the friends and the players this account
// has asked, with a delete button and a send-Bulra button per row; the requests tab lists the incoming
// requests (accept, deny) beside the recommended players or the result of a nickname search (request).
// Every change is one server request whose reply updates the kept lists (the game data's friend map and
// BuddyLists), so they survive the popup; it asks for them only when it finds them empty.
//
// Opening, as the lobby does it: create(960 x 640), setPosition(480, 320), SetParentType(lobby, 1), the
// lobby as delegate, add at z-order 63. The close button waits for the first friends list (or for a
// failed first request); the back key answers YES to the delegate and closes.
class BuddyPopup : public BasePopup,
                   public PopupDelegate,
                   public eng::EditBoxDelegate,
                   public eng::ScrollViewDelegate {
public:
    // Friends and players asked, together.
    static constexpr int kFriendLimit = 50;

    // Null when the popup cannot be built.
    static BuddyPopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // The frame pops in from the lobby's friends button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Nothing while a popup of its own is open; otherwise the delegate hears YES and the popup closes
    // (refused while a request is out).
    void onBackKey() override;
    // The tab menu's and the open page's lists' touch too.
    void SetMenuActive(bool active) override;

    // A confirmation's YES acts on its row (its X sends nothing).
    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    // Turns the popup's menus back on; no popup of its own answers NO.
    void DelegateClosePopupWithNO(eng::Ref* sender) override;
    // The search goes by the search button, not the return key.
    void editBoxReturn(eng::EditBox*) override {}
    // Keeps a list within its scrolling range. The lists do not report to the popup, so only a caller that
    // passes one reaches it.
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // Buttons: a tab (tag: its index), the search, and the row buttons (tag: the row's user index).
    void SelectCategoryTab(eng::Ref* sender);
    void SearchButtonCallback(eng::Ref* sender);
    void DeleteFriendCallback(eng::Ref* sender);
    void SendBulraFriendCallback(eng::Ref* sender);
    void AgreeCallback(eng::Ref* sender);
    void DenialCallback(eng::Ref* sender);
    void RequestCallback(eng::Ref* sender);

    // Replies, one per operation.
    void Response_GetFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RandomFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RequestWaitingFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RequestFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_AcceptFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_DenyFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_DeleteFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_FindFriend(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_SendBulraFriend(eng::HttpClient* sender, eng::HttpResponse* response);

    // What no screen reaches (BuddyPopupRecommend.cpp): recommending a player by nickname, the texts of the
    // recommendation counts, the recommend, link and Google buttons' handlers, the recommendations' refresh
    // and the local time as a date text.
    // Refused with a message for the player's own nickname; plain, the nickname percent-encoded.
    void Request_NicknameRecommend(const std::string& nickname);
    void Response_NicknameRecommend(eng::HttpClient* sender, eng::HttpResponse* response);
    // The count of recommendations the last friends list gave, in its table text.
    static std::string RecommendCountText();
    // The table text of each recommendation goal: 1, 3, 10, 20 and 50 players.
    static std::vector<std::string> RecommendGoalTexts();
    void RecommendButtonCallback(eng::Ref*) {}
    // Nothing for an account signed in with Facebook; otherwise a message.
    void LinkButtonCallback(eng::Ref* sender);
    void GoogleButtonCallback(eng::Ref* sender);
    void RefreshRecommendFriend() {}
    // "year-month-day hour:minute:second" of the local time now.
    static std::string GetTimeToString();

    int GetCurrentTab() const { return m_currentTab; }

    std::string describe() const override { return "BuddyPopup"; }

private:
    // Row kinds.
    enum FriendsType { kFriendRow = 0, kRequestRow = 1, kRecommendRow = 2 };
    // What a confirmation's YES does.
    enum class Confirmed { None, Delete, Request, Accept, Deny };

    using BasePopup::initWithSize;

    void AddPages();
    void AddPage(int index);
    void AddSearchControls(eng::Node* page);
    void AddTabMenu();

    void RefreshGameFriend();
    void RefreshRequestFriend();
    void RefreshSearchFriend();
    void SetCountLabel(int page);
    eng::Node* CreateFriendSprite(const BuddyInfo& entry, FriendsType kind) const;
    void SetTouchEndable(bool enabled);

    // The opening request, or the friends list from the data held.
    void RequestFirstList();
    void Request_GetFriend();
    void Request_RandomFriend();
    void Request_RequestWaitingFriend();
    // Checks the own account, a player already listed and the friend limit first.
    void Request_RequestFriend(int userIndex);
    void Request_AcceptFriend(int userIndex);
    void Request_DenyFriend(int userIndex);
    void Request_DeleteFriend(int userIndex);
    void Request_FindFriend(const std::string& nickname);
    void Request_SendBulraFriend(int userIndex);

    void ShowMessage(int stringId);
    void Confirm(int formatId, const BuddyInfo& entry, Confirmed action);
    void SetBulraButtonFalse(int userIndex);

    BuddyLists::List* m_pFriends = nullptr;
    eng::Node* m_pages[2] = {nullptr, nullptr};
    int m_currentTab = 0;
    eng::MenuItem* m_closeButton = nullptr;
    GGMenu* m_tabMenu = nullptr;
    eng::EditBox* m_editBox = nullptr;
    std::optional<BuddyInfo> m_searchResult;
    std::map<int, eng::MenuItem*> m_sendButtons;
    // The open confirmation's action and row.
    Confirmed m_confirmed = Confirmed::None;
    int m_confirmedUserIndex = 0;
};
