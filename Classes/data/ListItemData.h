#pragma once

// One row of the item table ("Data/ListItem_All.dat"), keyed by Index. The type of an index is
// (Index - 50000000) / 10000: 201 are the shop items 52010001 + slot, 54010001 to 54010005 the stage drops.
struct ListItemData {
    unsigned Index = 0;
    int Type = 0;
    unsigned Amount = 0;
    unsigned NameStrIndex = 0;
    unsigned DescStrIndex = 0;
    // A string id and the number its description shows (a percentage, for example).
    unsigned SubDesc01Index = 0;
    float SubDesc01Value = 0;
    unsigned SubDesc02Index = 0;
    float SubDesc02Value = 0;
    unsigned SkillIndex = 0;
    int PickLimit = 0;
    unsigned PriceGold = 0;
    unsigned PriceGem = 0;
    // The in-app price.
    float Purchase = 0;
    unsigned PriceKor = 0;
};
