#pragma once

#include "base/Ref.h"
#include "platform/PlatformDelegate.h"
#include "popups/cards_shop/StorePurchaseBuyer.h"

#include <json/value.h>

#include <cstdint>
#include <optional>

namespace eng {
class HttpClient;
class HttpResponse;
class Node;
} // namespace eng

// The one store purchase of the process, from the billing request to the grant. The buyer that starts it
// only waits for its end: the coordinator holds the purchase's billing key, owns the store's purchase
// event (0x08) and sends the grant once the store reports the purchase paid, even when the buyer has
// closed meanwhile, so a paid purchase is always asked for.
//
// The road: check_billingitem.do (54) hands out the store's product id and the billing key; the key is
// kept with the purchase and in the game data's BillingKey (the bridge's receipt check sends it); the
// Java side runs the store and the receipt check; its success sends buy_gem.do (52) or
// buy_packageitem.do (53) with the purchase's own key; the grant's reply credits the account, refreshes
// the running scene's top bar and thanks the player (message 40010038). A grant that fails shows the
// communicator's popup and is not sent again: its retry is the store's and the server's.
//
// One purchase at a time: a start while one is under way is refused. Main thread only.
class StorePurchase : public eng::Ref, public PlatformDelegate {
public:
    // What the paid purchase grants.
    enum class Grant {
        Gems,    // buy_gem.do: a gem pack of the shop, the gem sale
        Package, // buy_packageitem.do: the event package
    };

    static StorePurchase* sharedStorePurchase();

    // Sends check_billingitem.do for the billing item. False (logged, nothing sent) while another purchase
    // is under way. The buyer hears PurchaseEnded exactly once unless it goes away first.
    bool Start(StorePurchaseBuyer* buyer, int itemIndex, Grant grant);
    bool IsUnderWay() const { return m_purchase.has_value(); }
    // The buyer hears nothing more; its purchase goes on.
    void Forget(StorePurchaseBuyer* buyer);

    void Response_CheckBillingItem(eng::HttpClient* sender, eng::HttpResponse* response);
    // The store's result (0x08000001 paid, anything else failed or cancelled).
    void EventCallback(int code, const char* data) override;
    void Response_BuyGem(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_BuyPackageItem(eng::HttpClient* sender, eng::HttpResponse* response);

private:
    enum class Stage { Billing, Store, Granting };
    struct Purchase {
        StorePurchaseBuyer* buyer = nullptr;
        int itemIndex = 0;
        Grant grant = Grant::Gems;
        std::int64_t billingKey = 0;
        Stage stage = Stage::Billing;
    };

    StorePurchase() = default;

    // The reply of the stage's request, judged by the communicator (its popup on the buyer, or on the
    // running scene once the buyer has gone); false for an error or a reply that comes out of turn.
    bool TakeReply(int id, Stage stage, eng::HttpResponse* response, Json::Value& reply);
    void SendGrant();
    void Granted(const Json::Value& reply);
    // Ends the purchase and tells its buyer.
    void End(StorePurchaseBuyer::Outcome outcome, int gameItemIdx = 0);
    eng::Node* PopupHost() const;

    std::optional<Purchase> m_purchase;
};
