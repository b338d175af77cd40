/*
 * Builds the battle's on-screen interface and places the cannon and the skill heroes for five
 * kinds of stage. Each stage init starts from the campaign's settings in a HudMode, changes what
 * differs and passes it to BuildInterface, which runs the building steps, starts the music and
 * calls Reset. The steps read the chosen skills, items and X-Men from the shared game data and
 * keep the nodes they make in members of the layer. A missing picture or label leaves out its own
 * element and the rest is still built, so those members can be null.
 */
#include "app/GGAnimationManager.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitYou.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "nodes/Layer.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Used for nodes placed straight on the layer and again for menus and cost labels inside a board,
// where it orders them among the board's children.
constexpr int kHudZOrder = 61;
// Castle number under which the extreme run's record is looked up, for both best combo and high
// score.
constexpr int kExtremeCastle = 10001;
// Where a mode asks for it, the pause button stays hidden until this castle has a record.
constexpr int kFirstCastle = 1;
constexpr int kTutorialSceneBattle = 4;
// Events whose presence in the event list starts the promotion service.
constexpr int kExtremePromotionEvent = 16;
constexpr int kComboPromotionEvent = 15;
constexpr int kDayTrack = 2;
constexpr int kNightTrack = 3;
constexpr int kOtherModesTrack = 4;
// Dice and rental cannon are used by the battle itself at the start, never from their buttons.
constexpr int kItemKindDice = 5;
constexpr int kItemKindRentalCannon = 10;
constexpr int kXmanAvailableMarkTag = 245;
// Each button's tag is its base plus its slot from 0 to 2, giving 139 to 141, 142 to 144 and 145
// to 147. The ranges touch, so a fourth slot would run into the next group.
constexpr int kButtonTagSkill = 139;
constexpr int kButtonTagXman = 142;
constexpr int kButtonTagItem = 145;

// Where a mode takes the score to beat from.
enum class HighScoreSource { StageTarget, ExtremeRecord, None };
// Whose record gives the best combo: the stage's, the extreme run's, or none read (shown as 0).
enum class BestComboRecord { Stage, Extreme, None };
// Which wave display a mode shows.
enum class WaveDisplay { QuestGauge, ComboGauge, WaveNumber };

std::string Format(const char* format, int value) {
    // Room for 31 characters and the terminator; snprintf cuts longer text. The result is copied
    // into the returned string, so it does not depend on this buffer.
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// A missing frame is logged and returned as null, which callers can pass straight to AddHudNode.
eng::Sprite* FrameSprite(const std::string& frame) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        GGCommonUtil::LOG("PlayScene: no sprite frame %s", frame.c_str());
    }
    return sprite;
}

// A sprite with a second frame centred on it as its child (a button face over a thumbnail).
eng::Sprite* FramedSprite(const std::string& frame, const std::string& overlay) {
    eng::Sprite* base = FrameSprite(frame);
    eng::Sprite* top = FrameSprite(overlay);
    // Both pictures are required, so a button never gets a face without its thumbnail or the
    // reverse.
    if (!base || !top) {
        return nullptr;
    }
    const eng::Size size = base->getContentSize();
    // A child's position counts from its parent's lower-left corner, so half the size is the
    // centre: (40, 30) on an 80 x 60 frame.
    top->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    base->addChild(top);
    return base;
}

// A bar gauge filling from its left edge.
eng::ProgressTimer* LeftFilledBar(const std::string& frame, float percentage) {
    eng::Sprite* fill = FrameSprite(frame);
    eng::ProgressTimer* bar = fill ? eng::ProgressTimer::create(fill) : nullptr;
    if (!bar) {
        return nullptr;
    }
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Together with the change rate this fixes the left edge and lets only the width vary, so 25
    // percent shows the left quarter at full height.
    bar->setMidpoint(eng::Vec2(0, 0));
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setPercentage(percentage);
    return bar;
}

// Wraps the game data's label maker with a log entry on failure. The result may be null, so
// callers set colour or visibility only after AddHudNode has returned true.
eng::LabelTTF* TextLabel(int stringId, const char* text, float width, float height) {
    eng::LabelTTF* label =
        GGGameData::sharedGameData()->GetStringLabelTTF(stringId, text, eng::Size(width, height));
    if (!label) {
        GGCommonUtil::LOG("PlayScene: no label for string %d", stringId);
    }
    return label;
}

// The skill row behind a hero's chosen type, through the account's owned skill of that type. Null (and
// the hero left out) when no type is chosen or the account lacks the skill or its row.
const ListSkillData* ChosenSkillRow(int owner, int type) {
    if (type <= 0) {
        return nullptr;
    }
    GGGameData* data = GGGameData::sharedGameData();
    const SkillInfo* owned = data->GetOwnedSkillInfoByTypeNum(owner, type);
    // Rows are numbered from the skill's base index by level: base 100 at level 3 reads row 103.
    const ListSkillData* row = owned ? data->GetSkillData(owned->SkillBaseIdx + owned->SkillLevel) : nullptr;
    if (!row) {
        GGCommonUtil::LOG("PlayScene: hero %d has no owned skill of type %d; left out", owner, type);
    }
    return row;
}

// One skill hero as the interface lays it out.
struct HeroSlot {
    int owner;
    // A pointer to the account field that holds the hero's chosen type, so the table stays
    // constant while ChosenType reads the current choice.
    int AccountInfo::*chosenType;
    const char* buttonStem;
    void (PlayScene::*handler)(eng::Ref*);
    eng::Vec2 buttonPosition;
    eng::Vec2 costPosition;
    int firstCharacter; // character = firstCharacter + type; tag likewise from firstTag
    int id;
    int firstTag;
    eng::Vec2 position;
    int zOrder;
    // Makes the hero's unit into its member of the layer.
    GGUnit* (*make)(PlayScene& layer);
};

// The order here is the order of the skill buttons and their tags. For Kang with type 2 the
// character is 23 + 2 = 25 and the tag 25 + 2 = 27. Button and cost positions are relative to the
// skill board, hero positions to the layer.
const HeroSlot kHeroes[] = {
    {kSkillOwner_Kang, &AccountInfo::KangSkill, "play_button_kangskill", &PlayScene::menuKangCallback,
     eng::Vec2(51, 46), eng::Vec2(97, 15), 23, 30002, 25, eng::Vec2(580, 153), 11,
     [](PlayScene& layer) -> GGUnit* { return layer.kang = GGUnitKang::create(); }},
    {kSkillOwner_You, &AccountInfo::YouSkill, "play_button_youskill", &PlayScene::menuYouCallback,
     eng::Vec2(152, 46), eng::Vec2(198, 15), 29, 30003, 29, eng::Vec2(765, 182), 47,
     [](PlayScene& layer) -> GGUnit* { return layer.you = GGUnitYou::create(); }},
    {kSkillOwner_Lee, &AccountInfo::LeeSkill, "play_button_leeskill", &PlayScene::menuLeeCallback,
     eng::Vec2(253, 46), eng::Vec2(299, 15), 35, 30004, 35, eng::Vec2(876, 553), 38,
     [](PlayScene& layer) -> GGUnit* { return layer.lee = GGUnitLee::create(); }},
};

int ChosenType(const HeroSlot& hero) {
    return GGGameData::sharedGameData()->m_AccountInfo.*hero.chosenType;
}

// A menu of the buttons at the origin, on the board.
GGMenu* BoardMenu(eng::Sprite* board, const std::vector<eng::MenuItem*>& buttons) {
    // The menu becomes a child of the board, so the buttons' positions count from the board's
    // corner and move with it. The board must not be null.
    GGMenu* menu = GGMenu::createWithArray(buttons);
    if (menu) {
        menu->setPosition(eng::Vec2(0, 0));
        board->addChild(menu, kHudZOrder);
    }
    return menu;
}

} // namespace

// The campaign's interface; each other mode changes what sets it apart.
struct PlayScene::HudMode {
    // The event that starts the promotion service first; 0 for none.
    int promotionEvent = 0;
    // The battle's one X-Man (the training X-Man) in place of the line-up, always with its button.
    bool trainingXman = false;
    BestComboRecord bestComboRecord = BestComboRecord::Stage;
    // Copied to the layer's member of the same name. The modes here that clear it are the ones
    // that have no score to beat.
    bool highScoreFxArmed = true;
    HighScoreSource highScoreSource = HighScoreSource::StageTarget;
    // When false, both score labels are still made and kept in their members, only hidden.
    bool scoreShown = true;
    // When true, the pause button is hidden while castle 1 has no record.
    bool pauseNeedsFirstCastle = true;
    WaveDisplay wave = WaveDisplay::QuestGauge;
    bool missionShown = true;
    // 0: the campaign's day or night track.
    int musicTrack = 0;
    bool tutorial = true;
};

void PlayScene::NormalStageInit() {
    BuildInterface(HudMode());
}

// Takes best combo and score to beat from the extreme run's own record and shows a wave number
// instead of a gauge. Pausing is possible from the start.
void PlayScene::ExtremeStageInit() {
    HudMode mode;
    mode.promotionEvent = kExtremePromotionEvent;
    mode.bestComboRecord = BestComboRecord::Extreme;
    mode.highScoreSource = HighScoreSource::ExtremeRecord;
    mode.pauseNeedsFirstCastle = false;
    mode.wave = WaveDisplay::WaveNumber;
    mode.musicTrack = kOtherModesTrack;
    mode.tutorial = false;
    BuildInterface(mode);
}

// Keeps the campaign's best combo, quest gauge, mission label and pause rule, but has no score and
// no tutorial.
void PlayScene::EventStageInit() {
    HudMode mode;
    mode.highScoreFxArmed = false;
    mode.highScoreSource = HighScoreSource::None;
    mode.scoreShown = false;
    mode.musicTrack = kOtherModesTrack;
    mode.tutorial = false;
    BuildInterface(mode);
}

// Keeps the campaign's quest gauge but drops records, score, mission label and tutorial. The
// single training X-Man replaces the line-up.
void PlayScene::XManTrainingStageInit() {
    HudMode mode;
    mode.trainingXman = true;
    mode.bestComboRecord = BestComboRecord::None;
    mode.highScoreFxArmed = false;
    mode.highScoreSource = HighScoreSource::None;
    mode.scoreShown = false;
    mode.pauseNeedsFirstCastle = false;
    mode.missionShown = false;
    mode.musicTrack = kOtherModesTrack;
    mode.tutorial = false;
    BuildInterface(mode);
}

// Fills its gauge from the combo stage's enemy count. The campaign's pause rule still applies, so
// the button depends on castle 1 here too.
void PlayScene::ComboStageInit() {
    HudMode mode;
    mode.promotionEvent = kComboPromotionEvent;
    mode.bestComboRecord = BestComboRecord::None;
    mode.highScoreFxArmed = false;
    mode.highScoreSource = HighScoreSource::None;
    mode.scoreShown = false;
    mode.wave = WaveDisplay::ComboGauge;
    mode.missionShown = false;
    mode.musicTrack = kOtherModesTrack;
    mode.tutorial = false;
    BuildInterface(mode);
}

// Runs the same steps in the same order for each mode; the differences lie in the HudMode the
// steps are given. It expects to run once on a fresh layer, since the steps add nodes without
// removing earlier ones.
void PlayScene::BuildInterface(const HudMode& mode) {
    GGGameData* data = GGGameData::sharedGameData();
    if (mode.promotionEvent > 0 && data->IsEventOn(mode.promotionEvent)) {
        PlatformManager::sharedPlatformManager()->InitKestrune();
    }
    highScoreFxArmed = mode.highScoreFxArmed;
    LoadLineupXmanAnimations(mode);
    BuildScoreBoard(mode);
    BuildCannonGauges();
    BuildPauseButton(mode);
    AddHudNode(FrameSprite("play_board_02.png"), eng::Vec2(477, 609));
    BuildWaveGauge(mode);
    BuildSkillBoard();
    BuildItemBoard();
    BuildXmanBoard(mode);
    BuildBullets();
    BuildCannon();
    BuildHeroes();
    BuildFieldLabels(mode);

    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->StopBGM();
    // A mode's own track wins; the campaign's 0 falls through to track 3 at night and track 2 by
    // day.
    const int track = mode.musicTrack > 0
                          ? mode.musicTrack
                          : (GGStageManager::sharedStageManager()->IsNight() ? kNightTrack : kDayTrack);
    sound->PlayBGM(track, true);

    // Black at alpha 170 of 255, about two thirds opaque, over 960 x 640. It is added hidden,
    // ready to be switched on.
    dimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170}, 960, 640);
    if (AddHudNode(dimLayer, eng::Vec2(0, 0))) {
        dimLayer->setVisible(false);
    }

    // Comes after the building steps, when each node that could be made is already in its member.
    Reset();

    if (data->m_AccountInfo.IsRecording) {
        PlatformManager::sharedPlatformManager()->StartRecoding();
    }
    if (mode.tutorial) {
        // Runs before the pending mask is read below; a mask of -1 means there is nothing to wait
        // for.
        TutorialCheck();
        // Without a tutorial manager no tutorial can run.
        const TutorialManager* tutorial = TutorialManager::GetInstance();
        if (tutorial && m_nPendingTutorialMask != -1 &&
            !tutorial->IsTutorialFinish(m_nPendingTutorialMask, kTutorialSceneBattle)) {
            // The music waits while the tutorial runs.
            sound->PauseBGM();
        }
    }
}

// Loads the animations of the X-Men this battle can field: the training one alone, or those in the
// account's slots. An index that gives a negative slot number is skipped.
void PlayScene::LoadLineupXmanAnimations(const HudMode& mode) {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    const std::vector<int> lineup = mode.trainingXman ? std::vector<int>{account.XManTrainingIdx}
                                                      : std::vector<int>(std::begin(account.XmanSlotIndex),
                                                                         std::end(account.XmanSlotIndex));
    for (int index : lineup) {
        const int slot = GGGameData::GetXmanSlotNumByIndex(index);
        if (slot >= 0) {
            GGAnimationManager::sharedAnimationManager()->LoadXmanAnimation(
                GGGameData::GetXmanAnimcharBySlotNum(slot));
        }
    }
}

void PlayScene::BuildScoreBoard(const HudMode& mode) {
    GGGameData* data = GGGameData::sharedGameData();
    AddHudNode(FrameSprite("play_board_01.png"), eng::Vec2(182, 609));
    eng::LabelTTF* caption = data->GetStringLabelTTF(33010333, eng::Size(97, 21));
    if (!AddHudNode(caption, eng::Vec2(465, 598))) {
        GGCommonUtil::LOG("PlayScene: no label for string %d", 33010333);
    }

    bestCombo = 0;
    std::string bestText = "0";
    // Without a record source the combo is 0 and shown as "0". With a source but no stored record
    // it is also 0, but the label is empty; a stored 42 shows "42".
    if (mode.bestComboRecord != BestComboRecord::None) {
        const int castle = mode.bestComboRecord == BestComboRecord::Extreme ? kExtremeCastle : data->StageKey;
        const StageInfo* record = data->GetStageInfoWithCastleNum(castle);
        bestCombo = record ? record->MaxCombo : 0;
        bestText = record ? Format("%d", bestCombo) : std::string();
    }
    bestComboLabel = TextLabel(33010334, bestText.c_str(), 43, 21);
    AddHudNode(bestComboLabel, eng::Vec2(535, 598));

    scoreLabel = TextLabel(33010166, "0", 107, 20);
    if (AddHudNode(scoreLabel, eng::Vec2(116, 599))) {
        scoreLabel->setColor(eng::Color3B{255, 255, 255});
        scoreLabel->setVisible(mode.scoreShown);
    }

    // Stays 0 for modes without a score to beat, and for an extreme run that has no record yet.
    highScore = 0;
    if (mode.highScoreSource == HighScoreSource::StageTarget) {
        highScore = data->GetNormalStageHighScore(data->StageKey);
    } else if (mode.highScoreSource == HighScoreSource::ExtremeRecord) {
        const StageInfo* extreme = data->GetStageInfoWithCastleNum(kExtremeCastle);
        highScore = extreme ? extreme->HighScore : 0;
    }
    highScoreLabel = TextLabel(33010165, GGCommonUtil::AddComma(highScore), 89, 20);
    if (AddHudNode(highScoreLabel, eng::Vec2(125, 623))) {
        highScoreLabel->setColor(eng::Color3B{255, 255, 0});
        highScoreLabel->setVisible(mode.scoreShown);
    }
}

// Makes the HP and mana gauges alike: fill, frame and an empty text label. Both fills start at 100
// percent.
void PlayScene::BuildCannonGauges() {
    hpBar = LeftFilledBar("play_hpbar_02.png", 100);
    AddHudNode(hpBar, eng::Vec2(278, 625));
    hpBarFrame = FrameSprite("play_hpbar_01.png");
    // Same position and z order as the fill, so only the order of adding tells them apart. Keep
    // the frame after the bar.
    AddHudNode(hpBarFrame, eng::Vec2(278, 625));
    hpLabel = TextLabel(33010167, "", 90, 20);
    AddHudNode(hpLabel, eng::Vec2(296, 628));

    manaBar = LeftFilledBar("play_mpbar_02.png", 100);
    AddHudNode(manaBar, eng::Vec2(278, 601));
    manaBarFrame = FrameSprite("play_mpbar_01.png");
    AddHudNode(manaBarFrame, eng::Vec2(278, 601));
    manaLabel = TextLabel(33010168, "", 90, 20);
    AddHudNode(manaLabel, eng::Vec2(296, 604));
}

void PlayScene::BuildPauseButton(const HudMode& mode) {
    eng::Sprite* normal = FrameSprite("play_button_stop_n.png");
    eng::Sprite* pressed = FrameSprite("play_button_stop_c.png");
    // Both faces are needed. Without them there is neither button nor menu, and m_pMainMenu is
    // left as it was.
    pauseButton = normal && pressed
                      ? eng::MenuItemSprite::create(normal, pressed, this, &PlayScene::menuPauseCallback)
                      : nullptr;
    if (!pauseButton) {
        return;
    }
    pauseButton->setPosition(eng::Vec2(30, 609));
    if (mode.pauseNeedsFirstCastle &&
        !GGGameData::sharedGameData()->GetStageInfoWithCastleNum(kFirstCastle)) {
        // The button is hidden but still goes into the menu, so the members are set in either
        // case.
        pauseButton->setVisible(false);
    }
    pauseMenu = GGMenu::createWithArray({pauseButton});
    if (AddHudNode(pauseMenu, eng::Vec2(0, 0))) {
        m_pMainMenu = pauseMenu;
    }
}

void PlayScene::BuildWaveGauge(const HudMode& mode) {
    // This display is only a wide label; the method ends here, without bar or marker and without
    // setting totalEnemyCount.
    if (mode.wave == WaveDisplay::WaveNumber) {
        waveLabel = TextLabel(33010332, "", 211, 21);
        AddHudNode(waveLabel, eng::Vec2(480, 625));
        return;
    }
    GGStageManager* stage = GGStageManager::sharedStageManager();
    // The combo stage has a total of its own; the other gauge modes take the total of the current
    // mission.
    totalEnemyCount =
        mode.wave == WaveDisplay::ComboGauge
            ? stage->GetComoboStageTotalEnemysCount()
            : stage->GetQuestTotalEnemysCount(GGGameData::sharedGameData()->m_PlayInfo.MissionIndex);
    waveBar = LeftFilledBar("play_pgbar_02.png", 0);
    AddHudNode(waveBar, eng::Vec2(481, 625));
    AddHudNode(FrameSprite("play_pgbar_01.png"), eng::Vec2(481, 625));
    waveLabel = TextLabel(33010331, "", 43, 19);
    AddHudNode(waveLabel, eng::Vec2(565, 626));
    waveMarker = FrameSprite("play_enemyicon_01.png");
    AddHudNode(waveMarker, eng::Vec2(382, 627));
}

// Builds the board with one button and one mana cost for each hero that has a usable skill. An
// account without skills gets no board at all.
void PlayScene::BuildSkillBoard() {
    GGGameData* data = GGGameData::sharedGameData();
    if (data->m_AccountInfo.SkillInfoMap.empty()) {
        return;
    }
    skillBoard = FrameSprite("play_board_03.png");
    if (!AddHudNode(skillBoard, eng::Vec2(161, 51))) {
        return;
    }
    std::vector<eng::MenuItem*> buttons;
    for (int i = 0; i < 3; ++i) {
        const HeroSlot& hero = kHeroes[i];
        const ListSkillData* skill = ChosenSkillRow(hero.owner, ChosenType(hero));
        if (!skill) {
            // A hero left out leaves a gap instead of moving the others up. With only Lee usable,
            // his button still sits at (253, 46) with tag 141.
            continue;
        }
        GGButtonItem* button =
            GGButtonItem::NewCreate(this, hero.buttonStem, hero.handler, 0, 0, eng::Vec2());
        if (!button) {
            continue;
        }
        button->setPosition(hero.buttonPosition);
        button->setTag(kButtonTagSkill + i);
        buttons.push_back(button);
        // The price of the skill at its present level. The label is a child of the board and not
        // of the button, and is made only if the button exists.
        eng::LabelTTF* cost = data->CreateTTF(Format("%d", skill->ManaUse).c_str(), nullptr, 16,
                                              eng::Color4B{255, 255, 255, 255}, eng::TextHAlignment::Center,
                                              eng::TextVAlignment::Center, false, eng::Size(0, 0));
        if (cost) {
            cost->setPosition(hero.costPosition);
            skillBoard->addChild(cost, kHudZOrder);
        }
    }
    skillMenu = BoardMenu(skillBoard, buttons);
}

void PlayScene::BuildItemBoard() {
    GGGameData* data = GGGameData::sharedGameData();
    itemBoard = FrameSprite("play_board_04.png");
    // Unlike the skill board, this one stays visible when the account owns no items; only its
    // buttons are left out.
    if (!AddHudNode(itemBoard, eng::Vec2(481, 44)) || data->m_AccountInfo.ItemInfoMap.empty()) {
        return;
    }
    std::vector<eng::MenuItem*> buttons;
    for (int i = 0; i < 3; ++i) {
        const int itemId = data->m_AccountInfo.ItemSlotIndex[i];
        if (itemId <= 0) {
            continue;
        }
        // The last two digits of the id give the kind: 10205 gives 5, which picks
        // item_thumb_05.png and, being the dice, a disabled button.
        const int kind = itemId % 100;
        char thumb[32];
        std::snprintf(thumb, sizeof(thumb), "item_thumb_%02d.png", kind);
        // Each state needs a sprite of its own, because a node can have only one parent. If one of
        // the three fails, the slot has no button.
        eng::Sprite* normal = FramedSprite(thumb, "play_button_item_n.png");
        eng::Sprite* pressed = FramedSprite(thumb, "play_button_item_c.png");
        eng::Sprite* disabled = FramedSprite(thumb, "play_button_item_d.png");
        eng::MenuItemSprite* button =
            normal && pressed && disabled
                ? eng::MenuItemSprite::create(normal, pressed, disabled, this, &PlayScene::menuItemCallback)
                : nullptr;
        if (button) {
            // Slots are 86 apart, giving x of 51, 137 and 223 on the board; an empty slot keeps
            // its space.
            button->setPosition(eng::Vec2(51 + 86 * i, 39));
            button->setTag(kButtonTagItem + i);
            button->setEnabled(kind != kItemKindDice && kind != kItemKindRentalCannon);
            buttons.push_back(button);
        }
        // Done for each filled slot, even when its button is disabled or could not be made.
        GGAnimationManager::sharedAnimationManager()->LoadItemEffAnimations(itemId);
    }
    itemMenu = BoardMenu(itemBoard, buttons);
}

// Records the battle's X-Men in xmanIndexes and makes a button for each usable slot. An account
// without X-Men gets the empty board, and xmanIndexes is left as it was.
void PlayScene::BuildXmanBoard(const HudMode& mode) {
    GGGameData* data = GGGameData::sharedGameData();
    xmanBoard = FrameSprite("play_board_05.png");
    if (!AddHudNode(xmanBoard, eng::Vec2(808, 40))) {
        return;
    }
    if (mode.trainingXman) {
        xmanIndexes[0] = data->m_AccountInfo.XManTrainingIdx;
        // Training fields a single X-Man, so the other two slots are cleared of earlier values.
        xmanIndexes[1] = xmanIndexes[2] = 0;
    } else if (data->m_AccountInfo.XmanInfoMap.empty()) {
        return;
    } else {
        for (int i = 0; i < 3; ++i) {
            xmanIndexes[i] = data->m_AccountInfo.XmanSlotIndex[i];
        }
    }
    const auto handler =
        mode.trainingXman ? &PlayScene::menuXmanTrainingCallback : &PlayScene::menuXman01Callback;
    std::vector<eng::MenuItem*> buttons;
    for (int i = 0; i < 3; ++i) {
        const int slot = GGGameData::GetXmanSlotNumByIndex(static_cast<int>(xmanIndexes[i]));
        if (slot < 0) {
            continue;
        }
        // The picture number is found by way of the X-Man's animation character, not taken from
        // the slot directly. Number 3 gives xman_thumb_03_a.png and xman_thumb_03_d.png.
        const int number = GGGameData::GetXmanSlotNumByAnimchar(GGGameData::GetXmanAnimcharBySlotNum(slot));
        char active[32];
        char inactive[32];
        std::snprintf(active, sizeof(active), "xman_thumb_%02d_a.png", number);
        std::snprintf(inactive, sizeof(inactive), "xman_thumb_%02d_d.png", number);
        eng::Sprite* normal = FramedSprite(active, "play_button_x_n.png");
        eng::Sprite* pressed = FramedSprite(active, "play_button_x_c.png");
        eng::Sprite* disabled = FrameSprite(inactive);
        eng::Sprite* mark = FrameSprite("play_xbar_n.png");
        // All four pictures are required, so a button that exists also has its mark.
        if (!normal || !pressed || !disabled || !mark) {
            continue;
        }
        eng::MenuItemSprite* button = eng::MenuItemSprite::create(normal, pressed, disabled, this, handler);
        if (!button) {
            continue;
        }
        button->setPosition(eng::Vec2(88 + 86 * i, 39));
        button->setTag(kButtonTagXman + i);
        const eng::Size size = normal->getContentSize();
        mark->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        // The mark is centred on the button and carries a fixed tag, by which it can be found
        // among the button's children.
        button->addChild(mark, 0, kXmanAvailableMarkTag);
        buttons.push_back(button);
    }
    xmanMenu = BoardMenu(xmanBoard, buttons);
}

void PlayScene::BuildCannon() {
    PlaceNewCannon(GGGameData::sharedGameData()->m_AccountInfo.CanonLevel);
}

void PlayScene::BuildHeroes() {
    // Cleared first, so after this method a null member means that the hero is not in this battle.
    kang = nullptr;
    you = nullptr;
    lee = nullptr;
    for (const HeroSlot& hero : kHeroes) {
        const int type = ChosenType(hero);
        const ListSkillData* skill = ChosenSkillRow(hero.owner, type);
        // The unit is created only when there is a skill row, the same condition that gives the
        // hero a button in BuildSkillBoard.
        GGUnit* unit = skill ? hero.make(*this) : nullptr;
        if (!unit) {
            continue;
        }
        // A reference besides the one the layer takes, so the member's pointer stays valid after
        // the unit leaves the layer. It has to be matched by a release.
        unit->retain();
        // For You with type 2 this gives character 31 and id 30003, and the line below gives tag
        // 31.
        unit->SetInfo(static_cast<_kAnimChar>(hero.firstCharacter + type), hero.id, 9999, 0, 0);
        unit->setTag(hero.firstTag + type);
        unit->setPosition(hero.position);
        unit->ChangeAnim(kAnimState_Idle, false);
        unit->SetSkillData(skill);
        addChild(unit, hero.zOrder);
    }
}

void PlayScene::BuildFieldLabels(const HudMode& mode) {
    waveNoticeLabel = TextLabel(33010192, "", 0, 0);
    // At y 740 the notice lies above the 640 high screen, so it is out of sight until it is moved.
    AddHudNode(waveNoticeLabel, eng::Vec2(480, 740));
    timeLabel = TextLabel(33010191, "", 0, 0);
    if (AddHudNode(timeLabel, eng::Vec2(480, 550))) {
        // Made in advance and hidden, so showing the time later needs no new node.
        timeLabel->setVisible(false);
    }
    missionLabel = TextLabel(33010164, "", 0, 0);
    if (AddHudNode(missionLabel, eng::Vec2(10, 575))) {
        missionLabel->setVisible(mode.missionShown);
    }
}

// Places a node on the layer at the interface's z order. A null node is accepted and gives false,
// so callers can pass a creation result straight in and touch the node only when true comes back.
bool PlayScene::AddHudNode(eng::Node* node, const eng::Vec2& position) {
    if (!node) {
        return false;
    }
    node->setPosition(position);
    addChild(node, kHudZOrder);
    return true;
}
