#pragma once

#include "battle/EffAnim.h"
#include "battle/UseItemType.h"

class ItemHitList;

// A one-shot battle item: an effect sprite of the battle layer that knows its item kind. Until the
// items' own actions are built it is only what the combat rules read of it.
class GGItem : public EffAnim {
public:
    ENG_CREATE_FUNC(GGItem)

    using EffAnim::SetInfo;
    virtual void SetInfo(_kUseItemType kind, bool flag);
    _kUseItemType GetItemType() const { return m_Kind; }
    bool IsItem() const { return m_bItem; }
    // The units a pushing item (goat, pig) has run into; null for the other kinds.
    virtual ItemHitList* GetHitList() { return nullptr; }

    std::string describe() const override { return "GGItem"; }

protected:
    _kUseItemType m_Kind = kUseItem_None;
    bool m_bItem = false;
};
