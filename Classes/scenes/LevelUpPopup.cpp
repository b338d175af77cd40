/*
 * Builds the whole level-up popup in initWithSize: the frame, then the close button, level, bonus
 * lines and unlocked skill on top of it. The values come from the account info in GGGameData,
 * which must already hold the new level when the popup is created. A missing picture, label or
 * table row leaves out its own part, while a frame that can't be built fails the popup. The
 * unlocked skill is animated by delayed actions that start together, so their waits have to be
 * kept in step.
 */
#include "scenes/LevelUpPopup.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/Firecrackers.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/PopupCreate.h"
#include "app/SkillPictures.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

const eng::Size kSize(LevelUpPopup::kWidth, LevelUpPopup::kHeight);
constexpr int kTitle = 33010314;
constexpr int kCloseZOrder = 61;
constexpr int kMenuZOrder = 62;
constexpr int kTextZOrder = 62;
constexpr int kPortraitZOrder = 63;
const eng::Vec2 kClosePoint(431, 310);
const eng::Color4B kWhite{255, 255, 255, 255};

constexpr float kPanelWait = 0.2f;
constexpr float kThumbWait = 0.2f;
constexpr float kThumbMoveSeconds = 0.2f;
// The waits are counted from the same start, not from one another. This one equals kThumbWait plus
// kThumbMoveSeconds (0.2 + 0.2), so the name appears as the thumbnail arrives; a shorter wait
// would show it while the thumbnail is still sliding.
constexpr float kNameWait = 0.4f;
constexpr float kNameStepSeconds = 0.1f;
constexpr int kFireworkSounds = 4;
constexpr int kFirstFireworkSound = 5;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Gives null and adds nothing when the frame isn't in the cache, so a caller that uses the result
// has to check it.
eng::Sprite* AddFrameSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position,
                            int zOrder) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setPosition(position);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

eng::LabelTTF* AddText(eng::Node* parent, const char* text, int fontSize, eng::TextHAlignment alignment,
                       const eng::Size& box, const eng::Vec2& position, int zOrder) {
    GGGameData* data = Data();
    eng::LabelTTF* label = data->CreateTTF(text, data->m_AccountInfo.RegularFontName, fontSize, kWhite,
                                           alignment, eng::TextVAlignment::Center, false, box);
    if (label) {
        label->setPosition(position);
        parent->addChild(label, zOrder);
    }
    return label;
}

} // namespace

LevelUpPopup* LevelUpPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<LevelUpPopup>(size);
}

bool LevelUpPopup::initWithSize(const eng::Size&) {
    // Added before anything is built, since sprites created by frame name can use just the frames
    // already in the cache.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("BasicUI/skill_thumb_01.plist"));
    if (!BasePopup::initWithSize(kSize, "UI1/Popup/popup_small_14.png", kPopupBtn10, false)) {
        return false;
    }
    setTag(kTagLevelUpPopup);
    GGGameData* data = Data();
    AddCloseButton();
    if (eng::LabelTTF* title = data->GetStringLabelTTF(kTitle, eng::Size(371, 25))) {
        title->setPosition(222, 285);
        m_frame->addChild(title, kTextZOrder);
    }
    // The longest text is "Lv " (3), an int of 11 characters with its sign, and the terminator: 15
    // in all.
    char level[16];
    std::snprintf(level, sizeof level, "Lv %d", data->m_AccountInfo.Level);
    if (eng::LabelTTF* label = data->GetStringLabelTTF(kTitle, level, eng::Size(371, 25))) {
        label->setPosition(222, 224);
        m_frame->addChild(label);
    }
    AddCannonBonuses();
    AddManaBonus();
    AddUnlockedSkill();
    // Anywhere over the popup, each after up to 1.78 s, for 0.5 to 0.71 s.
    FirecrackerBurst{kFirecrackers, 704, 384, 1780, 0.001f, 0.5f, 22}.SetOff(this, m_frame->getZOrder() - 1);
    // Picks one of four neighbouring sounds: a draw of 10 gives 10 % 4 = 2, so number 5 + 2 = 7.
    GGSoundManager::sharedSoundManager()->PlayEff(
        kSoundEffCategory_Result,
        kFirstFireworkSound + static_cast<int>(eng::Random::next() % kFireworkSounds), false);
    return true;
}

// Each call plays the entrance, so this is not a way to nudge a popup that is already open.
void LevelUpPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}

void LevelUpPopup::AddCloseButton() {
    // The mold lies at 61, just below the menu at 62, so the button is drawn over it.
    AddFrameSprite(m_frame, "popup_xbutton_mold.png", kClosePoint, kCloseZOrder);
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_xbutton_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("common_xbutton_c.png");
    // The normal picture is required; a missing pressed one is passed on as null.
    eng::MenuItemSprite* close =
        normal ? eng::MenuItemSprite::create(normal, pressed, this, &BasePopup::ClosePopup) : nullptr;
    if (!close) {
        GGCommonUtil::LOG("Error : level-up close button frames not found");
        return;
    }
    close->setPosition(kClosePoint);
    close->setTag(kTagPopupCloseButton);
    if ((m_menu = GGMenu::createWithItem(close))) {
        // With the menu at the frame's origin, the button's position is in frame coordinates and
        // matches the mold's.
        m_menu->setPosition(0, 0);
        m_frame->addChild(m_menu, kMenuZOrder);
    }
}

void LevelUpPopup::AddBonusLine(unsigned textId, float bonus, const eng::Vec2& position,
                                const eng::Size& box) {
    // Text id 0 in a table row means that the row has no such bonus, so no line is shown for it.
    if (textId == 0) {
        return;
    }
    char text[256];
    // One decimal is shown: 12.34 ends in "+12.3". Text beyond 255 bytes is cut off.
    std::snprintf(text, sizeof text, "%s +%.1f", Data()->GetStringData(static_cast<int>(textId)), bonus);
    AddText(m_frame, text, 14, eng::TextHAlignment::Left, box, position, kTextZOrder);
}

void LevelUpPopup::AddCannonBonuses() {
    GGGameData* data = Data();
    const AccountInfo& account = data->m_AccountInfo;
    AddFrameSprite(m_frame, "common_icon_cannon.png", eng::Vec2(54, 160), 0);
    // The row for the cannon's level supplies the descriptions, while the amounts follow the
    // account level. The icon is already added, so it stays even without a row.
    const CannonData* row = data->GetCannonTable(account.CanonLevel);
    if (!row) {
        GGCommonUtil::LOG("LevelUpPopup: no cannon row for level %d; its bonuses are not shown",
                          account.CanonLevel);
        return;
    }
    AddBonusLine(row->SubDesc01Index, data->GetLevelAP(account.Level), eng::Vec2(149, 171),
                 eng::Size(116, 19));
    AddBonusLine(row->SubDesc02Index, data->GetLevelHP(account.Level), eng::Vec2(149, 147),
                 eng::Size(116, 19));
}

void LevelUpPopup::AddManaBonus() {
    GGGameData* data = Data();
    const AccountInfo& account = data->m_AccountInfo;
    AddFrameSprite(m_frame, "common_icon_mp.png", eng::Vec2(257, 160), 0);
    const StorageData* row = data->GetStorageTable(account.StorageLevel);
    if (!row) {
        GGCommonUtil::LOG("LevelUpPopup: no mana storage row for level %d; its bonus is not shown",
                          account.StorageLevel);
        return;
    }
    // The single line takes the place of two: its centre, 159, is midway between the cannon lines
    // at 171 and 147, and its height of 43 covers both boxes of 19 and the gap of 5 between them.
    AddBonusLine(row->SubDesc01Index, data->GetLevelMP(account.Level), eng::Vec2(357, 159),
                 eng::Size(116, 43));
}

void LevelUpPopup::AddUnlockedSkill() {
    GGGameData* data = Data();
    const ListSkillData* skill = data->GetSkillDataWithGetLevel(data->m_AccountInfo.Level);
    if (!skill) {
        return;
    }
    const int index = static_cast<int>(skill->Index);
    const int owner = GGGameData::GetSkillOwnerFromSkillIndex(index);
    // The word is part of the portrait's frame name, so an owner without one gets no panel at all.
    const std::string hero = SkillOwnerWord(owner);
    if (hero.empty()) {
        return;
    }
    eng::Sprite* panel = eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/popup_small_15.png"));
    if (!panel) {
        return;
    }
    panel->setPosition(222.5f, 161.5f);
    panel->setScale(0);
    // The children scale with the panel, so portrait and thumbnail are hidden too until it jumps
    // to full size after 0.2 s; a ScaleTo of 0 s has no growing phase.
    panel->runAction(eng::Sequence::create(eng::Delay::create(kPanelWait), eng::ScaleTo::create(0, 1.0f)));
    m_frame->addChild(panel);

    AddFrameSprite(panel, "skill_" + hero + "_01.png", eng::Vec2(57, 54), kPortraitZOrder);
    const std::string thumb = SkillThumbFrame(owner, GGGameData::GetSkillTypeFromSkillIndex(index));
    // The thumbnail starts behind the portrait (z-order 0 against 63) at nearly the same point,
    // and slides out to the right, from x 57 to 391, between 0.2 and 0.4 s.
    if (eng::Sprite* picture = AddFrameSprite(panel, thumb, eng::Vec2(57, 53), 0)) {
        picture->runAction(eng::Sequence::create(eng::Delay::create(kThumbWait),
                                                 eng::MoveTo::create(kThumbMoveSeconds, eng::Vec2(391, 53))));
    }
    if (eng::LabelTTF* name =
            AddText(panel, data->GetStringData(static_cast<int>(skill->NameStrIndex)), 18,
                    eng::TextHAlignment::Center, eng::Size(256, 25), eng::Vec2(228, 53), kTextZOrder)) {
        name->setScale(0);
        // Unseen until 0.4 s, the name grows to double size by 0.5 s, holds until 0.6 s and
        // settles at normal size at 0.7 s.
        name->runAction(eng::Sequence::create(
            eng::Delay::create(kNameWait), eng::ScaleTo::create(kNameStepSeconds, 2.0f),
            eng::Delay::create(kNameStepSeconds), eng::ScaleTo::create(kNameStepSeconds, 1.0f)));
    }
}
