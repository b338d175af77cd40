#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "net/HttpSendAPI.h"
#include "platform/PlatformDelegate.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng
namespace Json {
class Value;
}
class NewStageSelectPage;

// What the stage page opens when an auto-play limit is reached: mode 1 resets the castle's three auto
// plays for 5 gems (reset_stageautoplaycount.do), mode 2 the day's ten for 10 gems
// (reset_totalautoplaycount.do) or, once a day, for a rewarded video (reset_freeautoplaycount.do). A
// price the account cannot pay leaves its button off. A successful reset updates the account, tells the
// page and closes the popup.
//
// From the moment a reset request goes out until its reply the popup is busy: its close, the back key
// and its buttons do nothing. Error messages open over the popup, which stays open with its buttons
// following their rules again.
class AutoPlayPopup : public BasePopup, public PopupDelegate, public PlatformDelegate {
public:
    enum Mode { kCastleReset = 1, kDailyReset = 2 };
    static constexpr int kCastleResetGems = 5;
    static constexpr int kDailyResetGems = 10;
    static constexpr int kVideoKind = 2;

    // Mode 1 resets `castle`; any other mode the day's count.
    static AutoPlayPopup* create(int mode, int castle);

    virtual bool initWithSize(int mode, int castle);
    using BasePopup::setPosition;
    // Places the frame, then pops it in.
    void setPosition(const eng::Vec2& position) override;
    // A video still to answer must not reach a popup that has gone.
    void onExit() override;

    void menuStageResetCallback(eng::Ref* sender);
    void menuTotalResetCallback(eng::Ref* sender);
    void menuFreeResetCallback(eng::Ref* sender);

    // The rewarded video's result.
    void EventCallback(int code, const char* data) override;
    // The failed video's message answers here: its YES still takes the free reset.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;

    // Request ids 59, 58 and 60 and their replies.
    void Request_ResetStageAutoPlayCount();
    void Response_ResetStageAutoPlayCount(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_ResetTotalAutoPlayCount();
    void Response_ResetTotalAutoPlayCount(eng::HttpClient* sender, eng::HttpResponse* response);
    void Request_ResetFreeAutoPlayCount();
    void Response_ResetFreeAutoPlayCount(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetMode() const { return m_mode; }
    eng::MenuItem* GetStageResetButton() const { return m_pStageReset; }
    eng::MenuItem* GetTotalResetButton() const { return m_pTotalReset; }
    eng::MenuItem* GetFreeResetButton() const { return m_pFreeReset; }

    std::string describe() const override { return "AutoPlayPopup"; }

private:
    using BasePopup::initWithSize;

    // Each button on by its own rule: the price against the account's gems, the day's free reset.
    void ApplyButtonRules();
    using ReplyHandler = void (AutoPlayPopup::*)(eng::HttpClient*, eng::HttpResponse*);
    // Sends one reset: the popup is busy and its buttons off until the reply.
    void SendReset(kHTTPSendAPI id, const char* operation, const std::string& extra, ReplyHandler handler);
    // The reply's common part: the popup is free again; true when it carries a success to read.
    bool TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json);
    // The successful reset told to the page the popup stands on, then the popup closes.
    void FinishReset(void (NewStageSelectPage::*tellPage)());

    int m_mode = kCastleReset;
    int m_nCastle = 0;
    eng::MenuItem* m_pStageReset = nullptr;
    eng::MenuItem* m_pTotalReset = nullptr;
    eng::MenuItem* m_pFreeReset = nullptr;
};
