// The code and coupon faces: codes typed and checked against the fixed codes, registered with the server,
// the Zenda code the server checks, and the partner coupons the server hands out.
#include "popups/social/NewEventPopup.h"

#include "EventCodes.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/EditBox.h"
#include "net/ServerQuery.h"
#include "platform/PlatformManager.h"
#include "popups/social/EventCodeCheck.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

namespace {

// Response_ZendaEvent erases this event type once an answer arrives, whatever the answer says.
constexpr int kZendaEvent = 9;
// menuQuayfairEventCallback looks this event up and opens the link held in its Data.
constexpr int kPartnerShopEvent = 18;
// The partner event code is registered as the coupon of this event.
constexpr int kPartnerCouponEvent = 8;
// Only the first ten characters of a pre-registration code take part in its check.
constexpr std::size_t kReservationComparedBytes = 10;
// The Parvex coupon is for accounts above this level.
constexpr int kParvexLowestLevel = 4;

constexpr int kPlaceholderText = 40010037;
constexpr int kMismatchText = 40010032;
constexpr int kZendaRewardText = 39010035;
constexpr int kCodeMaxLength = 30;
constexpr float kCodeFontSize = 30;
constexpr float kZendaCodeFontSize = 24;
constexpr float kCouponFontSize = 22;
const eng::Size kCouponBox(314, 36);
const eng::Vec2 kMismatchPosition(480, 400);

const eng::Size kShortCodeBox(314, 36);
const eng::Size kLongCodeBox(585, 36);
const eng::Size kZendaCodeBox(384, 36);

// Gives a reference into the shared game data, so a write through it, such as the mail badge or
// the coupon, is seen by everything else that reads the account.
AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

} // namespace

// The faces here are built in one order. BeginFace comes first, and its failure ends the build
// with no button or field made. The buttons are then gathered in items, and FinishFace receives
// them last. The code field is attached to m_frame directly, so it too has to wait for BeginFace.
bool NewEventPopup::CreateEvent03UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(3), true, items)) {
        return false;
    }
    items.push_back(AddButton("event_button_receive", {412, 54}, &NewEventPopup::menuEvent03RegistCallback));
    AddCodeField(kShortCodeBox, {194, 54}, kCodeFontSize);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent06UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(6), true, items)) {
        return false;
    }
    items.push_back(AddButton("event_button_receive", {412, 54}, &NewEventPopup::menuEvent06Callback));
    items.push_back(AddButton("event_button_down", {628, 54}, &NewEventPopup::menuDownloadTolvaneCallback));
    AddCodeField(kShortCodeBox, {194, 54}, kCodeFontSize);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent07UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(7), true, items)) {
        return false;
    }
    // Kept in a local as well as in items, because AddCouponLabel may have to switch this button
    // off.
    eng::MenuItem* coupon = AddButton("event_button_coupon", {106, 54}, &NewEventPopup::menuEvent07Callback);
    items.push_back(coupon);
    items.push_back(AddButton("event_button_down", {628, 54}, &NewEventPopup::menuDownloadTolvaneCallback));
    AddCouponLabel({358, 54}, coupon);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent08UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace(LanguagePictures(8), true, items)) {
        return false;
    }
    items.push_back(AddButton("event_button_receive", {662, 54}, &NewEventPopup::menuEvent08Callback));
    AddCodeField(kLongCodeBox, {330, 54}, kCodeFontSize);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateZendaEventUI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace({"Event/popup_event_zenda.png"}, true, items)) {
        return false;
    }
    items.push_back(AddButton("event_button_01", {524, 47}, &NewEventPopup::menuZendaEventCallback));
    items.push_back(
        AddButton("event_button_quayfair", {270, 322}, &NewEventPopup::menuQuayfairEventCallback));
    AddCodeField(kZendaCodeBox, {226, 47}, kZendaCodeFontSize);
    FinishFace(items);
    return true;
}

bool NewEventPopup::CreateEvent11UI() {
    std::vector<eng::MenuItem*> items;
    if (!BeginFace({"Event/Event_Parvex.png"}, true, items)) {
        return false;
    }
    eng::MenuItem* coupon = AddButton("event_button_02", {524, 47}, &NewEventPopup::menuEvent11Callback);
    items.push_back(coupon);
    AddCouponLabel({226, 47}, coupon);
    // A second reason to switch the button off, besides a coupon already held. Level 4 is still
    // refused and level 5 is the first let through. AddCouponLabel never switches a button on, so
    // neither check undoes the other.
    if (coupon && Account().Level <= kParvexLowestLevel) {
        coupon->setEnabled(false);
    }
    FinishFace(items);
    return true;
}

// Leaves the field in m_editBox, where TypedCodeMatches and menuZendaEventCallback later read the
// typed text. A face without a code field never calls this.
void NewEventPopup::AddCodeField(const eng::Size& size, const eng::Vec2& at, float fontSize) {
    GGGameData* data = GGGameData::sharedGameData();
    m_editBox = eng::EditBox::create(size, eng::NineSliceSprite::create());
    m_editBox->setPosition(at);
    m_editBox->setFont(std::string("Fonts/") + data->m_AccountInfo.BoldFontName, fontSize);
    m_editBox->setPlaceHolder(data->GetStringData(kPlaceholderText));
    m_editBox->setMaxLength(kCodeMaxLength);
    m_editBox->setReturnType(eng::EditBox::ReturnType::Send);
    m_editBox->setDelegate(this);
    m_frame->addChild(m_editBox);
}

// Shows the coupon the account already holds, or an empty label for ShowCoupon to fill later. The
// label is made in both cases, so a reply needs only to set its text.
void NewEventPopup::AddCouponLabel(const eng::Vec2& at, eng::MenuItem* button) {
    const std::string& coupon = Account().TolvaneCoupon;
    m_couponLabel = PopupParts::AddPlainText(m_frame, coupon, true, kCouponFontSize,
                                             eng::TextHAlignment::Center, kCouponBox, at);
    // With a coupon in hand there is nothing to ask for, so the button starts switched off. A null
    // button is passed over and the label still appears.
    if (button && !coupon.empty()) {
        button->setEnabled(false);
    }
}

// Tells whether the typed text agrees with a fixed code, and shows the mismatch message itself
// when it does not, so callers simply stop on false. A missing edit box counts as a mismatch.
bool NewEventPopup::TypedCodeMatches(const char* code, std::size_t comparedBytes) {
    if (m_editBox && EventCodeCheck::Matches(m_editBox->getText(), code, comparedBytes)) {
        return true;
    }
    ShowMessage(kMismatchText, kMismatchPosition, 0);
    return false;
}

void NewEventPopup::menuEvent03RegistCallback(eng::Ref*) {
    // m_busy is tested first, so a tap during a running request neither compares the code nor
    // brings up the mismatch message.
    if (!m_busy && TypedCodeMatches(kReservationCode, kReservationComparedBytes)) {
        Request_RegistReservation();
    }
}

void NewEventPopup::menuEvent06Callback(eng::Ref*) {
    if (!m_busy && TypedCodeMatches(kTolvaneCode)) {
        Request_RegistTolvaneCoupon();
    }
}

void NewEventPopup::menuEvent08Callback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    if (TypedCodeMatches(kPartnerEventCode)) {
        Request_RegistEventCoupon();
    }
}

void NewEventPopup::menuZendaEventCallback(eng::Ref*) {
    // This code has no fixed counterpart to compare with, so only an empty field is stopped here,
    // silently. Any other text goes to the server, whose answer decides.
    if (m_busy || !m_editBox || m_editBox->getText().empty()) {
        return;
    }
    PopupParts::PlayClick();
    Request_ZendaEvent(m_editBox->getText());
}

void NewEventPopup::menuQuayfairEventCallback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    // Without that event in the game data the lookup gives null and the tap does nothing.
    if (const EventData* shop = GGGameData::sharedGameData()->GetEventDataByType(kPartnerShopEvent)) {
        PlatformManager::sharedPlatformManager()->OpenWebLink(shop->Data.c_str());
    }
}

void NewEventPopup::menuEvent07Callback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    Request_TolvaneCoupon();
}

void NewEventPopup::menuEvent11Callback(eng::Ref*) {
    if (m_busy) {
        return;
    }
    PopupParts::PlayClick();
    Request_ParvexCoupon();
}

// Does not look at m_busy, unlike the request buttons: it opens a link and changes nothing a
// running request depends on.
void NewEventPopup::menuDownloadTolvaneCallback(eng::Ref*) {
    PopupParts::PlayClick();
    PlatformManager::sharedPlatformManager()->OpenWebLink(kTolvaneStoreURL);
}

ServerQuery NewEventPopup::AccountQuery(const char* operation) {
    return ServerQuery::ForAccount(operation, Account(), true);
}

// The id given here must be the one the matching Response function passes to TakeReply. Request
// and response are paired by hand, so a new request needs both sides changed together.
void NewEventPopup::Send(kHTTPSendAPI id, const ServerQuery& query, ReplyHandler handler) {
    PopupRequest::Send(this, id, query, handler);
}

// Fills reply and returns true when the answer can be used. On false the callers leave the account
// alone, except Response_ZendaEvent, which still erases its event.
bool NewEventPopup::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& reply) {
    return PopupRequest::Receive(this, id, response, reply, nullptr);
}

// A matching code is registered by the fixed code itself, as the server expects it.
void NewEventPopup::Request_RegistReservation() {
    Send(API_REGIST_RESERVATION, AccountQuery("regist_reservation").Text("code", kReservationCode),
         &NewEventPopup::Response_RegistReservation);
}

void NewEventPopup::Request_RegistTolvaneCoupon() {
    Send(API_REGIST_TOLVANECOUPON, AccountQuery("regist_tolvanecoupon").Text("code", kTolvaneCode),
         &NewEventPopup::Response_RegistTolvaneCoupon);
}

// Sends event index 8 along with the fixed partner code. The typed text itself is not sent, as it
// has only served for the comparison.
void NewEventPopup::Request_RegistEventCoupon() {
    Send(API_REGIST_EVENTCOUPON,
         AccountQuery("regist_eventcoupon")
             .Int("eventidx", kPartnerCouponEvent)
             .Text("code", kPartnerEventCode),
         &NewEventPopup::Response_RegistEventCoupon);
}

// The one request here that carries the player's own text, since the client has no fixed code to
// send in its place.
void NewEventPopup::Request_ZendaEvent(const std::string& code) {
    Send(API_EVENT_ZENDA, AccountQuery("event_zenda").Text("code", code),
         &NewEventPopup::Response_ZendaEvent);
}

// Carries no code: the account's own query is enough, and the coupon comes back in the reply for
// ShowCoupon.
void NewEventPopup::Request_TolvaneCoupon() {
    Send(API_REQUEST_TOLVANECOUPON, AccountQuery("request_tolvanecoupon"),
         &NewEventPopup::Response_TolvaneCoupon);
}

void NewEventPopup::Request_ParvexCoupon() {
    Send(API_REQUEST_PARVEXCOUPON, AccountQuery("request_parvexcoupon"),
         &NewEventPopup::Response_ParvexCoupon);
}

void NewEventPopup::Response_RegistReservation(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_REGIST_RESERVATION, response, reply)) {
        CodeRegistered();
    }
}

void NewEventPopup::Response_RegistTolvaneCoupon(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_REGIST_TOLVANECOUPON, response, reply)) {
        CodeRegistered();
    }
}

void NewEventPopup::Response_RegistEventCoupon(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_REGIST_EVENTCOUPON, response, reply)) {
        // A reply that names no event ends none.
        GGGameData::sharedGameData()->EraseEventType(JsonRead::Int(reply, "EventIdx", -1));
        CodeRegistered();
    }
}

// Common ending of the three code registrations, reached only after TakeReply has accepted the
// reply. A refused code therefore leaves the popup open and the badge untouched.
void NewEventPopup::CodeRegistered() {
    // The reward waits in the gift box.
    Account().NewMailBadge = 1;
    // Closing is the last step here and in the callers too, so nothing uses the popup afterwards.
    // Keep new work above this line.
    ClosePopup(this);
}

void NewEventPopup::Response_ZendaEvent(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    // The result is kept instead of being tested at once, because the event has to be erased on
    // both outcomes before the early return.
    const bool taken = TakeReply(API_EVENT_ZENDA, response, reply);
    GGGameData* data = GGGameData::sharedGameData();
    // The event ends with any answer, a refusal included: the code is not asked for twice.
    data->EraseEventType(kZendaEvent);
    if (!taken) {
        return;
    }
    AccountInfo& account = data->m_AccountInfo;
    // From here on the reply is known to be usable. Gold, card and items are written straight into
    // the shared account data, with no further request.
    account.SetGoldFromReply(reply);
    XmanCardInfo card;
    card.DBIdx = JsonRead::Int(reply, "XManDBIdx");
    card.XManBaseIdx = JsonRead::Int(reply, "XManBaseIdx");
    card.XManLevel = JsonRead::Int(reply, "XManLevel");
    // Set by the client, not read from the reply: the card has just been won, so it is marked new,
    // and the top bar's card badge is raised to match.
    card.IsNew = 1;
    data->SetAccountXmanCardInfo(card);
    account.TopBarCardBadge = 1;
    // Each entry becomes one item record made of ItemIdx and ResultItemNum. An empty list changes
    // no items.
    for (const Json::Value& entry : JsonRead::Array(reply, "ItemList")) {
        data->SetAccountItemInfo(
            ItemInfo{JsonRead::Int(entry, "ItemIdx"), JsonRead::Int(entry, "ResultItemNum"), 0});
    }
    // Unlike CodeRegistered, this ends with a message and does not call ClosePopup, as the reward
    // has already been applied to the account.
    ShowMessage(kZendaRewardText, eng::Vec2(kPopupCenterX, kPopupCenterY), kPopupZOrder);
}

void NewEventPopup::Response_TolvaneCoupon(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_REQUEST_TOLVANECOUPON, response, reply)) {
        ShowCoupon(reply);
    }
}

void NewEventPopup::Response_ParvexCoupon(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value reply;
    if (TakeReply(API_REQUEST_PARVEXCOUPON, response, reply)) {
        ShowCoupon(reply);
    }
}

// The button stays on, so a further tap asks again.
void NewEventPopup::ShowCoupon(const Json::Value& reply) {
    // A reference, so the assignment below stores the coupon in the account. Both coupon faces use
    // this one field, so the next face built with AddCouponLabel shows the coupon and starts with
    // its button off.
    std::string& coupon = Account().TolvaneCoupon;
    coupon = JsonRead::String(reply, "TolvaneCoupon");
    if (m_couponLabel) {
        m_couponLabel->setString(coupon);
    }
}
