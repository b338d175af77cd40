#pragma once

class BasePopup;

// A popup that sells through the store purchase road (StorePurchase): the shop's gem packs, the event
// popups' packages. Going away (its destructor) takes it off the road; the purchase itself goes on.
class StorePurchaseBuyer {
public:
    enum class Outcome {
        // The server granted the purchase; the account already holds it.
        Granted,
        // The billing or the grant request failed (the communicator's popup, or a log line for a billing
        // reply that names no product or key); nothing was granted.
        Refused,
        // The store reported a failed or cancelled purchase; nothing was sent to the server.
        StoreFailed,
    };

    virtual ~StorePurchaseBuyer();

    // Where the road's popups go while the buyer is open: error popups and the thank-you message.
    virtual BasePopup* PurchaseHost() = 0;
    // The road of this buyer's purchase has ended. `gameItemIdx` is the granted reply's "GameItemIdx"
    // (0 for none or for another outcome).
    virtual void PurchaseEnded(Outcome outcome, int gameItemIdx) = 0;
};
