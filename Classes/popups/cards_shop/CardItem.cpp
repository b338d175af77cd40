/*
 * Compares cards lexicographically by tuple; DownComp swaps level and exp between the sides, which
 * reverses just those two.
 */
#include "popups/cards_shop/CardItem.h"

#include <tuple>

bool CardItem::UpComp(const CardItem& a, const CardItem& b) {
    return std::make_tuple(a.level, a.slot, a.exp) < std::make_tuple(b.level, b.slot, b.exp);
}

bool CardItem::DownComp(const CardItem& a, const CardItem& b) {
    return std::make_tuple(b.level, a.slot, b.exp) < std::make_tuple(a.level, b.slot, a.exp);
}
