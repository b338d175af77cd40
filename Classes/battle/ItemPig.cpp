#include "battle/ItemPig.h"

bool ItemPig::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Pig, true);
    return true;
}
