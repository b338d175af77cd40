#pragma once

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng

// One card on the fusion screen: its face and what sorting and planning read of the card. The card
// itself is named by its number (DBIdx) and looked up in the account when needed: the replies edit the
// account's card map, so no pointer into it is kept.
struct CardItem {
    // The face: an inventory card, or a material's card in the strip.
    eng::MenuItem* node = nullptr;
    int DBIdx = 0;
    // A material's check mark on its inventory card.
    eng::Sprite* checkMark = nullptr;
    // The experience a material gives (AddExp of its own level's fusion row).
    int addExp = 0;
    int level = 0;
    // The X-Man's slot number (inventory cards).
    int slot = 0;
    int exp = 0;

    // Lower level first, then lower slot number, then lower experience.
    static bool UpComp(const CardItem& a, const CardItem& b);
    // Higher level first, then lower slot number, then higher experience.
    static bool DownComp(const CardItem& a, const CardItem& b);
};
