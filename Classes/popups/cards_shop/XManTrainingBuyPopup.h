#pragma once

#include "app/BasePopup.h"

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
} // namespace eng
class GGButtonItem;

// The offer of the last training battle's X-Man (the account's training X-Man) for gems, 15 below its
// level-1 fusion price, on a price plate of that price. The buy button is off while the account has too
// few gems or owns the X-Man already; a tap on it sends nothing, as the purchase has no request in this
// system. No screen opens it.
//
// Opening: create(any size), setPosition(480, 320), SetParentType(opener, 1 or 2), add at z-order 63.
class XManTrainingBuyPopup : public BasePopup {
public:
    static constexpr float kWidth = 501;
    static constexpr float kHeight = 274;
    static constexpr int kDiscountGems = 15;

    // The size asked for is not used: the popup is always 501 x 274. Null when it cannot be built.
    static XManTrainingBuyPopup* create(const eng::Size& size);

    virtual bool initWithSize(const eng::Size& size);

    void menuBuyCallback(eng::Ref* sender);
    // The close and buy buttons on or off together.
    void SetButtonActive(bool active);

    // The purchase's reply (request id 41), which nothing asks for: the account's gems and the X-Man
    // bought, the buy button off, the running scene's top bar, and the popup closes. An error keeps the
    // popup open and the account as it was.
    void Response_BuyXManSail(eng::HttpClient* sender, eng::HttpResponse* response);

    GGButtonItem* GetBuyButton() const { return m_pBuyButton; }
    eng::MenuItem* GetCloseButton() const { return m_pCloseButton; }
    eng::LabelTTF* GetPriceLabel() const { return m_pPriceLabel; }

    std::string describe() const override { return "XManTrainingBuyPopup"; }

private:
    using BasePopup::initWithSize;

    void AddOffer(int xmanIndex);

    eng::MenuItem* m_pCloseButton = nullptr;
    GGButtonItem* m_pBuyButton = nullptr;
    eng::LabelTTF* m_pPriceLabel = nullptr;
};
