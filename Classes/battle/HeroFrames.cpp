#include "battle/HeroFrames.h"

#include "app/GGMenu.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/PlayScene.h"
#include "data/ListSkillData.h"
#include "input/MenuItem.h"

namespace {

void SetButton(PlayScene& layer, GGUnit* hero, int tag, bool noTrapsRule, bool noTraps) {
    const int slot = tag - HeroFrames::kTagKangButton;
    const ListSkillData* skill = hero->GetSkillData();
    auto* button =
        layer.skillMenu ? dynamic_cast<eng::MenuItem*>(layer.skillMenu->getChildByTag(tag)) : nullptr;
    if (!skill || !button) {
        return;
    }
    const bool coolingDown = button->getChildByTag(HeroFrames::kTagCoolTimeOverlay) != nullptr;
    // A skill without a cool-time waits for its hero to give the button back, and only for that: a
    // button it disabled for want of mana or by the restriction comes back with them.
    const bool ready = noTrapsRule ? noTraps : (!layer.skillButtonHeld[slot] || skill->CoolTime >= 0);
    const bool affordable = layer.shownMana - static_cast<float>(skill->ManaUse) >= 0;
    button->setEnabled(coolingDown || (!layer.skillRestricted && affordable && ready));
}

} // namespace

void HeroFrames::Update(PlayScene& layer, float dt) {
    if (layer.kang) {
        layer.kang->update(dt);
        SetButton(layer, layer.kang, kTagKangButton, false, false);
    }
    if (layer.you) {
        layer.you->update(dt);
        const bool traps = layer.you->GetCharType() == kAnimChar_You_Type2;
        SetButton(layer, layer.you, kTagYouButton, traps, layer.you->IsNoTraps());
    }
    if (layer.lee) {
        layer.lee->update(dt);
        SetButton(layer, layer.lee, kTagLeeButton, false, false);
    }
}
