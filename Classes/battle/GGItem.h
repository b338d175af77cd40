#pragma once

#include "actions/CallFunc.h"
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
    // Starts the item's own action once its cut-in has passed; `onEnd` runs on the battle layer when
    // the item is spent. Each item kind brings its own.
    template <class T, class U> void StartAction(T* target, void (U::*onEnd)(eng::Node*)) {
        StartAction(eng::CallFunc::create(target, onEnd));
    }
    virtual void StartAction(eng::FiniteTimeAction* onEnd) { (void)onEnd; }

    std::string describe() const override { return "GGItem"; }

protected:
    _kUseItemType m_Kind = kUseItem_None;
    bool m_bItem = false;
};
