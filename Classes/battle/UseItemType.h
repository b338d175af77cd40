#pragma once

// The kind of a battle item: its item id mod 100.
enum _kUseItemType : int {
    kUseItem_None = 0,
    kUseItem_Goat = 1,
    kUseItem_RedCard = 2,
    kUseItem_Pig = 3,
    kUseItem_Heal = 4,
    kUseItem_Dice = 5,
    kUseItem_ManaHeal = 6,
    kUseItem_Coaltar = 7,
    kUseItem_Recycle = 8,
    kUseItem_Shield = 9,
    kUseItem_RentalCannon = 10,
    kUseItem_Sneeze = 11,
};
