/*
 * Turns the player's input in a battle into play: dragging the cannon, casting hero skills,
 * summoning an X-Man and using equipped items. A skill press runs through PressHeroSkill, then the
 * hero's Attack, then PayHeroSkill. Skills and X-Men share CoolTimeCheck, whose overlay on the
 * button is itself the record that the button is cooling down. SummonXman marks a spent slot with
 * 0 in xmanIndexes, and RecycleAllianceXman can refill it. An item press pauses play, shows a
 * cut-in and resumes play when the cut-in ends.
 */
#include "battle/PlayScene.h"

#include "actions/ActionMove.h"
#include "actions/ActionProgress.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/EaseExponential.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/GGItem.h"
#include "battle/GGObject.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitYou.h"
#include "battle/ItemCoaltar.h"
#include "battle/ItemDice.h"
#include "battle/ItemGoat.h"
#include "battle/ItemHeal.h"
#include "battle/ItemManaHeal.h"
#include "battle/ItemPig.h"
#include "battle/ItemRecycle.h"
#include "battle/ItemRedCard.h"
#include "battle/ItemRentalCannon.h"
#include "battle/ItemShield.h"
#include "battle/ItemSneeze.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The cannon moves on a vertical line: x is fixed, and a drag keeps y strictly between kLiftBottom
// and kLiftTop.
constexpr float kCannonX = 797;
constexpr float kLiftBottom = 220;
constexpr float kLiftTop = 600;
// Touches on the button boards below this never grab the cannon.
constexpr float kBoardTop = 100;
// First tags of the three button rows; adding slot 0, 1 or 2 gives the button, so the X-Man
// buttons are 142 to 144 and the item buttons 145 to 147. The ranges touch, so a fourth button in
// one row would share a tag with the next row.
constexpr int kTagSkillButton = 139;
constexpr int kTagXmanButton = 142;
constexpr int kTagItemButton = 145;
constexpr int kTagItemNode = 254;
constexpr int kTagConfusionMark = 193;
constexpr int kTagRentalCannonFx = 207;
constexpr int kCoolTimeZ = 61;
constexpr int kCutInZ = 62;
constexpr int kStreakZ = 61;
constexpr int kItemFrontZ = 61;
constexpr int kItemGateZ = 37;
// The effects that ride on the cannon.
const int kCannonFollowerTags[] = {190, 191, 192, 198, 199, 204, 207};
const eng::Vec2 kPopupCenter(480, 320);

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

bool Playing() {
    return Data()->PlayState == kPlayState_Play;
}

// Null when the menu is null, has no child with this tag, or the child is no menu item, so one
// null check is enough for the callers.
eng::MenuItem* ButtonOf(GGMenu* menu, int tag) {
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

// The slide every cut-in part makes: in from `from`, to `middle`, settles at the centre, waits and
// leaves for `to`, then `done`.
eng::FiniteTimeAction* CutInSlide(eng::Vec2 middle, eng::Vec2 to, eng::FiniteTimeAction* done) {
    // The parts take 0.2 + 0.5 + 0.1 + 0.5 seconds, so `done` runs 1.3 seconds after the start. It
    // has to stand last because the call-backs passed here remove the very node that is sliding.
    return eng::Sequence::create(eng::MoveTo::create(0.2f, middle),
                                 eng::EaseElasticOut::create(eng::MoveTo::create(0.5f, kPopupCenter)),
                                 eng::Delay::create(0.1f),
                                 eng::EaseExponentialInOut::create(eng::MoveTo::create(0.5f, to)), done);
}

// A hero's skill character range: first .. first + 4.
bool IsSkillCharacter(const GGUnit* hero, int first) {
    const int ch = hero->GetCharType();
    return ch >= first && ch <= first + 4;
}

} // namespace

// --- the cannon's drag ---

void PlayScene::OnTouchesBegan(const eng::TouchSet& touches, eng::Event*) {
    if (!cannon) {
        return;
    }
    for (const eng::Touch* touch : touches) {
        const float y = touch->getLocation().y;
        // A new touch takes the drag over from an earlier finger, and within one event the last
        // touch above the board wins.
        if (y > kBoardTop) {
            dragTouchId = touch->getID();
            // The offset keeps the cannon from jumping to the finger. With the cannon at 400 and a
            // touch at 450 the offset is 50; a move to 480 gives a delta of 480 - 50 - 400 = 30,
            // and the cannon goes to 430.
            dragOffset = y - cannon->getPosition().y;
            dragBaseY = cannon->getPosition().y;
        }
    }
}

void PlayScene::OnTouchesMoved(const eng::TouchSet& touches, eng::Event*) {
    if (!cannon) {
        return;
    }
    for (const eng::Touch* touch : touches) {
        const float y = touch->getLocation().y;
        // After a change of confusion the drag is measured afresh from the cannon's present place:
        // this touch gives a delta of 0, and later moves count from here.
        if (regrabPending) {
            dragOffset = y - cannon->getPosition().y;
            dragBaseY = cannon->getPosition().y;
            regrabPending = false;
        }
        if (touch->getID() != dragTouchId) {
            continue;
        }
        float delta = y - dragOffset - dragBaseY;
        // Confusion mirrors the drag around its base: with a base of 400 and the finger 30 higher,
        // the cannon goes to 370 instead of 430.
        if (cannonConfused) {
            delta = -delta;
        }
        const float newY = dragBaseY + delta;
        // A height outside the range is dropped, not clamped, so after a fast swipe the cannon
        // stays at its last accepted height, which can lie short of the limit. The limits
        // themselves are excluded.
        if (newY > kLiftBottom && newY < kLiftTop && !m_bPause) {
            MoveCannonTo(newY);
        }
    }
}

void PlayScene::OnTouchesEnded(const eng::TouchSet& touches, eng::Event*) {
    for (const eng::Touch* touch : touches) {
        // Other fingers may lift without ending the drag; -1 stands for no dragging touch.
        if (touch->getID() == dragTouchId) {
            dragTouchId = -1;
        }
    }
}

// Keeps the cannon node, its position in the game data and its effects in step. The effects are
// children of the scene, not of the cannon, so they would stay behind by themselves; a new effect
// that should follow needs its tag in kCannonFollowerTags.
void PlayScene::MoveCannonTo(float y) {
    const eng::Vec2 at(kCannonX, y);
    cannon->setPosition(at);
    Data()->m_CannonPos = at;
    for (int tag : kCannonFollowerTags) {
        if (eng::Node* follower = getChildByTag(tag)) {
            follower->setPosition(at);
        }
    }
    // Handled apart from the follower list because it sits 100 above the cannon, the same offset
    // SetConfuseKim gives it at the start.
    if (eng::Node* mark = getChildByTag(kTagConfusionMark)) {
        mark->setPosition(at + eng::Vec2(0, 100));
    }
}

void PlayScene::SetConfuseKim(bool on) {
    cannonConfused = on;
    if (on) {
        // A second confusion keeps the one mark, so that the end of confusion takes it away.
        if (cannon && !getChildByTag(kTagConfusionMark)) {
            EffAnim* mark = EffAnim::create();
            if (mark) {
                mark->SetInfo(kAnimEff_Fx_stun_02, 0, 0, 0);
                mark->setPosition(cannon->getPosition() + eng::Vec2(0, 100));
                addChild(mark, cannon->getZOrder() + 1, kTagConfusionMark);
                mark->PlayAnim(true);
            }
        }
    } else if (eng::Node* mark = getChildByTag(kTagConfusionMark)) {
        mark->stopAllActions();
        mark->removeFromParent(true);
    }
    // Flipping the sign in the middle of a drag would throw the cannon to the mirrored place, from
    // 430 to 370 with a base of 400. The flag makes the next touch move set offset and base anew,
    // which replaces the values written here.
    if (!regrabPending && cannon) {
        dragOffset = 0;
        dragBaseY = cannon->getPosition().y;
        regrabPending = true;
    }
}

void PlayScene::SetSkillRestrict(bool on) {
    skillRestricted = on;
}

// --- hero skill buttons ---

bool PlayScene::PressHeroSkill(GGUnit* hero, eng::Ref* sender, int firstCharacter, int* useCounter) {
    // A true result tells the caller to go on with Attack and PayHeroSkill. On false nothing may
    // be cast, though the counter can already have risen.
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    const ListSkillData* skill = hero ? hero->GetSkillData() : nullptr;
    // Presses turned away here are not counted: the hero has to be idle and the button free of a
    // cool-time overlay.
    if (!button || !skill || !Playing() || hero->GetAnimState() != kAnimState_Idle ||
        button->getChildByTag(kTagCoolTime)) {
        return false;
    }
    // Counted as a use even when the mana was short: the missions count presses.
    ++*useCounter;
    // An unpaid press casts nothing, so it starts no cool-time and holds no button.
    if (!IsSkillCharacter(hero, firstCharacter) || skill->ManaUse > Data()->GetCurManaValue() ||
        SkillCoolTimeCheck(button, skill->CoolTime, "play_button_cooltime_01.png", nullptr)) {
        // The cool-time check stands last in the condition because it starts the overlay or
        // switches the button off, and a press refused for its character or its mana must do
        // neither. Mana equal to the cost is enough: 30 against a cost of 30 passes, 29 does not.
        return false;
    }
    const int slot = button->getTag() - kTagSkillButton;
    if (slot >= 0 && slot < 3) {
        // A negative CoolTime has no timer to end it, so the button counts as held until
        // SkillBtnEnable frees it. Tags 139, 140 and 141 give slots 0, 1 and 2.
        skillButtonHeld[slot] = skill->CoolTime < 0;
    }
    return true;
}

// Call this after PressHeroSkill has returned true for the same hero: that proves the skill record
// exists and the mana covers the cost. Neither is checked again here.
void PlayScene::PayHeroSkill(const GGUnit* hero) {
    GGGameData* data = Data();
    data->SetCurManaValue(data->GetCurManaValue() - static_cast<float>(hero->GetSkillData()->ManaUse));
}

void PlayScene::menuKangCallback(eng::Ref* sender) {
    if (kang && kang->IsObjectRemoved() &&
        PressHeroSkill(kang, sender, kAnimChar_Kang_Type1, &Data()->m_PlayInfo.UseKangSkillCount)) {
        kang->Attack();
        PayHeroSkill(kang);
    }
}

// The sender is ignored and the button is looked up by its tag, so the cool-time and the hold land
// on the right button whatever object is passed in.
void PlayScene::menuYouCallback(eng::Ref*) {
    eng::MenuItem* button = ButtonOf(skillMenu, kTagSkillButton + 1);
    if (you && PressHeroSkill(you, button, kAnimChar_You_Type1, &Data()->m_PlayInfo.UseYouSkillCount)) {
        you->Attack();
        PayHeroSkill(you);
    }
}

void PlayScene::menuLeeCallback(eng::Ref* sender) {
    if (lee && PressHeroSkill(lee, sender, kAnimChar_Lee_Type1, &Data()->m_PlayInfo.UseLeeSkillCount)) {
        lee->Attack();
        PayHeroSkill(lee);
    }
}

bool PlayScene::SkillCoolTimeCheck(eng::MenuItem* button, float coolTime, const char* frame,
                                   CoolTimeDone callBack) {
    return CoolTimeCheck(skillMenu, button, coolTime, frame, callBack);
}

bool PlayScene::XManCoolTimeCheck(eng::MenuItem* button, float coolTime, const char* frame,
                                  CoolTimeDone callBack) {
    return CoolTimeCheck(xmanMenu, button, coolTime, frame, callBack);
}

// Returns true when the press must be refused and false when it may go on. False therefore also
// covers a cool-time without a timer and a missing overlay picture, which does not cost the player
// the press.
bool PlayScene::CoolTimeCheck(GGMenu* menu, eng::MenuItem* button, float coolTime, const char* frame,
                              CoolTimeDone callBack) {
    if (!button) {
        return true;
    }
    // A negative cool-time switches the button off without an overlay. Nothing here switches it on
    // again; for skills that is the work of SkillBtnEnable.
    if (coolTime < 0) {
        if (eng::MenuItem* own = ButtonOf(menu, button->getTag())) {
            own->setEnabled(false);
        }
        return false;
    }
    // A running overlay blocks the press, and its removal by CoolTimeCallback is what opens the
    // button again.
    if (button->getChildByTag(kTagCoolTime)) {
        return true;
    }
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    eng::ProgressTimer* overlay = sprite ? eng::ProgressTimer::create(sprite) : nullptr;
    if (!overlay) {
        GGCommonUtil::LOG("PlayScene: no cool-time frame %s; the press goes on without its overlay", frame);
        return false;
    }
    overlay->setType(eng::ProgressTimer::Type::Radial);
    overlay->setMidpoint(eng::Vec2(0.5f, 0.5f));
    overlay->setBarChangeRate(eng::Vec2(0, 1));
    overlay->setReverseDirection(true);
    const eng::Size size = button->getContentSize();
    overlay->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    overlay->setPercentage(100);
    button->addChild(overlay, kCoolTimeZ, kTagCoolTime);
    // The overlay shrinks evenly from 100 to 0 percent: with a coolTime of 8 it covers half the
    // button after 4 seconds.
    std::vector<eng::FiniteTimeAction*> steps{eng::ProgressFromTo::create(coolTime, 100, 0)};
    if (callBack) {
        steps.push_back(eng::CallbackAction::create(this, callBack));
    }
    // Has to come after callBack, since it takes the overlay off the button. ChangeXmanImage finds
    // its button through the overlay's parent and would get null if the order were turned round.
    steps.push_back(eng::CallbackAction::create(this, &PlayScene::CoolTimeCallback));
    overlay->runAction(eng::Sequence::create(steps));
    return false;
}

void PlayScene::CoolTimeCallback(eng::Node* overlay) {
    if (overlay) {
        overlay->stopAllActions();
        overlay->removeFromParent(true);
    }
}

void PlayScene::EnalbleSkillBtn(int tag, bool on) {
    if (eng::MenuItem* button = ButtonOf(skillMenu, tag)) {
        button->setEnabled(on);
    }
}

// Frees a button held by a skill whose CoolTime is exactly -1. The first slot also requires its
// hero to be idle, while the other two are freed in any state. For a character outside the three
// ranges slot stays -1 and nothing changes.
void PlayScene::SkillBtnEnable(GGUnit* hero) {
    const ListSkillData* skill = hero ? hero->GetSkillData() : nullptr;
    if (!skill || skill->CoolTime != -1) {
        return;
    }
    int slot = -1;
    if (IsSkillCharacter(hero, kAnimChar_Kang_Type1)) {
        slot = hero->GetAnimState() == kAnimState_Idle ? 0 : -1;
    } else if (IsSkillCharacter(hero, kAnimChar_You_Type1)) {
        slot = 1;
    } else if (IsSkillCharacter(hero, kAnimChar_Lee_Type1)) {
        slot = 2;
    }
    if (slot >= 0) {
        skillButtonHeld[slot] = false;
        EnalbleSkillBtn(kTagSkillButton + slot, true);
    }
}

// --- X-Man buttons ---

void PlayScene::menuXman01Callback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    const int slot = button ? button->getTag() - kTagXmanButton : -1;
    if (slot < 0 || slot > 2) {
        return;
    }
    const int* lineup = Data()->m_AccountInfo.XmanSlotIndex;
    if (!SummonXman(button, slot, lineup[slot], false)) {
        return;
    }
    // While an allied X-Man is on the field SummonXman turns further presses down, so the buttons
    // that hold an X-Man are switched off here. NotifyDieAllianceXman brings back those that are
    // still unspent.
    for (int i = 0; i < 3; ++i) {
        if (GGGameData::GetXmanSlotNumByIndex(lineup[i]) >= 0) {
            EnalbleXManBtn(kTagXmanButton + i, false);
        }
    }
}

// Training always goes through slot 0 and the first button, and takes its X-Man from
// XManTrainingIdx instead of the lineup.
void PlayScene::menuXmanTrainingCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    if (button && SummonXman(button, 0, Data()->m_AccountInfo.XManTrainingIdx, true)) {
        EnalbleXManBtn(kTagXmanButton, false);
    }
}

bool PlayScene::SummonXman(eng::MenuItem* button, int slot, long index, bool training) {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    if (!Playing() || units->GetAllianceXman()) {
        return false;
    }
    GGGameData* data = Data();
    const int xmanSlot = GGGameData::GetXmanSlotNumByIndex(static_cast<int>(index));
    const ListEnemyData* record = nullptr;
    if (xmanSlot >= 0) {
        const int base = GGGameData::GetAllienceXmanBaseIndexBySlot(xmanSlot);
        const XmanInfo* owned = data->GetOwnedXmanInfoByBaseIndex(base);
        // The level is added to the base index. With a base of 100, an owned X-Man of level 3
        // reads record 103, one that is not owned reads 101, and training reads 105 whatever the
        // level.
        const int step = training ? 5 : (owned ? owned->XManLevel : 1);
        record = data->GetEnemyData(base + step);
        if (!record) {
            // Nothing can come on the field: the press changes nothing, so the X-Man stays on offer with
            // its mark and the other buttons stay as they are.
            GGCommonUtil::LOG("PlayScene: no X-Man record %d; not summoned", base + step);
            return false;
        }
    }
    eng::Node* mark = button->getChildByTag(kTagXmanMark);
    // Remembered before the mark goes, so that a failed summon puts it back just where there was
    // one.
    const bool marked = mark != nullptr;
    if (mark) {
        mark->removeFromParent(true);
    }
    if (!record) {
        return true;
    }
    // 0 means spent: RecycleAllianceXman looks for this value when it chooses a slot to refill.
    xmanIndexes[slot] = 0;
    // A record without HP gets a cool-down of Stamina seconds, and ChangeXmanImage switches the
    // button off at its end. A record with HP skips the check and starts no overlay.
    if (record->HP <= 0 && XManCoolTimeCheck(button, static_cast<float>(record->Stamina), "play_xbar_a.png",
                                             &PlayScene::ChangeXmanImage)) {
        return false;
    }
    if (!units->SetAllianceXman(static_cast<_kAnimChar>(GGGameData::GetXmanAnimcharBySlotNum(xmanSlot)),
                                training)) {
        // Nothing came on the field: the button keeps its X-Man, its mark and no cool-down runs for it.
        xmanIndexes[slot] = index;
        // Stopping the overlay's actions also keeps ChangeXmanImage from switching the button off
        // later for a summon that did not happen.
        if (eng::Node* overlay = button->getChildByTag(kTagCoolTime)) {
            overlay->stopAllActions();
            overlay->removeFromParent(true);
        }
        if (marked) {
            AddXmanMark(button);
        }
        return false;
    }
    // Training summons stay out of the count, which CheckMissionSuccess reads for the missions
    // with and without an X-Man.
    if (!training) {
        ++data->m_PlayInfo.SummonXManCount;
    }
    return true;
}

void PlayScene::ChangeXmanImage(eng::Node* overlay) {
    if (auto* button = overlay ? dynamic_cast<eng::MenuItem*>(overlay->getParent()) : nullptr) {
        button->setEnabled(false);
    }
}

void PlayScene::EnalbleXManBtn(int tag, bool on) {
    if (eng::MenuItem* button = ButtonOf(xmanMenu, tag)) {
        button->setEnabled(on);
    }
}

// The argument is unused: whichever X-Man fell, the buttons come back for slots whose xmanIndexes
// entry still maps to an X-Man.
void PlayScene::NotifyDieAllianceXman(_kAnimChar) {
    for (int i = 0; i < 3; ++i) {
        if (GGGameData::GetXmanSlotNumByIndex(static_cast<int>(xmanIndexes[i])) >= 0) {
            EnalbleXManBtn(kTagXmanButton + i, true);
        }
    }
}

// Puts one spent X-Man, chosen at random, back on offer. With a lineup of 5, 7, 0 and xmanIndexes
// of 0, 7, 0, slot 0 qualifies: slot 1 is not spent and slot 2 has nothing in the lineup.
void PlayScene::RecycleAllianceXman() {
    const int* lineup = Data()->m_AccountInfo.XmanSlotIndex;
    std::vector<int> spent;
    for (int i = 0; i < 3; ++i) {
        if (lineup[i] > 0 && xmanIndexes[i] == 0) {
            spent.push_back(i);
        }
    }
    // Also keeps the modulo below from dividing by zero.
    if (spent.empty()) {
        return;
    }
    const int slot = spent[eng::Random::next() % spent.size()];
    eng::MenuItem* button = ButtonOf(xmanMenu, kTagXmanButton + slot);
    if (!button) {
        return;
    }
    // Written after the button has been found, so a slot without a button stays spent.
    xmanIndexes[slot] = lineup[slot];
    AddXmanMark(button);
    button->setEnabled(true);
}

// A mark already there is kept, so repeated calls do not stack marks on the button.
void PlayScene::AddXmanMark(eng::MenuItem* button) {
    if (button->getChildByTag(kTagXmanMark)) {
        return;
    }
    if (eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("play_xbar_n.png")) {
        const eng::Size size = button->getContentSize();
        mark->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        button->addChild(mark, 0, kTagXmanMark);
    }
}

// --- battle items ---

void PlayScene::menuItemCallback(eng::Ref* sender) {
    auto* button = dynamic_cast<eng::MenuItem*>(sender);
    const int slot = button ? button->getTag() - kTagItemButton : -1;
    if (!Playing() || slot < 0 || slot > 2) {
        return;
    }
    // Switched off and hidden before anything else, so one equipped item answers one press.
    button->setEnabled(false);
    button->setVisible(false);
    int& equipped = Data()->m_AccountInfo.ItemSlotIndex[slot];
    // `equipped` refers into the account data and is cleared at the end, so the creation and the
    // request work from this copy.
    const int itemId = equipped;
    usedItems[slot] = CreateUseItem(itemId, slot);
    if (usedItems[slot]) {
        usedItems[slot]->setTag(kTagItemNode + slot);
    }
    Request_UseItem(itemId);
    equipped = 0;
}

// Null is ignored, so the result of a failed creation can be passed straight in. destroy empties
// the list.
void PlayScene::AddObject(GGObject* object) {
    if (object) {
        objects.emplace_back(object);
    }
}

void PlayScene::AddAllienceWeapon(EffAnim* weapon) {
    if (weapon) {
        allianceWeapons.emplace_back(weapon);
    }
}

// Makes the bare item; CreateUseItem adds its records, position and z-order. The result is null
// for a kind without a class.
GGItem* PlayScene::CreateBattleItem(int kind) {
    switch (kind) {
    case kUseItem_Goat:
        return ItemGoat::create();
    case kUseItem_RedCard:
        return ItemRedCard::create();
    case kUseItem_Pig:
        return ItemPig::create();
    case kUseItem_Heal:
        return ItemHeal::create();
    case kUseItem_Dice:
        return ItemDice::create();
    case kUseItem_ManaHeal:
        return ItemManaHeal::create();
    case kUseItem_Coaltar:
        return ItemCoaltar::create();
    case kUseItem_Recycle:
        return ItemRecycle::create();
    case kUseItem_Shield:
        return ItemShield::create();
    case kUseItem_RentalCannon:
        return ItemRentalCannon::create();
    case kUseItem_Sneeze:
        return ItemSneeze::create();
    default:
        GGCommonUtil::LOG("PlayScene: no battle item of kind %d", kind);
        return nullptr;
    }
}

// Builds the item, pauses play and starts the cut-in. Each refusal returns null before the pause,
// so play does not stand still for an item that was never made.
GGItem* PlayScene::CreateUseItem(int itemId, int slot) {
    GGGameData* data = Data();
    const ListItemData* record = data->GetItemData(itemId);
    // The last two digits of the id are the kind: 1203 gives kind 3.
    const int kind = itemId % 100;
    if (!record || kind < kUseItem_Goat || kind > kUseItem_Sneeze || slot < 0 || slot > 2) {
        // Nothing to start, so nothing to pause for.
        GGCommonUtil::LOG("PlayScene: item %d is no battle item; nothing is used", itemId);
        return nullptr;
    }
    GGItem* item = CreateBattleItem(kind);
    if (!item) {
        return nullptr;
    }
    int zOrder = kItemFrontZ;
    const eng::Vec2 above = cannon ? cannon->getPosition() + eng::Vec2(0, 50) : eng::Vec2();
    const int cannonFront = cannon ? cannon->getZOrder() + 1 : kItemFrontZ;
    switch (kind) {
    case kUseItem_Goat:
    case kUseItem_Pig:
        GGStageManager::sharedStageManager()->ShowCastleGate(false);
        zOrder = kItemGateZ;
        break;
    case kUseItem_Heal:
    case kUseItem_ManaHeal:
        item->setPosition(above);
        zOrder = cannonFront;
        break;
    case kUseItem_RentalCannon:
        // The effect carries a tag from kCannonFollowerTags, so MoveCannonTo takes it along. The
        // item itself keeps kItemFrontZ; the z-order just in front of the cannon goes to the
        // effect.
        if (EffAnim* fx = cannon ? EffAnim::create() : nullptr) {
            fx->SetInfo(kAnimEff_Fx_buff_06, 0, 0, 0);
            fx->setPosition(cannon->getPosition());
            addChild(fx, cannonFront, kTagRentalCannonFx);
            fx->PlayAnim(true);
        }
        break;
    default:
        break;
    }
    item->SetInfo(static_cast<_kUseItemType>(kind), true);
    item->SetItemRecords(record, data->GetSkillData(static_cast<int>(record->SkillIndex)));
    addChild(item, zOrder);
    // The slot holds the item before the cut-in, which may start it at once.
    usedItems[slot] = item;
    // The matching ResumePlay is in ExcuteItemBack, so every way on from here has to reach that
    // method: through the streak's slide or through the direct call below.
    PausePlay(false);
    if (!RunItemCutIn(itemId, slot)) {
        // Without the pictures the cut-in cannot end itself: the item starts and play goes on at once.
        ExcuteItem(nullptr, slot);
        ExcuteItemBack(nullptr, slot);
    }
    return item;
}

bool PlayScene::RunItemCutIn(int itemId, int slot) {
    char file[64];
    // Preview numbers start at 1 and have two digits: shop slot 4 loads item_preview_05.png.
    std::snprintf(file, sizeof file, "UI1/Play/item_preview_%02d.png",
                  GGGameData::GetShopItemSlotByIndex(itemId) + 1);
    eng::Sprite* picture = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file));
    eng::Sprite* streak = eng::Sprite::createWithSpriteFrameName("play_item_appear_01.png");
    // Both pictures must exist before either is shown, because each carries half the work: one
    // starts the item at the end of its slide, the other resumes play. With one alone, either the
    // item would not start or play would stay paused.
    if (!picture || !streak) {
        GGCommonUtil::LOG("PlayScene: no item cut-in picture %s", picture ? "play_item_appear_01.png" : file);
        return false;
    }
    // Half the width is added at both ends of the slide: a picture 200 wide starts at x 1060 and
    // leaves for x -100.
    const float half = picture->getContentSize().width / 2;
    picture->setPosition(eng::Vec2(960 + half, 320));
    addChild(picture, kCutInZ);
    picture->runAction(
        CutInSlide(eng::Vec2(640, 320), eng::Vec2(-half, 320),
                   eng::CallbackAction::create([this, slot](eng::Node* node) { ExcuteItem(node, slot); })));
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, 62, false);
    streak->setScale(4.0f);
    streak->setPosition(eng::Vec2(1920, 320));
    addChild(streak, kStreakZ);
    streak->runAction(CutInSlide(
        eng::Vec2(640, 320), eng::Vec2(-960, 320),
        eng::CallbackAction::create([this, slot](eng::Node* node) { ExcuteItemBack(node, slot); })));
    return true;
}

// The node is null when CreateUseItem starts the item without a cut-in. The slot is looked up now,
// not bound to the call-back as a pointer, so an emptied slot is skipped.
void PlayScene::ExcuteItem(eng::Node* node, int slot) {
    if (slot >= 0 && slot < 3 && usedItems[slot]) {
        usedItems[slot]->StartAction(this, &PlayScene::onFinishAnimEff);
    }
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}

// Ends the pause begun in CreateUseItem. The slot does not matter here, and a null node means
// there was no streak to remove.
void PlayScene::ExcuteItemBack(eng::Node* node, int) {
    ResumePlay(false);
    if (node) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}
