#pragma once

#include "app/BasePopup.h"
#include "app/PopupDelegate.h"
#include "input/ScrollViewDelegate.h"

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
class Node;
class ScrollView;
} // namespace eng
class GGScrollView;
class ShortageRoad;

// The lobby's list of the ten event stages (keys 20001 to 20010), 701 x 434: per stage its numeral, the
// enemy Z-Uzi that appear in it and a button with its gold price, disabled once the stage is cleared.
// A stage the account can pay for is entered with enter_eventstage.do, whose reply leads to the ready
// scene in event mode on the stage the reply names; a shortfall opens the shortage road to the shop's gold
// tab. While the request is out the popup neither closes (busy) nor takes another stage, and its errors
// show on the lobby, the popup staying open.
//
// Opening, as the lobby does it: create(any size), setPosition(480, 320), SetParentType(lobby, 1), add at
// z-order 63.
class EventStagePopup : public BasePopup, public eng::ScrollViewDelegate, public PopupDelegate {
public:
    static constexpr int kFirstStage = 20001;
    static constexpr int kStageCount = 10;
    static constexpr int kListTag = 100;

    // The size is ignored: the popup is always 701 x 434. Null when it cannot be built.
    static EventStagePopup* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    using BasePopup::setPosition;
    // Pops in from the lobby's event-stage button.
    void setPosition(const eng::Vec2& position) override;
    // The list's touch, then the base's menu.
    void SetMenuActive(bool active) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;

    // The picture of one row: frame, enemy Z-Uzi and numeral.
    eng::Node* CreateEventStageSprite(int stage);
    // A stage button (tagged with its stage key).
    void SelectCallback(eng::Ref* sender);
    void Request_EnterEventStage(int stage);
    void Response_EnterEventStage(eng::HttpClient* sender, eng::HttpResponse* response);

    // The shortage popup's YES opens the shop 0.2 s later; any other YES gives the list back.
    void DelegateClosePopupWithYES(eng::Ref* sender) override;

    GGScrollView* GetList() const { return m_list; }
    int GetChosenPrice() const { return m_price; }

    std::string describe() const override { return "EventStagePopup"; }

private:
    using BasePopup::initWithSize;

    void AddList();
    eng::MenuItem* CreateStageButton(int stage);

    GGScrollView* m_list = nullptr;
    ShortageRoad* m_shortage = nullptr;
    int m_price = 0;
};
