#include "battle/ItemGoat.h"

bool ItemGoat::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Goat, true);
    return true;
}
