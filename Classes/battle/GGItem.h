#pragma once

#include "actions/CallbackAction.h"
#include "battle/EffAnim.h"
#include "battle/UseItemType.h"

#include <vector>

class ItemHitList;
class PlayScene;
struct ListItemData;
struct ListSkillData;

// A one-shot battle item: an effect sprite of the battle layer that knows its item kind and the item and
// skill rows it was made from. Each kind's StartAction plays its effects and applies what it does.
class GGItem : public EffAnim {
public:
    ENG_CREATE_FUNC(GGItem)

    using EffAnim::SetInfo;
    virtual void SetInfo(_kUseItemType kind, bool flag);
    _kUseItemType GetItemType() const { return m_Kind; }
    bool IsItem() const { return m_bItem; }
    // Set when the item's own action sequence has ended.
    bool IsFinished() const { return m_bFinished; }
    // The rows the battle layer made the item from; either may be null.
    void SetItemRecords(const ListItemData* item, const ListSkillData* skill);
    // The units a pushing item (goat, pig) has run into; null for the other kinds.
    virtual ItemHitList* GetHitList() { return nullptr; }

    // Starts the item once its cut-in has passed; `onEnd` runs on the battle layer with the item when
    // the item's own sequence ends (only the kinds that have one call it).
    template <class T, class U> void StartAction(T* target, void (U::*onEnd)(eng::Node*)) {
        StartAction(eng::CallbackAction::create(target, onEnd));
    }
    virtual void StartAction(eng::FiniteTimeAction* onEnd) { (void)onEnd; }

    // Stops the item's stored sound and marks it finished.
    void onFinishAnim(eng::Node* node) override;
    // End of a weapon the item sent out (or of the item itself): an allied weapon leaves the battle
    // layer's list; any other node is reported to the layer as ended fire and leaves its parent.
    void onFinishEffAnim(eng::Node* node);

    std::string describe() const override { return "GGItem"; }

protected:
    // Runs `actions`, then the finish, then `onEnd` (may be null), then `afterEnd` (may be null) as one
    // sequence on the item.
    void StartAction(std::vector<eng::FiniteTimeAction*> actions, eng::FiniteTimeAction* onEnd,
                     eng::FiniteTimeAction* afterEnd = nullptr);
    // The skill row's Damage; 0 without a row.
    float SkillDamage() const;
    // A battle sound (category 2); its id.
    static unsigned PlaySound(int index, bool loop);
    // The running battle layer, or null.
    static PlayScene* Battle();
    // A looping effect sprite of `effect`, `value` and `tag` at `position` on the battle layer; null
    // without a layer.
    static EffAnim* AddLoopingEffect(_kAnimEff effect, int value, int tag, float scale, eng::Vec2 position,
                                     int zOrder);
    // An action that stops the node it runs on and takes it off its parent.
    static eng::FiniteTimeAction* LeaveAction();
    // The end of an item used on its own at the start: its node (may be null) stops and leaves, and the
    // battle goes on.
    void EndAutoUsing(eng::Node* node);

    _kUseItemType m_Kind = kUseItem_None;
    bool m_bItem = false;
    bool m_bFinished = false;
    // The looping sound to stop when the item finishes; 0 for none.
    unsigned m_nSoundId = 0;
    const ListItemData* m_pItemData = nullptr;
    const ListSkillData* m_pSkillData = nullptr;
};
