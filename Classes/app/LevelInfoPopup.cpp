/*
 * Builds the player profile once, from the account record and the content tables. initWithSize
 * loads the thumbnail sheets, lets the base make the frame, then runs the Add steps, which hang
 * sprites, labels and the close menu on m_frame and keep no pointers to them, so an open popup
 * does not follow later account changes. Apart from that, SetParentScene stores the opener and its
 * kind, and SetParentSceneTouchEnable and ClosePopup use that pair to switch the opener's touch.
 * setPosition also starts the growing animation.
 */
#include "app/LevelInfoPopup.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Spawn.h"
#include "app/BaseScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"

#include <cstdio>
#include <new>

namespace {

// The positions in this file are fixed for a frame of this size, so changing it means moving the
// contents too.
const eng::Size kSize(LevelInfoPopup::kWidth, LevelInfoPopup::kHeight);
const char kFramePicture[] = "UI1/Popup/popup_small_07.png";
// AddEquipment finds its thumbnails by frame name, which works only once the sheets holding them
// are loaded.
const char* const kThumbSheets[] = {"BasicUI/item_thumb_packing.plist", "BasicUI/skill_thumb_01.plist",
                                    "BasicUI/xman_thumb_packing.plist",
                                    "UI2/Ready/item_cannon_packing.plist"};

// Shared by the scaling and the move, so that both end at the same moment.
constexpr float kGrowSeconds = 0.2f;
constexpr float kGrowFromScale = 0.05f;
constexpr float kThumbScale = 0.6f;
// Z-orders among the children of m_frame: the experience bar (60) lies under its frame (61), and
// the equipment cover (61) over the thumbnails (0). Most texts and the close menu are on top at
// 62.
constexpr int kTextZOrder = 62;
constexpr int kBarFrameZOrder = 61;
constexpr int kBarZOrder = 60;
constexpr int kCoverZOrder = 61;
constexpr int kCloseMenuZOrder = 62;
const eng::Color4B kWhite{255, 255, 255, 255};

// The four consumables whose owned counts the profile shows, left to right.
const int kConsumables[] = {54010001, 54010002, 54010003, 54010005};
// Paired by index with kConsumables: a new item needs an entry in both arrays and a higher loop
// limit in AddConsumableCounts.
const eng::Vec2 kConsumablePositions[] = {{56, 148}, {126, 148}, {194, 148}, {264, 148}};
const eng::Vec2 kSkillPositions[] = {{32, 37}, {81, 37}, {130, 37}};
const eng::Vec2 kItemPositions[] = {{194, 37}, {243, 37}, {292, 37}};
const eng::Vec2 kXmanPositions[] = {{354, 37}, {404, 37}, {454, 37}};

// Serves twice in AddRanking: as the caption with its own text, and as the style for the rank
// number.
constexpr int kRankStyle = 33010045;
constexpr int kScoreCaption = 33010335;
constexpr int kScoreStyle = 33010336;
constexpr float kScoreCaptionFontSize = 14;

// The cast guards against a scene that does not match its kind: a null scene or one of another
// class is left alone.
template <class T> void SwitchTouch(BaseScene* scene, bool enable) {
    if (T* typed = dynamic_cast<T*>(scene)) {
        typed->SetTouchEnable(enable);
    }
}

// A sprite of a loaded sheet's frame on the parent; null (logged by the engine) when the frame is missing.
eng::Sprite* AddFrameSprite(eng::Node* parent, const char* frameName, const eng::Vec2& position, int zOrder,
                            float scale = 1.0f) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (sprite) {
        sprite->setPosition(position);
        sprite->setScale(scale);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

// A white text in the account's bold font, vertically centred in its box.
void AddText(eng::Node* parent, const char* text, const eng::Vec2& position, const eng::Size& box,
             int fontSize, eng::TextHAlignment alignment, bool shadow, int zOrder) {
    GGGameData* data = GGGameData::sharedGameData();
    eng::LabelTTF* label = data->CreateTTF(text, data->m_AccountInfo.BoldFontName, fontSize, kWhite,
                                           alignment, eng::TextVAlignment::Center, shadow, box);
    if (label) {
        label->setPosition(position);
        parent->addChild(label, zOrder);
    }
}

// A label in a string id's style on the parent, without its shadow.
eng::LabelTTF* AddStringLabel(eng::Node* parent, eng::LabelTTF* label, const eng::Vec2& position) {
    if (label) {
        label->disableShadow();
        label->setPosition(position);
        parent->addChild(label, kTextZOrder);
    }
    return label;
}

// An int takes at most 11 characters, so 32 bytes leave AddComma room to lengthen the text in
// place.
std::string Grouped(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    GGCommonUtil::AddComma(text, sizeof text);
    return text;
}

// "<description> <value> + <level bonus>", values truncated.
void AddBonusLine(eng::Node* parent, unsigned stringId, float value, float bonus, const eng::Vec2& position) {
    // Id 0 in a table row means that the row has no such line.
    if (stringId == 0) {
        return;
    }
    char text[256];
    // Value and bonus are cut separately and not summed: 12.7 and 3.6 give "12 + 3". The casts are
    // required, since %d cannot take a float. A text longer than 255 bytes is cut.
    std::snprintf(text, sizeof text, "%s %d + %d", GGGameData::sharedGameData()->GetStringData(stringId),
                  static_cast<int>(value), static_cast<int>(bonus));
    AddText(parent, text, position, eng::Size(150, 17), 14, eng::TextHAlignment::Left, false, kTextZOrder);
}

} // namespace

// A popup that fails to initialise is deleted here and the caller gets null. A good one is
// autoreleased, so the caller has to add it to a parent to keep it.
LevelInfoPopup* LevelInfoPopup::create(const eng::Size& size) {
    auto* popup = new (std::nothrow) LevelInfoPopup();
    if (popup && popup->initWithSize(size)) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool LevelInfoPopup::initWithSize(const eng::Size&) {
    for (const char* sheet : kThumbSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    // Layout 10: the base makes no buttons; the profile has a close button of its own.
    if (!BasePopup::initWithSize(kSize, kFramePicture, kPopupBtn10, true)) {
        return false;
    }
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;

    // From here on everything is added to m_frame, so these steps must stay after the base's
    // initialisation.
    AddCloseMenu();
    AddText(m_frame, account.NickName, eng::Vec2(236, 379), eng::Size(407, 25), 22,
            eng::TextHAlignment::Center, true, kTextZOrder);
    char level[16];
    // Pads to two digits: level 7 shows "Lv07", level 120 shows "Lv120".
    std::snprintf(level, sizeof level, "Lv%02d", account.Level);
    AddText(m_frame, level, eng::Vec2(55, 316), eng::Size(58, 21), 18, eng::TextHAlignment::Center, false,
            kTextZOrder);
    AddExperience();
    AddCannonLines();
    AddStorageLines();
    AddConsumableCounts();
    AddEquipment();
    AddRanking();
    return true;
}

void LevelInfoPopup::AddCloseMenu() {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_xbutton_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName("common_xbutton_c.png");
    eng::MenuItemSprite* close =
        normal ? eng::MenuItemSprite::create(normal, pressed, this, &LevelInfoPopup::ClosePopup) : nullptr;
    // Without the normal picture there is no close button, but the profile still opens.
    if (!close) {
        GGCommonUtil::LOG("Error : profile close button frames not found");
        return;
    }
    close->setPosition(477, 405);
    const eng::Size& size = close->getContentSize();
    // The mould is a child of the button at z-order -1, so it is drawn behind the button's picture
    // and moves with it; half the content size centres it.
    AddFrameSprite(close, "popup_xbutton_mold.png", eng::Vec2(size.width * 0.5f, size.height * 0.5f), -1);
    if (GGMenu* menu = GGMenu::createWithItem(close)) {
        // With the menu at the frame's origin, the button's 477, 405 counts in frame coordinates.
        menu->setPosition(0, 0);
        m_frame->addChild(menu, kCloseMenuZOrder);
    }
}

// Shows the experience as a figure and as a bar. The figure's maximum comes from GetMaxExp for the
// level, the bar's from the account's own MaxExp.
void LevelInfoPopup::AddExperience() {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    char text[48];
    std::snprintf(text, sizeof text, "%d / %d", account.CurExp, data->GetMaxExp(account.Level));
    AddText(m_frame, text, eng::Vec2(400, 315), eng::Size(120, 18), 14, eng::TextHAlignment::Right, true,
            kTextZOrder);

    // One position for both the bar and its frame, so that the filling stays inside the border.
    const eng::Vec2 barPosition(276, 315);
    AddFrameSprite(m_frame, "popup_expbar_04.png", barPosition, kBarFrameZOrder);
    eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("popup_expbar_03.png");
    eng::ProgressTimer* bar = fill ? eng::ProgressTimer::create(fill) : nullptr;
    if (!bar) {
        return;
    }
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 pins the left edge and the change rate 1, 0 varies the width only, so the bar
    // fills from left to right at full height.
    bar->setMidpoint(eng::Vec2(0, 1));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    // An account not loaded yet has no experience to reach; its bar stays empty.
    const float percentage =
        account.MaxExp > 0 ? 100.0f * static_cast<float>(account.CurExp) / static_cast<float>(account.MaxExp)
                           : 0.0f;
    // For example, 150 of 600 experience gives 25.
    bar->setPercentage(percentage);
    bar->setPosition(barPosition);
    m_frame->addChild(bar, kBarZOrder);
}

// The first number of each line depends on the cannon's level, the bonus on the account's level.
// The icon is added before the lookup, so it appears even when the table has no row for the
// cannon.
void LevelInfoPopup::AddCannonLines() {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    AddFrameSprite(m_frame, "common_icon_cannon.png", eng::Vec2(50, 245), 0);
    const CannonData* cannon = data->GetCannonTable(account.CanonLevel);
    if (!cannon) {
        return;
    }
    AddBonusLine(m_frame, cannon->SubDesc01Index, cannon->SubDesc01Value, data->GetLevelAP(account.Level),
                 eng::Vec2(155, 256));
    AddBonusLine(m_frame, cannon->SubDesc02Index, cannon->SubDesc02Value, data->GetLevelHP(account.Level),
                 eng::Vec2(155, 233));
}

// Works like the cannon lines, but only the first line has a level bonus.
void LevelInfoPopup::AddStorageLines() {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    AddFrameSprite(m_frame, "common_icon_mp.png", eng::Vec2(264, 244), 0);
    const StorageData* storage = data->GetStorageTable(account.StorageLevel);
    if (!storage) {
        return;
    }
    AddBonusLine(m_frame, storage->SubDesc01Index, storage->SubDesc01Value, data->GetLevelMP(account.Level),
                 eng::Vec2(375, 256));
    // This value has no bonus and keeps one decimal, 1.5 showing as "1.5", so it is formatted here
    // instead of in AddBonusLine and needs its own check for id 0.
    if (storage->SubDesc02Index != 0) {
        char text[256];
        std::snprintf(text, sizeof text, "%s %.1f", data->GetStringData(storage->SubDesc02Index),
                      static_cast<double>(storage->SubDesc02Value));
        AddText(m_frame, text, eng::Vec2(375, 233), eng::Size(150, 17), 14, eng::TextHAlignment::Left, false,
                kTextZOrder);
    }
}

void LevelInfoPopup::AddConsumableCounts() {
    GGGameData* data = GGGameData::sharedGameData();
    for (int i = 0; i < 4; ++i) {
        // An item the player has no record of counts as 0, so all four numbers are shown.
        const ItemInfo* owned = data->GetItemInfoByItemIndex(kConsumables[i]);
        char text[16];
        std::snprintf(text, sizeof text, "%d", owned ? owned->ItemNum : 0);
        AddText(m_frame, text, kConsumablePositions[i], eng::Size(41, 16), 14, eng::TextHAlignment::Center,
                false, 0);
    }
}

// Turns the equipped skills, items and X-Man entries into frame names, three of each. An empty
// place gets no sprite and the others keep their positions, because each position belongs to the
// index.
void LevelInfoPopup::AddEquipment() {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    const char* const skillFrames[] = {"skill_thumb_kang_%02d_a.png", "skill_thumb_you_%02d_a.png",
                                       "skill_thumb_lee_%02d_a.png"};
    const int skills[] = {account.KangSkill, account.YouSkill, account.LeeSkill};
    char name[64];
    for (int i = 0; i < 3; ++i) {
        // Skill numbers start at 1 and go into the name unchanged: 3 in the first place gives
        // "skill_thumb_kang_03_a.png".
        if (skills[i] > 0) {
            std::snprintf(name, sizeof name, skillFrames[i], skills[i]);
            AddFrameSprite(m_frame, name, kSkillPositions[i], 0, kThumbScale);
        }
    }
    // An index outside the shop or X-Man ranges has no thumbnail to show.
    for (int i = 0; i < 3; ++i) {
        // Only an index above 0 is looked up; -1 stands for an empty place and fails the test
        // below.
        const int slot =
            account.ItemSlotIndex[i] > 0 ? GGGameData::GetShopItemSlotByIndex(account.ItemSlotIndex[i]) : -1;
        if (slot >= 0) {
            // Shop slots count from 0 but the pictures from 1, so slot 0 uses "item_thumb_01.png".
            std::snprintf(name, sizeof name, "item_thumb_%02d.png", slot + 1);
            AddFrameSprite(m_frame, name, kItemPositions[i], 0, kThumbScale);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int slot =
            account.XmanSlotIndex[i] > 0 ? GGGameData::GetXmanSlotNumByIndex(account.XmanSlotIndex[i]) : -1;
        if (slot >= 0) {
            // Here the slot number is used as it is, without the 1 added for items: slot 3 uses
            // "xman_thumb_03_a.png".
            std::snprintf(name, sizeof name, "xman_thumb_%02d_a.png", slot);
            AddFrameSprite(m_frame, name, kXmanPositions[i], 0, kThumbScale);
        }
    }
    // One cover for the whole row, placed above the thumbnails by its z-order.
    AddFrameSprite(m_frame, "popup_cover_01.png", eng::Vec2(244, 37), kCoverZOrder);
}

void LevelInfoPopup::AddRanking() {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    AddStringLabel(m_frame, data->GetStringLabelTTF(kRankStyle, eng::Size(100, 22)), eng::Vec2(80, 93));
    // Rank 0 means not ranked and shows a dash. The string is kept in a local so that its
    // characters stay valid for the label call below.
    const std::string rank = account.MyGlobalRank == 0 ? "-" : Grouped(account.MyGlobalRank);
    AddStringLabel(m_frame, data->GetStringLabelTTF(kRankStyle, rank.c_str(), eng::Size(100, 22)),
                   eng::Vec2(180, 93));
    if (eng::LabelTTF* caption = AddStringLabel(
            m_frame, data->GetStringLabelTTF(kScoreCaption, eng::Size(170, 22)), eng::Vec2(315, 91))) {
        // Replaces the size that the caption's own style brings.
        caption->setFontSize(kScoreCaptionFontSize);
    }
    // The temporary from Grouped lives until the whole statement ends, so its c_str stays valid
    // during the call.
    AddStringLabel(
        m_frame,
        data->GetStringLabelTTF(kScoreStyle, Grouped(account.MyRankScore).c_str(), eng::Size(134, 22)),
        eng::Vec2(395, 94));
}

void LevelInfoPopup::setPosition(const eng::Vec2& position) {
    // The base call comes first, because the frame is then put back on the badge as the
    // animation's start; the other way round the base would undo that start.
    BasePopup::setPosition(position);
    if (!m_frame) {
        return;
    }
    m_frame->setPosition(kBadgeX, kBadgeY);
    m_frame->setScale(kGrowFromScale);
    // Spawn runs both actions at once. Each call of setPosition starts the growth from the badge
    // again.
    m_frame->runAction(eng::Spawn::create(eng::ScaleTo::create(kGrowSeconds, 1.0f),
                                          eng::MoveTo::create(kGrowSeconds, position)));
}

void LevelInfoPopup::SetParentScene(BaseScene* scene, int kind) {
    // Only the bare pointer is stored, without a retain, so the scene has to stay alive until
    // ClosePopup forgets it. Touch is not changed here.
    m_pParentScene = scene;
    m_nParentKind = kind;
}

void LevelInfoPopup::SetParentSceneTouchEnable(bool enable) {
    // The kind picks the class to cast to, because SetTouchEnable is reached through the concrete
    // scene type. Kind 3 with a ReadyScene switches it, kind 3 with another scene does nothing,
    // and neither does the initial -1.
    switch (m_nParentKind) {
    case 1:
        SwitchTouch<PubScene>(m_pParentScene, enable);
        break;
    case 2:
        SwitchTouch<NewStageSelectScene>(m_pParentScene, enable);
        break;
    case 3:
        SwitchTouch<ReadyScene>(m_pParentScene, enable);
        break;
    case 5:
        SwitchTouch<ResultScene>(m_pParentScene, enable);
        break;
    case 6:
        SwitchTouch<ExtremeSelectScene>(m_pParentScene, enable);
        break;
    default:
        break;
    }
}

void LevelInfoPopup::ClosePopup(eng::Ref* sender) {
    // A close the base refuses leaves the popup open, so the opener must stay without touch; so must an
    // opener with another popup still open on it, whose own close gives the touch back.
    if (sender && !IsBusy()) {
        // This popup is still counted, as the base close has not run yet: 1 means it is alone and
        // touch returns, 2 means another popup remains and touch stays off.
        if (!m_pParentScene || m_pParentScene->m_nChildPopupCount <= 1) {
            SetParentSceneTouchEnable(true);
        }
        // Must follow the touch switch, which reads the stored scene and kind.
        SetParentScene(nullptr, -1);
    }
    // Called in every case, since the base itself decides whether to refuse the close.
    BasePopup::ClosePopup(sender);
}
