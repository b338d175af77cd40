/*
 * Takes a buyer off the running purchase when it is destroyed.
 */
#include "popups/cards_shop/StorePurchaseBuyer.h"

#include "popups/cards_shop/StorePurchase.h"

StorePurchaseBuyer::~StorePurchaseBuyer() {
    StorePurchase::sharedStorePurchase()->Forget(this);
}
