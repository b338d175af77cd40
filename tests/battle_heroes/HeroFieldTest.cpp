/*
 * Starts battles with chosen heroes and gives tests a hand on enemies, skill buttons and skill
 * records. SetUp starts no battle, so a test calls Start or RestartWithHero before it places or
 * counts anything. The static helpers ask the replay for its current layer and report 0 or false
 * when there is none.
 */
#include "HeroFieldTest.h"

#include "HeroAccount.h"

#include "app/GGMenu.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/GGUnitManager.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"

void HeroFieldTest::SetUp() {
    BattleFieldTest::SetUp();
    testing_support::WriteSkillBoardSheet(writable.path());
}

PlayScene* HeroFieldTest::Start(int kangType, int youType, int leeType) {
    testing_support::BattleReplay::Options options;
    options.stageKey = 4;
    options.prepare = [=](GGGameData& data) {
        testing_support::EquipHeroes(data, kangType, youType, leeType);
    };
    layer = StartToPlay(options);
    return layer;
}

// Pointers from the previous battle must not be used after this. The TearDown and SetUp pair keeps
// GoogleTest's own final TearDown matched. Owner 1 with type 4 becomes Start(0, 4, 0).
GGUnit* HeroFieldTest::RestartWithHero(int owner, int type) {
    TearDown();
    SetUp();
    PlayScene* play = Start(owner == 0 ? type : 0, owner == 1 ? type : 0, owner == 2 ? type : 0);
    if (!play) {
        return nullptr;
    }
    return owner == 0 ? static_cast<GGUnit*>(play->kang) : owner == 1 ? static_cast<GGUnit*>(play->you) : play->lee;
}

GGUnit* HeroFieldTest::Place(_kAnimChar kind, eng::Vec2 at, float hp, _kAnimState state) {
    GGUnit* unit = GGUnitManager::sharedUnitManager()->AddEnemy(kind, state, true, 0, 0, false);
    // ASSERT_NE needs a void function, hence EXPECT_NE and a null return.
    EXPECT_NE(nullptr, unit);
    if (!unit) {
        return nullptr;
    }
    unit->SetLifeWithHPBar(hp, hp);
    unit->setContentSize(eng::Size(40, 40));
    unit->setPosition(at);
    return unit;
}

int HeroFieldTest::CountTagged(int tag) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    int count = 0;
    if (play) {
        for (const eng::Node* child : play->getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
    }
    return count;
}

// False also when the button is missing, so a false result alone does not prove that it exists.
bool HeroFieldTest::ButtonEnabled(int tag) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    const auto* button = play && play->skillMenu
                             ? dynamic_cast<const eng::MenuItem*>(play->skillMenu->getChildByTag(tag))
                             : nullptr;
    return button && button->isEnabled();
}

void HeroFieldTest::SetButton(int tag, bool on) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    auto* button =
        play && play->skillMenu ? dynamic_cast<eng::MenuItem*>(play->skillMenu->getChildByTag(tag)) : nullptr;
    // `tag` must be a hero's button, as its distance from Kang's is the index: 0 for Kang, 1 for
    // You.
    if (button) {
        button->setEnabled(on);
        // As a press of a skill without a cool-time: off until the hero gives the button back.
        play->skillButtonHeld[tag - HeroFrames::kTagKangButton] = !on;
    }
}

ListSkillData HeroFieldTest::Record(int mana, float coolTime) {
    ListSkillData skill;
    skill.ManaUse = mana;
    skill.CoolTime = coolTime;
    skill.Damage = 30;
    skill.DamageWeight = 100;
    skill.DamageInterval = 0.5f;
    skill.DamageRepeat = 2;
    skill.DamageDuration = 1.5f;
    skill.KnockBackDuration = 0.3f;
    skill.KnockBackDistance = 20;
    return skill;
}
