#pragma once

#include "app/BasePopup.h"
#include "input/ScrollViewDelegate.h"
#include "platform/PlatformDelegate.h"
#include "popups/social/RewardReveal.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng
namespace Json {
class Value;
}
class GGScrollView;

// The lobby's list of running events (tag 109): one banner per event of the game data's event map, in
// event-type order. A banner opens its event's popup on the lobby (the attendance popup, or an event face),
// or performs what the event rewards outside the game and asks the server for the reward: a web page visit
// (types 4 and 5), a Facebook share (13), another app installed (14). A reward reply drops its event from
// the map, rebuilds the list and shows the gems in the reveal; they arrive in the gift box.
//
// Opening, as the lobby does it: create (any size: the list is 445 x 428), setPosition(480, 320),
// SetParentType(lobby, 1), add at z-order 63. The lobby calls RefreshUI after its own install reward.
class EventListPopup : public BasePopup, public eng::ScrollViewDelegate, public PlatformDelegate {
public:
    // Null when the popup cannot be built.
    static EventListPopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // The list's touch, then the close button's menu.
    void SetMenuActive(bool active) override;
    // Keeps the list within its scrolling range.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    // The share and the other-app check.
    void EventCallback(int code, const char* data) override;

    // The banner list from the current event map, at its top.
    void RefreshUI();
    // Every banner (tag: its event type); nothing while a reward is asked for.
    void SelectCallback(eng::Ref* sender);

    // Request 82, each with its reply.
    void Request_EventReward(int eventType);
    void Request_FbShareReward();
    void Request_InstallAppReward();
    void Response_EventReward(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_FbShareReward(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_InstallAppReward(eng::HttpClient* sender, eng::HttpResponse* response);

    int GetSelectedEventType() const { return m_nSelectEventType; }

    std::string describe() const override { return "EventListPopup"; }

private:
    using BasePopup::initWithSize;

    // A banner's popup on the lobby, as the lobby opens its own; the list then closes.
    void OpenOnLobby(BasePopup* popup);
    // The web address or package name of a running event, null when the event is off.
    static const std::string* DataOfEvent(int type);
    // The tail of the three reward replies: false after an error (the communicator's popup is open).
    bool Receive(eng::HttpResponse* response, bool withProgress, Json::Value& json);
    void ShowReward(const Json::Value& json, RewardReveal::Display display);

    int m_nSelectEventType = 0;
    GGScrollView* m_pScrollView = nullptr;
};
