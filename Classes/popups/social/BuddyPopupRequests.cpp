// The friends popup's buttons, confirmations, requests and replies.
#include "popups/social/BuddyPopup.h"

#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/MessagePopup.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/EditBox.h"
#include "input/MenuItem.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"

#include <memory>

namespace {

// The decoder's widthCount is what is measured, not bytes. Both ends are allowed: widths 2 and 12
// pass, 1 and 13 are refused with their own messages.
constexpr int kMinSearchWidth = 2;
constexpr int kMaxSearchWidth = 12;
const eng::Size kConfirmSize(340, 230);
// Put behind every server date shown here, without looking at the date itself, so an empty date
// still shows the suffix alone.
const char kUtcSuffix[] = " (UTC)";
const char kCanSendNow[] = "00:00:00";
// The third text of a friend who has not accepted yet.
constexpr int kWaitingText = 33010080;

// Messages.
constexpr int kSearchTooShort = 34010111;
constexpr int kSearchTooLong = 34010112;
constexpr int kSearchRefused = 34010110;
constexpr int kOwnAccount = 40010029;
constexpr int kAlreadyListed = 40010019;
constexpr int kTooManyFriends = 40010021;
constexpr int kConfirmDelete = 33010103;
constexpr int kConfirmRequest = 33010102;
constexpr int kConfirmDeny = 33010104;

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// These lists live outside the popup, which is why RequestFirstList can find them filled already
// and skip a request.
BuddyLists& Kept() {
    return BuddyLists::Shared();
}

// An entry of a reply list; null, with a log line, for a row without a user index (the key of every list).
std::unique_ptr<BuddyInfo> NewEntry(const Json::Value& row, const char* indexKey, const char* nicknameKey,
                                    const char* dateKey) {
    auto entry = std::make_unique<BuddyInfo>();
    entry->UIDX = JsonRead::Int(row, indexKey);
    // Zero and negative indices are refused as well, because the index becomes the map key and the
    // tag by which a row's buttons find their entry. Callers must test for null before using the
    // result.
    if (entry->UIDX <= 0) {
        GGCommonUtil::LOG("BuddyPopup: a player without %s left out", indexKey);
        return nullptr;
    }
    entry->NickName = JsonRead::String(row, nicknameKey);
    // A null dateKey means that the reply has no date to show, as with accept_friend; DateText
    // then keeps its initial value.
    if (dateKey) {
        entry->DateText = JsonRead::String(row, dateKey) + kUtcSuffix;
    }
    return entry;
}

// Whether Bulra can be sent now, by the server's clock alone: the time left until "CanBulraDate".
void ApplyCoolDown(BuddyInfo& entry, const std::string& canBulraDate, const std::string& serverTime) {
    // Both times become doubles before the subtraction, so a date already past gives a plain
    // negative number. A CanBulraDate 90 seconds after the server time gives left = 90: sending is
    // off and the text is made from 90 seconds. With equal times left is 0, so sending is on and
    // the text is "00:00:00".
    const double left = static_cast<double>(GGCommonUtil::GetStringToTime(canBulraDate)) -
                        static_cast<double>(GGCommonUtil::GetStringToTime(serverTime));
    entry.CanSendBulra = left > 0 ? 0 : 1;
    entry.RemainText = left > 0 ? GGCommonUtil::GetTimeFromRemainSec(left) : kCanSendNow;
}

// A friend that has not accepted yet: nothing can be sent.
void MarkWaiting(BuddyInfo& entry) {
    entry.CanSendBulra = 0;
    const char* waiting = GGGameData::sharedGameData()->GetStringData(kWaitingText);
    entry.RemainText = waiting ? waiting : "";
}

// Adds the recommended players of a reply: neither friends already nor without a nickname.
void AddRecommended(const Json::Value& json, const BuddyLists::List& friends) {
    // Rows are judged against the friends passed in, so that list must be up to date before this
    // runs. Rows are added, not replaced: emplace keeps an entry already held under the same
    // index, so a caller that wants a fresh set has to clear the list first.
    for (const Json::Value& row : JsonRead::Array(json, "RecommendFriend")) {
        std::unique_ptr<BuddyInfo> entry = NewEntry(row, "UIDX", "NickName", "LoginDate");
        if (entry && !entry->NickName.empty() && friends.count(entry->UIDX) == 0) {
            // The key is copied out before the entry's ownership moves into the map, so it does
            // not hang on a pointer that is being given away.
            const int userIndex = entry->UIDX;
            Kept().recommended.emplace(userIndex, std::move(entry));
        }
    }
}

// Unlike the recommended players, requests are taken even without a nickname and without a look at
// the friends. A second row for the same player is dropped, because emplace keeps the first.
void AddRequests(const Json::Value& json) {
    for (const Json::Value& row : JsonRead::Array(json, "RequestFriend")) {
        if (std::unique_ptr<BuddyInfo> entry = NewEntry(row, "FriendUIDX", "FriendNickName", "Date")) {
            const int userIndex = entry->UIDX;
            Kept().requests.emplace(userIndex, std::move(entry));
        }
    }
}

// The list still owns the entry. The pointer is good only until that entry is erased or replaced,
// so callers use it at once and store the index instead.
const BuddyInfo* Find(const BuddyLists::List& list, int userIndex) {
    const auto found = list.find(userIndex);
    return found == list.end() ? nullptr : found->second.get();
}

} // namespace

// --- buttons and confirmations ---

void BuddyPopup::SearchButtonCallback(eng::Ref*) {
    PopupParts::PlayClick();
    // Without an edit box the text counts as empty, so the search ends at the "too short" message.
    const std::string typed = m_editBox ? m_editBox->getText() : "";
    // The converter hands over an object that is freed here when the handler returns. A null
    // result counts as width 0.
    const std::unique_ptr<Tag_UniCodeData> decoded(GGCommonUtil::ConvertUnicodeToUTF8(typed.c_str()));
    const int width = decoded ? decoded->widthCount : 0;
    if (width < kMinSearchWidth) {
        ShowMessage(kSearchTooShort);
        return;
    }
    if (width > kMaxSearchWidth) {
        ShowMessage(kSearchTooLong);
        return;
    }
    // A text that some filter word contains is refused (the typed text inside a word, as the nickname
    // entry has always tested it).
    GGGameData* data = GGGameData::sharedGameData();
    // A null decode has width 0 and has already returned above, so both checks get a real object.
    bool allowed =
        GGCommonUtil::IsHangulCheck(decoded.get()) && GGCommonUtil::IsChoJwungSungCheck(decoded.get());
    // The loop ends at the first word that refuses the text, and does not run at all when the
    // character checks have failed. A null filter word refuses nothing.
    for (int i = 0; allowed && i < data->GetFilterStringCount(); ++i) {
        const char* word = data->GetFilterString(i);
        allowed = !word || std::string(word).find(typed) == std::string::npos;
    }
    if (!allowed) {
        ShowMessage(kSearchRefused);
        return;
    }
    Request_FindFriend(typed);
}

// The button's tag is the friend's user index. Looking it up again makes a tap do nothing when the
// entry has left the list since the row was built. The three handlers below work the same way on
// their own lists.
void BuddyPopup::DeleteFriendCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    if (const BuddyInfo* entry = Find(*m_pFriends, PopupParts::TagOf(sender))) {
        Confirm(kConfirmDelete, *entry, Confirmed::Delete);
    }
}

// Asks with the same text as RequestCallback; only the stored Confirmed value decides whether YES
// accepts a request or makes one.
void BuddyPopup::AgreeCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    if (const BuddyInfo* entry = Find(Kept().requests, PopupParts::TagOf(sender))) {
        Confirm(kConfirmRequest, *entry, Confirmed::Accept);
    }
}

void BuddyPopup::DenialCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    if (const BuddyInfo* entry = Find(Kept().requests, PopupParts::TagOf(sender))) {
        Confirm(kConfirmDeny, *entry, Confirmed::Deny);
    }
}

// Only players in the recommended list can be asked. A search result gets there too, through
// Response_FindFriend, so its row needs no handler of its own.
void BuddyPopup::RequestCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    if (const BuddyInfo* entry = Find(Kept().recommended, PopupParts::TagOf(sender))) {
        Confirm(kConfirmRequest, *entry, Confirmed::Request);
    }
}

void BuddyPopup::SendBulraFriendCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    const int userIndex = PopupParts::TagOf(sender);
    if (Find(*m_pFriends, userIndex)) {
        // Sending has no confirmation, so the button goes off before the request leaves; otherwise
        // a second tap could send again while the first reply is still awaited.
        SetBulraButtonFalse(userIndex);
        Request_SendBulraFriend(userIndex);
    }
}

void BuddyPopup::SetBulraButtonFalse(int userIndex) {
    // A friend whose row has no send button at the moment is simply passed over.
    const auto button = m_sendButtons.find(userIndex);
    if (button != m_sendButtons.end()) {
        button->second->setEnabled(false);
    }
}

// Only one question can be pending, since a later call overwrites the stored action and index.
// Both are set after the confirmation exists, so a failed creation leaves them as they were. The
// answer comes back through the two DelegateClosePopup handlers.
void BuddyPopup::Confirm(int formatId, const BuddyInfo& entry, Confirmed action) {
    // The nickname is the server's text: it goes in only where the table text asks for one text.
    const std::string text =
        TextFormat::Format(GGGameData::sharedGameData()->GetStringData(formatId), {entry.NickName});
    MessagePopup* confirmation = MessagePopup::create(kConfirmSize, kPopupBtn0, text.c_str());
    if (!confirmation) {
        return;
    }
    // The action waits beside the confirmation; the popup's own tag stays 105, so the lobby still finds it.
    m_confirmed = action;
    // The index is kept rather than a pointer, because a reply may erase the entry while the
    // question is still open.
    m_confirmedUserIndex = entry.UIDX;
    confirmation->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    confirmation->SetDelegate(this);
    confirmation->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(confirmation, kPopupZOrderOverPopup);
}

void BuddyPopup::DelegateClosePopupWithYES(eng::Ref*) {
    // The action is taken out and cleared before it is carried out, so a second YES without a new
    // question falls to None and sends nothing.
    const Confirmed action = m_confirmed;
    m_confirmed = Confirmed::None;
    SetTouchEndable(true);
    const int userIndex = m_confirmedUserIndex;
    switch (action) {
    // Delete and Deny need nothing but the index and go out without another lookup.
    case Confirmed::Delete:
        Request_DeleteFriend(userIndex);
        break;
    case Confirmed::Request:
        // The list may have changed behind the question, for instance when a new random set
        // replaced it, so the player must still be in it. The Accept case checks the requests for
        // the same reason.
        if (Find(Kept().recommended, userIndex)) {
            Request_RequestFriend(userIndex);
        }
        break;
    case Confirmed::Accept:
        if (Find(Kept().requests, userIndex)) {
            Request_AcceptFriend(userIndex);
        }
        break;
    case Confirmed::Deny:
        Request_DenyFriend(userIndex);
        break;
    case Confirmed::None:
        break;
    }
}

// The stored action is not cleared here; the next question overwrites it.
void BuddyPopup::DelegateClosePopupWithNO(eng::Ref*) {
    SetMenuActive(true);
}

void BuddyPopup::ShowMessage(int stringId) {
    MessagePopup* message = BaseScene::ShowMessagePopup(stringId);
    if (message) {
        message->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
        message->SetParentType(this, POPUP_PARENT_POPUP);
        addChild(message, kPopupZOrderOverPopup);
    }
}

// --- requests ---

void BuddyPopup::RequestFirstList() {
    // The get_friend reply brings friends, requests and recommended players together, so it is
    // asked for only when neither friends nor recommended players are held. Otherwise an empty
    // request list is fetched alone, and with requests at hand the popup is drawn from what it
    // holds. With 3 friends and no requests, for example, each call asks for the waiting requests
    // again.
    if (m_pFriends->empty() && Kept().recommended.empty()) {
        Request_GetFriend();
    } else if (Kept().requests.empty()) {
        Request_RequestWaitingFriend();
    } else {
        RefreshGameFriend();
    }
}

void BuddyPopup::Request_GetFriend() {
    PopupRequest::Send(this, API_GET_FRIEND, ServerQuery::ForAccount("get_friend", Account(), false),
                       &BuddyPopup::Response_GetFriend);
}

void BuddyPopup::Request_RandomFriend() {
    PopupRequest::Send(this, API_GET_RANDOMFRIEND,
                       ServerQuery::ForAccount("get_randomfriend", Account(), false),
                       &BuddyPopup::Response_RandomFriend);
}

void BuddyPopup::Request_RequestWaitingFriend() {
    PopupRequest::Send(this, API_GET_REQUESTWAITINGFRIEND,
                       ServerQuery::ForAccount("get_requestwaitingfriend", Account(), false),
                       &BuddyPopup::Response_RequestWaitingFriend);
}

void BuddyPopup::Request_RequestFriend(int userIndex) {
    // The three tests run before anything is sent; the first that fails shows its message and ends
    // the call.
    if (userIndex == Account().UIDX) {
        ShowMessage(kOwnAccount);
        return;
    }
    // The friends list also holds players who have not accepted yet, so asking the same player
    // twice stops here.
    if (m_pFriends->count(userIndex) != 0) {
        ShowMessage(kAlreadyListed);
        return;
    }
    // Pending requests count towards the limit.
    if (m_pFriends->size() >= static_cast<std::size_t>(kFriendLimit)) {
        ShowMessage(kTooManyFriends);
        return;
    }
    ServerQuery query = ServerQuery::ForAccount("request_friend", Account(), true);
    query.Int64("kavidx", Account().PlatformAccountIdx).Int("frienduidx", userIndex);
    PopupRequest::Send(this, API_REQUEST_FRIEND, query, &BuddyPopup::Response_RequestFriend);
}

// Accepting sends "kavidx" beside the friend's index, as asking does; denying and deleting send
// the friend's index alone.
void BuddyPopup::Request_AcceptFriend(int userIndex) {
    ServerQuery query = ServerQuery::ForAccount("accept_friend", Account(), true);
    query.Int64("kavidx", Account().PlatformAccountIdx).Int("frienduidx", userIndex);
    PopupRequest::Send(this, API_ACCEPT_FRIEND, query, &BuddyPopup::Response_AcceptFriend);
}

void BuddyPopup::Request_DenyFriend(int userIndex) {
    ServerQuery query = ServerQuery::ForAccount("deny_friend", Account(), true);
    query.Int("frienduidx", userIndex);
    PopupRequest::Send(this, API_DENY_FRIEND, query, &BuddyPopup::Response_DenyFriend);
}

void BuddyPopup::Request_DeleteFriend(int userIndex) {
    ServerQuery query = ServerQuery::ForAccount("delete_friend", Account(), true);
    query.Int("frienduidx", userIndex);
    PopupRequest::Send(this, API_DELETE_FRIEND, query, &BuddyPopup::Response_DeleteFriend);
}

void BuddyPopup::Request_FindFriend(const std::string& nickname) {
    // Plain, as the server takes it; the typed text goes percent-encoded.
    ServerQuery query = ServerQuery::ForAccount("find_friend", Account(), true);
    query.Text("friendnickname", nickname);
    PopupRequest::Send(this, API_FIND_FRIEND, query, &BuddyPopup::Response_FindFriend, false);
}

void BuddyPopup::Request_SendBulraFriend(int userIndex) {
    ServerQuery query = ServerQuery::ForAccount("send_bulratofriend", Account(), true);
    query.Int("frienduidx", userIndex);
    PopupRequest::Send(this, API_SEND_BULRATOFRIEND, query, &BuddyPopup::Response_SendBulraFriend);
}

// --- replies ---

void BuddyPopup::Response_GetFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // Receive judges the reply and fills json. On false this handler, like each one below, returns
    // before it touches a list, so a failed request leaves the data as it was.
    if (!PopupRequest::Receive(this, API_GET_FRIEND, response, json, m_closeButton)) {
        return;
    }
    // One server time serves all rows, so their waits are measured from the same moment.
    const std::string serverTime = JsonRead::String(json, "ServerTime");
    for (const Json::Value& row : JsonRead::Array(json, "FriendInfo")) {
        std::unique_ptr<BuddyInfo> entry = NewEntry(row, "FriendUIDX", "FriendNickName", "LoginDate");
        if (!entry) {
            continue;
        }
        entry->IsFriend = JsonRead::Int(row, "IsFriend");
        entry->MaxExtreamWave = JsonRead::Int(row, "MaxExtreamWave", 1);
        // An IsFriend of 0 marks a request still unanswered: the row gets the waiting text, and
        // its CanBulraDate is not read.
        if (entry->IsFriend != 0) {
            ApplyCoolDown(*entry, JsonRead::String(row, "CanBulraDate"), serverTime);
        } else {
            MarkWaiting(*entry);
        }
        const int userIndex = entry->UIDX;
        // A friend already held keeps the old entry, since emplace does not overwrite.
        m_pFriends->emplace(userIndex, std::move(entry));
    }
    AddRequests(json);
    // Must come after the loop above: the friends just added are what keeps a player from being
    // recommended as well.
    AddRecommended(json, *m_pFriends);
    // RecommendCountText reads this number when it builds its text.
    Kept().myRecommendedCount = JsonRead::Int(json, "MyRecommendedCount");
    RefreshGameFriend();
}

void BuddyPopup::Response_RandomFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_GET_RANDOMFRIEND, response, json, m_closeButton)) {
        return;
    }
    // Cleared only once a good reply is here, so a failed fetch keeps the old players on show.
    // Without the clear, the new set would be added to the old one.
    Kept().recommended.clear();
    AddRecommended(json, *m_pFriends);
    RefreshSearchFriend();
}

void BuddyPopup::Response_RequestWaitingFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_GET_REQUESTWAITINGFRIEND, response, json, m_closeButton)) {
        return;
    }
    // The reply is the whole list, so requests answered elsewhere disappear with the clear.
    Kept().requests.clear();
    AddRequests(json);
    RefreshGameFriend();
}

void BuddyPopup::Response_RequestFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_REQUEST_FRIEND, response, json, m_closeButton)) {
        return;
    }
    // The reply itself is the row here, not an array of rows.
    std::unique_ptr<BuddyInfo> entry = NewEntry(json, "FriendUIDX", "FriendNickName", "LoginDate");
    if (entry) {
        entry->IsFriend = JsonRead::Int(json, "IsFriend");
        MarkWaiting(*entry);
        const int userIndex = entry->UIDX;
        // The player moves from one list to the other and must not be offered again.
        Kept().recommended.erase(userIndex);
        // The reply is the newer word on that player: it replaces an entry already held.
        (*m_pFriends)[userIndex] = std::move(entry);
    }
    // The search result is dropped even when the reply named no usable player, so the search view
    // goes back to the recommended ones.
    m_searchResult.reset();
    if (Kept().recommended.empty()) {
        // No redraw is needed on this path, because the reply to this request refreshes the search
        // view itself.
        Request_RandomFriend();
    } else {
        RefreshSearchFriend();
    }
}

void BuddyPopup::Response_AcceptFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_ACCEPT_FRIEND, response, json, m_closeButton)) {
        return;
    }
    std::unique_ptr<BuddyInfo> entry = NewEntry(json, "FriendUIDX", "FriendNickName", nullptr);
    if (entry) {
        entry->IsFriend = JsonRead::Int(json, "IsFriend");
        // The text is the date itself with the suffix, not a countdown: ApplyCoolDown is not used
        // on this reply.
        entry->RemainText = JsonRead::String(json, "CanBulraDate") + kUtcSuffix;
        const int userIndex = entry->UIDX;
        // Taken out of the requests so that the redraw below no longer offers the player for an
        // answer.
        Kept().requests.erase(userIndex);
        // Both asked each other: the accepted friendship replaces the pending request.
        (*m_pFriends)[userIndex] = std::move(entry);
    }
    RefreshRequestFriend();
}

void BuddyPopup::Response_DenyFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_DENY_FRIEND, response, json, m_closeButton)) {
        return;
    }
    // The lists are keyed by int, hence the cast. Erasing an index that is not held does nothing.
    Kept().requests.erase(static_cast<int>(JsonRead::Uint(json, "FriendUIDX")));
    RefreshRequestFriend();
}

void BuddyPopup::Response_DeleteFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_DELETE_FRIEND, response, json, m_closeButton)) {
        return;
    }
    const int userIndex = JsonRead::Int(json, "FriendUIDX");
    // The player is removed from both lists, so a request of theirs does not outlive the
    // friendship.
    m_pFriends->erase(userIndex);
    Kept().requests.erase(userIndex);
    RefreshGameFriend();
}

void BuddyPopup::Response_FindFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_FIND_FRIEND, response, json, m_closeButton)) {
        return;
    }
    std::unique_ptr<BuddyInfo> found = NewEntry(json, "FriendUIDX", "NickName", "LoginDate");
    // Without a usable player the previous result and the view stay as they are.
    if (!found) {
        return;
    }
    // Copied before the pointer is moved away below. The popup thus has its own result, which
    // stays valid when the recommended list is cleared.
    m_searchResult = *found;
    const int userIndex = found->UIDX;
    // Being in this list is what lets RequestCallback and the YES handler find the player. An
    // entry already there is kept, while m_searchResult holds the newer data. Existing friends are
    // not filtered out; Request_RequestFriend refuses them later.
    Kept().recommended.emplace(userIndex, std::move(found));
    RefreshSearchFriend();
}

void BuddyPopup::Response_SendBulraFriend(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!PopupRequest::Receive(this, API_SEND_BULRATOFRIEND, response, json, m_closeButton)) {
        return;
    }
    // A friend deleted while the reply was under way is not found, and the reply then changes
    // nothing.
    const auto entry = m_pFriends->find(JsonRead::Int(json, "FriendUIDX"));
    if (entry != m_pFriends->end()) {
        // The row shows the new wait at its next rebuild; its button stays off until then.
        ApplyCoolDown(*entry->second, JsonRead::String(json, "CanBulraDate"),
                      JsonRead::String(json, "ServerTime"));
    }
}
