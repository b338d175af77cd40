#pragma once

#include "app/BasePopup.h"
#include "input/EditBoxDelegate.h"
#include "net/HttpSendAPI.h"
#include "popups/cards_shop/StorePurchase.h"
#include "popups/cards_shop/StorePurchaseBuyer.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace eng {
class EditBox;
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
} // namespace eng
class ServerQuery;

// The popup of one timed event. Its event type chooses the face: the event's own picture as the frame, at
// the picture's size, with the face's buttons placed in the picture's coordinates. The notice and sale
// faces: 0 the one-day notice, 1 the event package, 2 a bare notice, 12 the gem sale, 99 the shop banner.
// The code and coupon faces: 3 the pre-registration code, 6 the Tolvane code, 7 the Tolvane coupon, 8 the
// partner event code, 9 the Zenda code, 11 the Parvex coupon. Rewards of a registered code wait in the gift
// box: the popup only lights the mail badge.
//
// Sales go through the store purchase road (StorePurchase), which grants and thanks. While a request or a
// purchase of the popup is out the popup is busy: its buttons do nothing (the shop banner and the store-page
// buttons excepted) and it does not close.
//
// Opening, as the lobby and the event list do it: create(type), setPosition(480, 320),
// SetParentType(opener, 1), add at z-order 63. The frame shows at once, without a pop-in.
class NewEventPopup : public BasePopup, public eng::EditBoxDelegate, public StorePurchaseBuyer {
public:
    static constexpr int kPackageItem = 53010001;
    static constexpr int kGemSaleItem = 53010002;

    // Null when the type has no face or its picture cannot be loaded.
    static NewEventPopup* create(int type);
    // Loads the event sheets and builds the type's face.
    bool initWithType(int type);

    int GetType() const { return m_nType; }
    // The code field of faces 3, 6, 8 and 9, the coupon label of faces 7 and 11; null on the others.
    eng::EditBox* GetEditBox() const { return m_editBox; }
    eng::LabelTTF* GetCouponLabel() const { return m_couponLabel; }

    // Nothing while busy; closes with the popup itself as sender, so a close from code works as well.
    void ClosePopup(eng::Ref* sender) override;
    // A purchase still under way tells a popup that has left the stage nothing more.
    void onExit() override;

    void editBoxReturn(eng::EditBox*) override {}
    void editBoxTextChanged(eng::EditBox*, const std::string&) override {}

    BasePopup* PurchaseHost() override { return this; }
    void PurchaseEnded(Outcome outcome, int gameItemIdx) override;

    // The faces. Each rebuilds the popup from its picture; false, with the popup as it was, when the picture
    // cannot be loaded.
    bool CreateEvent00UI();
    bool CreateEvent01UI();
    bool CreateEvent02UI();
    bool CreateEvent03UI();
    bool CreateEvent06UI();
    bool CreateEvent07UI();
    bool CreateEvent08UI();
    bool CreateZendaEventUI();
    bool CreateEvent11UI();
    bool CreateEvent12UI();
    bool CreateEvent99UI();

    // The sale faces' buy buttons and do-not-show items, and the shop banner.
    void menuEvent01BuyCallback(eng::Ref* sender);
    void menuEvent01ChcekCallback(eng::Ref* sender);
    void menuEvent12BuyCallback(eng::Ref* sender);
    void menuEvent12ChcekCallback(eng::Ref* sender);
    void menuEvent99Callback(eng::Ref* sender);

    // The code and coupon faces' buttons.
    void menuEvent03RegistCallback(eng::Ref* sender);
    void menuEvent06Callback(eng::Ref* sender);
    void menuEvent07Callback(eng::Ref* sender);
    void menuEvent08Callback(eng::Ref* sender);
    void menuZendaEventCallback(eng::Ref* sender);
    void menuQuayfairEventCallback(eng::Ref* sender);
    void menuEvent11Callback(eng::Ref* sender);
    void menuDownloadTolvaneCallback(eng::Ref* sender);

    // regist_reservation.do (9), regist_tolvanecoupon.do (10), request_tolvanecoupon.do (11),
    // regist_eventcoupon.do (12), event_zenda.do (9) and request_parvexcoupon.do (11), and their replies.
    void Request_RegistReservation();
    void Request_RegistTolvaneCoupon();
    void Request_TolvaneCoupon();
    void Request_RegistEventCoupon();
    void Request_ZendaEvent(const std::string& code);
    void Request_ParvexCoupon();
    void Response_RegistReservation(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RegistTolvaneCoupon(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_TolvaneCoupon(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_RegistEventCoupon(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_ZendaEvent(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_ParvexCoupon(eng::HttpClient* sender, eng::HttpResponse* response);

    std::string describe() const override { return "NewEventPopup"; }

private:
    using Handler = void (NewEventPopup::*)(eng::Ref*);
    using ReplyHandler = void (NewEventPopup::*)(eng::HttpClient*, eng::HttpResponse*);

    // Building. A face starts from the first of its pictures that loads (nothing changes when none does):
    // the popup is emptied and framed by the picture, with the close mould and button unless `closeButton`
    // is off; the face then adds its widgets, and FinishFace puts its buttons into one menu and centres it.
    bool BeginFace(const std::vector<std::string>& pictures, bool closeButton,
                   std::vector<eng::MenuItem*>& items);
    void FinishFace(const std::vector<eng::MenuItem*>& items);
    // The face's picture in the account's language, then the English one.
    static std::vector<std::string> LanguagePictures(int number);
    eng::MenuItem* AddButton(const std::string& stem, const eng::Vec2& at, Handler handler);
    // An invisible item of that size centred on the point.
    eng::MenuItem* AddArea(const eng::Size& size, const eng::Vec2& at, Handler handler);
    void AddSaleControls(std::vector<eng::MenuItem*>& items, Handler buy, Handler dismiss);
    void AddCodeField(const eng::Size& size, const eng::Vec2& at, float fontSize);
    // The coupon label and its button's state: a coupon already held is shown and the button is off.
    void AddCouponLabel(const eng::Vec2& at, eng::MenuItem* button);

    // Selling.
    void BuySale(int itemIndex, StorePurchase::Grant grant);
    // The sale is not offered again for a day: the time goes into the client configuration.
    static void RememberDismissal();

    // Codes.
    // The typed code against a fixed one; a mismatch is told on the popup.
    bool TypedCodeMatches(const char* code, std::size_t comparedBytes = std::string::npos);
    // The account's query of an operation, sent on the popup's request road.
    static ServerQuery AccountQuery(const char* operation);
    void Send(kHTTPSendAPI id, const ServerQuery& query, ReplyHandler handler);
    // Busy off and the reply taken: false when the communicator showed its error.
    bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& reply);
    void CodeRegistered();
    void ShowCoupon(const Json::Value& reply);
    void ShowMessage(int stringId, const eng::Vec2& at, int zOrder);

    int m_nType = 0;
    eng::EditBox* m_editBox = nullptr;
    eng::LabelTTF* m_couponLabel = nullptr;
};
