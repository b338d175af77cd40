/*
 * Puts X-Man objects on the battle layer and takes them off again. An alliance owner's object also
 * gets a defence rectangle under the object's own id, and its defender flag tells RemoveObject to
 * drop that rectangle later.
 */
#include "battle/XmanField.h"

#include "battle/DefenceData.h"
#include "battle/EffBattleLayer.h"
#include "battle/GGObject.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitXBase.h"
#include "battle/PlayScene.h"
#include "data/ListSkillData.h"

namespace {

constexpr int kObjectIdBase = 5000;
constexpr int kObjectZOrder = 42;

} // namespace

PlayScene* XmanField::Battle() {
    // The cast gives null when the layer node is of another class, so callers must check the
    // result.
    return dynamic_cast<PlayScene*>(EffBattleLayer::FindLayerNode());
}

GGObject* XmanField::DropObject(GGUnitXBase* owner, _kAnimObj kind, int tag, const eng::Vec2& start) {
    PlayScene* battle = Battle();
    GGObject* object = battle && owner ? GGObject::create() : nullptr;
    if (!object) {
        return nullptr;
    }
    const int id = GGUnitManager::sharedUnitManager()->GenerateID() + kObjectIdBase;
    // An owner without skill data still drops an object, with damage 0.
    const float damage = owner->GetSkillData() ? owner->GetSkillData()->Damage : 0;
    object->SetInfo(kind, id, nullptr, 0, damage, 0);
    object->setTag(tag);
    object->SetSkillData(owner->GetSkillData());
    object->ChangeAnim(kAnimState_ObjIdle, true);
    object->setPosition(start);
    battle->addChild(object, kObjectZOrder, tag);
    if (owner->IsAlliance()) {
        DefenceData data;
        data.id = id;
        data.kind = kDefenceKind_Object;
        const eng::Size& size = object->getContentSize();
        const eng::Vec2& at = owner->getPosition();
        // The rectangle is centred on the owner, not on `start`, where the object itself begins.
        data.rect = eng::Rect(at.x - size.width * 0.5f, at.y - size.height * 0.5f, size.width, size.height);
        data.owner = object;
        battle->AddDefenceRect(id, data);
        object->SetDefender(true);
    }
    return object;
}

void XmanField::RemoveObject(GGObject* object) {
    if (!object) {
        return;
    }
    if (PlayScene* battle = Battle()) {
        // The defence record points at the object, so it goes first, while the object's id can
        // still be read.
        if (object->IsDefender()) {
            battle->RemoveDefenceRect(kDefenceKind_Object, object->GetID());
        }
        battle->RemoveObject(object);
        return;
    }
    object->stopAllActions();
    object->removeFromParent(true);
}
