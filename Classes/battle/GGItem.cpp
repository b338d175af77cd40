#include "battle/GGItem.h"

void GGItem::SetInfo(_kUseItemType kind, bool flag) {
    m_Kind = kind;
    m_bItem = flag;
}
