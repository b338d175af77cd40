/*
 * Builds the stage page once, with empty labels and hidden icons, and then refills the same nodes
 * for each castle. The sprite sheets are loaded before the nodes are built, because the buttons
 * are made from frame names. RefreshPage stores the castle and its kind first, and the refresh
 * steps read them from there. Buttons, labels and icons may be null and are checked before use,
 * while the dim layer, the panel and the menu are taken to exist.
 */
#include "scenes/NewStageSelectPage.h"

#include "app/BasePopup.h"
#include "app/BaseScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGMenuItem.h"
#include "base/Director.h"
#include "battle/GGStageManager.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/StageMapLayout.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kSheets[] = {"BasicUI/common01_button_packing.plist", "BasicUI/popup_button_packing.plist"};
const char kPanelPicture[] = "UI2/Select/popup_new_stage.png";
constexpr int kPanelZOrder = 61;
constexpr int kDimOpacity = 170;

const eng::Vec2 kClosePosition(675, 322);
const eng::Vec2 kReadyPosition(604, 55);
const eng::Vec2 kAutoPosition(434, 55);
const eng::Vec2 kAutoCaptionOffset(-25, 0);
const eng::Vec2 kPlusPosition(508.5f, 214);
constexpr int kReadyCaption = 33010345;
constexpr int kAutoCaption = 33010344;

constexpr int kTitleString = 33010298;
const eng::Size kTitleBox(211, 41);
const eng::Vec2 kTitlePosition(129, 319);

// The record lines (best score, best combo, auto plays used): caption, then value, one row each.
constexpr int kRecordCaptions[] = {33010321, 33010322, 33010323};
// Heights of the three rows, used for the record lines and for the star rewards to the right of
// them.
const float kRecordRows[] = {263, 238, 213};
constexpr float kRecordCaptionX = 400;
constexpr float kRecordValueX = 477;
const eng::Size kRecordCaptionBox(71, 21);
const eng::Size kRecordValueBox(78, 21);

constexpr int kRewardStyle = 33010297;
constexpr float kRewardX = 655;
const eng::Size kRewardBox(42, 17);

constexpr int kMissionFontSize = 14;
const eng::Size kMissionBox(308, 19);
const eng::Vec2 kMissionPosition(519, 178);

const eng::Vec2 kPreviewPosition(179, 177);

constexpr float kEnemyIconStep = 45;
constexpr float kEnemyIconY = 44;
constexpr float kShownEnemyX = 44;
constexpr float kShownEnemyY = 45;
// The seventh icon stands at x = 44 + 6 * 45 = 314; more of them would run on toward the Auto
// button, centred at 434.
constexpr int kMaxShownEnemies = 7;
constexpr float kDropX = 388;
constexpr float kDropStep = 54;
constexpr float kDropY = 136;

// Mission texts: the prefix, then by type.
constexpr int kMissionPrefix = 39010001;
// A type 1 mission adds its condition to this id: conditions 0 to 5 give 39010002 to 39010007, and
// 6 or more share the text at 39010008.
constexpr int kKillMissionFirst = 39010002;
constexpr int kKillMissionConditions = 6;
constexpr int kKillMissionOther = 39010008;
constexpr int kKillsWord = 39010009;
constexpr int kComboWord = 39010011;
// Types 4 to 10 follow one another from here, so type 4 gives 39010013 and type 10 gives 39010019.
constexpr int kPlainMissionFirst = 39010013;
constexpr int kFirstPlainMission = 4;
constexpr int kLastPlainMission = 10;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Takes the look of a string id but shows the given text, without a shadow. A null label is passed
// on, and AddLabel then skips it.
eng::LabelTTF* StyledLabel(int styleId, const char* text, const eng::Size& box) {
    eng::LabelTTF* label = Data()->GetStringLabelTTF(styleId, text, box);
    if (label) {
        label->disableShadow();
    }
    return label;
}

// Looks the frame up before making the sprite, so an icon whose picture is not in the cache
// becomes null. Its array place stays empty instead of being taken by the next icon, which keeps
// icon numbers and array places in step.
eng::Sprite* HiddenIcon(eng::Node* parent, const char* format, int number, const eng::Vec2& position) {
    char frame[32];
    std::snprintf(frame, sizeof frame, format, number);
    if (!eng::SpriteFrameCache::instance().spriteFrameByName(frame)) {
        return nullptr;
    }
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frame);
    icon->setPosition(position);
    icon->setVisible(false);
    parent->addChild(icon, kPanelZOrder);
    return icon;
}

} // namespace

bool NewStageSelectPage::init() {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!eng::Layer::init()) {
        return false;
    }
    InitAutoPage();
    return true;
}

void NewStageSelectPage::InitAutoPage() {
    const eng::Size window = eng::Director::instance().getWinSize();
    m_pDimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, kDimOpacity});
    m_pDimLayer->setVisible(false);
    // The z order of -1 draws the dimming behind the panel.
    addChild(m_pDimLayer, -1);

    m_pPanel = eng::Sprite::create(GGCommonUtil::FilePath_Smart(kPanelPicture));
    if (!m_pPanel) {
        // Keep an empty panel so that what it holds still has its place.
        GGCommonUtil::LOG("Error : stage page panel [%s] not found", kPanelPicture);
        m_pPanel = eng::Sprite::create();
    }
    m_pPanel->setPosition(window.width / 2, window.height / 2);
    addChild(m_pPanel, kPanelZOrder);

    // These three steps hang their nodes on the panel, in its own coordinates, so the panel has to
    // exist and moving it moves everything with it.
    AddButtons();
    AddLabels();
    AddIcons();
}

void NewStageSelectPage::AddButtons() {
    eng::Sprite* closeUp = eng::Sprite::createWithSpriteFrameName("common_xbutton_n.png");
    eng::Sprite* closeDown = eng::Sprite::createWithSpriteFrameName("common_xbutton_c.png");
    // The normal picture alone decides whether the button is made; the pressed one is handed over
    // as it is. Without the normal picture the member stays null and the page works without that
    // button.
    if (closeUp) {
        m_pCloseButton = GGMenuItem::create(closeUp, closeDown, this, &NewStageSelectPage::menuCloseCallback);
    }
    m_pReadyButton = GGButtonItem::NewCreate(
        this, "common01_button_07", &NewStageSelectPage::menuReadyCallback, kReadyCaption, 0, eng::Vec2());
    m_pAutoButton = GGButtonItem::NewCreate(this, "common01_button_08", &NewStageSelectPage::menuAutoCallback,
                                            kAutoCaption, 0, kAutoCaptionOffset);
    eng::Sprite* plusUp = eng::Sprite::createWithSpriteFrameName("common_button_plus_n.png");
    eng::Sprite* plusDown = eng::Sprite::createWithSpriteFrameName("common_button_plus_c.png");
    if (plusUp) {
        m_pPlusButton =
            GGMenuItem::create(plusUp, plusDown, this, &NewStageSelectPage::menuResetStageAutoCallback);
    }
    std::vector<eng::MenuItem*> items;
    const std::pair<eng::MenuItem*, eng::Vec2> placed[] = {{m_pCloseButton, kClosePosition},
                                                           {m_pReadyButton, kReadyPosition},
                                                           {m_pAutoButton, kAutoPosition},
                                                           {m_pPlusButton, kPlusPosition}};
    // Buttons that could not be made are left out, so the menu gets no null item and the others
    // keep their own positions.
    for (const auto& [item, position] : placed) {
        if (item) {
            item->setPosition(position);
            items.push_back(item);
        }
    }
    // RefreshRecord shows the plus button once the castle's auto plays are used up.
    if (m_pPlusButton) {
        m_pPlusButton->setVisible(false);
    }
    m_pMenu = GGMenu::createWithArray(items);
    m_pMenu->setPosition(0, 0);
    m_pPanel->addChild(m_pMenu, kPanelZOrder);
}

// Hands its argument back so that a label can be made, placed and stored in one expression; null
// comes back as null with nothing added.
eng::LabelTTF* NewStageSelectPage::AddLabel(eng::LabelTTF* label, const eng::Vec2& position) {
    if (label) {
        label->setPosition(position);
        m_pPanel->addChild(label, kPanelZOrder);
    }
    return label;
}

void NewStageSelectPage::AddLabels() {
    m_pTitleLabel =
        AddLabel(Data()->GetStringLabelTTF(kTitleString, Data()->GetStringData(kTitleString), kTitleBox),
                 kTitlePosition);
    // Addresses of the three members, in the same order as the captions, so one loop can fill
    // separate fields.
    eng::LabelTTF** values[] = {&m_pHighScoreLabel, &m_pComboLabel, &m_pAutoPlayLabel};
    for (int row = 0; row < 3; ++row) {
        const int caption = kRecordCaptions[row];
        AddLabel(StyledLabel(caption, Data()->GetStringData(caption), kRecordCaptionBox),
                 eng::Vec2(kRecordCaptionX, kRecordRows[row]));
        // Each value takes its caption's style.
        *values[row] =
            AddLabel(StyledLabel(caption, "", kRecordValueBox), eng::Vec2(kRecordValueX, kRecordRows[row]));
        m_pRewardLabel[row] =
            AddLabel(StyledLabel(kRewardStyle, "", kRewardBox), eng::Vec2(kRewardX, kRecordRows[row]));
    }
    const AccountInfo& account = Data()->m_AccountInfo;
    m_pMissionLabel = AddLabel(Data()->CreateTTF("", account.BoldFontName, kMissionFontSize,
                                                 eng::Color4B{255, 255, 255, 255}, eng::TextHAlignment::Left,
                                                 eng::TextVAlignment::Center, false, kMissionBox),
                               kMissionPosition);
}

void NewStageSelectPage::AddIcons() {
    for (int n = 1; n <= kEnemyIcons; ++n) {
        // Frame numbers start at 1 and array places at 0, so frame 09 lands in place 8, the one
        // the dragon letters pick. The position given here holds only until RefreshMission moves
        // the icons it shows.
        m_pEnemyIcon[n - 1] = HiddenIcon(m_pPanel, "map_enemy_%02d.png", n,
                                         eng::Vec2(kEnemyIconStep * static_cast<float>(n), kEnemyIconY));
    }
    for (int n = 1; n <= kDropIcons; ++n) {
        // Place 0 holds frame 01, matching the order of the DropItem flags that RefreshDropItem
        // reads.
        m_pDropIcon[n - 1] = HiddenIcon(m_pPanel, "item_drop_%02d.png", n,
                                        eng::Vec2(kDropX + kDropStep * static_cast<float>(n - 1), kDropY));
    }
}

// Moves the owner's count by one on each call without looking at the present state, so calls have
// to alternate between showing and hiding; showing twice would count two popups. The count is kept
// from falling below 0. Without an owner only the visibility changes.
void NewStageSelectPage::Show(bool visible) {
    if (m_pOwner) {
        int& open = m_pOwner->m_nChildPopupCount;
        open = visible ? open + 1 : std::max(open - 1, 0);
    }
    setVisible(visible);
    m_pDimLayer->setVisible(visible);
}

bool NewStageSelectPage::IsBusy() const {
    if (m_bRequestOut) {
        return true;
    }
    // A popup is recognised by its type among the page's direct children, which is where OpenPopup
    // puts it. One hung on the panel or elsewhere would not make the page busy.
    return std::any_of(getChildren().begin(), getChildren().end(),
                       [](eng::Node* child) { return dynamic_cast<BasePopup*>(child) != nullptr; });
}

// The castle and its kind must be stored before the refresh steps, which take no argument and read
// the members. The same two values go into the shared game data, so merely filling the page
// already changes the selected stage. Ready is switched on at the end, which undoes the switching
// off done by an auto-play request.
void NewStageSelectPage::RefreshPage(int castle) {
    m_nCastle = castle;
    m_nStageKind = GGGameData::GetStageNumWithCastleNum(castle);
    Data()->StageKind = m_nStageKind;
    Data()->StageKey = castle;
    RefreshTitle();
    RefreshCastleImage();
    RefreshMapInfoDetail();
    RefreshAutoButton();
    if (m_pReadyButton) {
        m_pReadyButton->setEnabled(true);
    }
}

void NewStageSelectPage::RefreshTitle() {
    if (!m_pTitleLabel) {
        return;
    }
    // Only kinds from the first area to the door have a name; any other would make the sum below
    // pick an unrelated string.
    if (m_nStageKind < kStageKind_FirstArea || m_nStageKind > kStageKind_Door) {
        m_pTitleLabel->setString("");
        return;
    }
    char title[128];
    // Area names have consecutive string ids, so the second area's kind gives 33010299. The number
    // is padded to two digits: castle 7 of a campaign ends the title with "-07", while castle 123
    // is written in full.
    std::snprintf(title, sizeof title, "%s-%02d",
                  Data()->GetStringData(kTitleString + m_nStageKind - kStageKind_FirstArea),
                  StageMapLayout::CampaignCastle(m_nCastle));
    m_pTitleLabel->setString(title);
}

void NewStageSelectPage::RefreshCastleImage() {
    // The old preview goes first, so a castle whose picture is missing shows none instead of the
    // last castle's.
    m_pPanel->removeChildByTag(kPreviewTag);
    // Five castles share a preview up to castle 100, ten from there.
    const int castle = StageMapLayout::CampaignCastle(m_nCastle);
    // Castles 1 to 5 give preview 1 and 96 to 100 give 20. From there 101 to 110 give 21, as 100 /
    // 10 + 11 = 21, and 141 to 150 give 25, so the numbering runs on without a gap.
    const int preview = castle <= 100 ? (castle - 1) / 5 + 1 : (castle - 1) / 10 + 11;
    char name[64];
    std::snprintf(name, sizeof name, "UI2/Select/map_preview_%02d.png", preview);
    const std::string path = GGCommonUtil::FilePath_Smart(name);
    if (!eng::FileUtils::getInstance().isFileExist(path)) {
        return;
    }
    if (eng::Sprite* image = eng::Sprite::create(path)) {
        image->setPosition(kPreviewPosition);
        m_pPanel->addChild(image, kPanelZOrder, kPreviewTag);
    }
}

void NewStageSelectPage::RefreshMapInfoDetail() {
    RefreshMission();
    RefreshRecord();
    RefreshReward();
    RefreshDropItem();
}

// Resets the mission and the flags before reading, so a stage file that can't be read leaves a
// default mission and no enemies rather than those of the castle shown before.
void NewStageSelectPage::LoadEnemy() {
    m_mission = MissionData();
    std::fill(std::begin(m_enemyFlags), std::end(m_enemyFlags), 0);
    CastlePreview preview;
    if (!GGStageManager::ReadCastlePreview(m_nCastle, preview)) {
        return;
    }
    m_mission = preview.Mission;
    for (const std::string& letter : preview.EnemyLetters) {
        // A flag and not a count: a letter that comes twice, or two different dragons, still light
        // one icon.
        m_enemyFlags[GetEnemyIndexFromType(letter)] = 1;
    }
}

int NewStageSelectPage::GetEnemyIndexFromType(const std::string& letter) {
    // The four dragons share one icon; no letter shows icons 7, 12 and 13.
    static const std::pair<char, int> kIcons[] = {{'A', 0}, {'B', 1}, {'C', 2},  {'D', 3}, {'E', 4},
                                                  {'F', 5}, {'K', 6}, {'G', 8},  {'H', 8}, {'I', 8},
                                                  {'J', 8}, {'L', 9}, {'M', 10}, {'N', 11}};
    // Only a text of exactly one letter is looked up: "K" gives 6 and "H" gives 8. An empty,
    // longer or unknown text falls through to 0, which is also the icon of "A", so the result is
    // always a valid index into the flags.
    if (letter.size() == 1) {
        for (const auto& [name, icon] : kIcons) {
            if (letter[0] == name) {
                return icon;
            }
        }
    }
    return 0;
}

// Starts with the prefix and " : " and adds a part chosen by the mission type. Type 2 with a value
// of 30 adds "30 " and the kills word, type 3 does the same with the combo word. A type outside 1
// to 10 leaves the prefix alone; RefreshMission doesn't ask for a text when the type is 0.
std::string NewStageSelectPage::MissionText() const {
    std::string text = std::string(Data()->GetStringData(kMissionPrefix)) + " : ";
    const int type = m_mission.Type;
    char counted[96];
    if (type == 1) {
        const int condition = m_mission.Condition;
        text += Data()->GetStringData(condition < kKillMissionConditions ? kKillMissionFirst + condition
                                                                         : kKillMissionOther);
    } else if (type == 2 || type == 3) {
        std::snprintf(counted, sizeof counted, "%d %s", m_mission.Value,
                      Data()->GetStringData(type == 2 ? kKillsWord : kComboWord));
        text += counted;
    } else if (type >= kFirstPlainMission && type <= kLastPlainMission) {
        text += Data()->GetStringData(kPlainMissionFirst + type - kFirstPlainMission);
    }
    return text;
}

void NewStageSelectPage::RefreshMission() {
    if (m_pMissionLabel) {
        m_pMissionLabel->setString("");
    }
    // All icons are hidden first because they are reused; one lit for the last castle would
    // otherwise stay.
    for (eng::Sprite* icon : m_pEnemyIcon) {
        if (icon) {
            icon->setVisible(false);
        }
    }
    // Must come before the lines below, which read the mission and the flags it fills.
    LoadEnemy();
    if (m_mission.Type != 0 && m_pMissionLabel) {
        m_pMissionLabel->setString(MissionText());
    }
    int shown = 0;
    // Shown icons close up from the left in icon order: flags 1, 4 and 8 stand at x 44, 89 and
    // 134. A flagged icon without a picture takes up no place, and flagged icons after the seventh
    // shown are left out.
    for (int icon = 0; icon < kEnemyIcons && shown < kMaxShownEnemies; ++icon) {
        if (m_enemyFlags[icon] && m_pEnemyIcon[icon]) {
            m_pEnemyIcon[icon]->setPosition(kShownEnemyX + kEnemyIconStep * static_cast<float>(shown),
                                            kShownEnemyY);
            m_pEnemyIcon[icon]->setVisible(true);
            ++shown;
        }
    }
}

void NewStageSelectPage::RefreshRecord() {
    // Null when the account has no record of the castle; the page then shows 0, 0 and "0 / 3" and
    // hides the plus button.
    const StageInfo* record = Data()->GetStageInfoWithCastleNum(m_nCastle);
    char plays[32];
    std::snprintf(plays, sizeof plays, "%d / %d", record ? record->AutoPlayCount : 0, kCastleAutoPlays);
    if (m_pHighScoreLabel) {
        m_pHighScoreLabel->setString(record ? GGCommonUtil::AddComma(record->HighScore) : "0");
    }
    if (m_pComboLabel) {
        m_pComboLabel->setString(record ? GGCommonUtil::AddComma(record->MaxCombo) : "0");
    }
    if (m_pAutoPlayLabel) {
        m_pAutoPlayLabel->setString(plays);
    }
    if (m_pPlusButton) {
        m_pPlusButton->setVisible(record && record->AutoPlayCount == kCastleAutoPlays);
    }
}

void NewStageSelectPage::RefreshReward() {
    // Blanked before the lookup, so a castle without stage values shows no experience instead of
    // the last castle's.
    for (eng::LabelTTF* label : m_pRewardLabel) {
        if (label) {
            label->setString("");
        }
    }
    const StageValue* value = Data()->GetNormalStageValue(m_nCastle);
    if (!value) {
        return;
    }
    // Listed from one star to three, in the order of the label rows from top to bottom.
    const int rewards[] = {value->BaseExp, value->Star2Exp, value->Star3Exp};
    for (int row = 0; row < 3; ++row) {
        if (m_pRewardLabel[row]) {
            m_pRewardLabel[row]->setString(GGCommonUtil::AddComma(rewards[row]));
        }
    }
}

void NewStageSelectPage::RefreshDropItem() {
    // Hidden before the lookup, so a castle without drop data ends with no drop icon showing.
    for (eng::Sprite* icon : m_pDropIcon) {
        if (icon) {
            icon->setVisible(false);
        }
    }
    const StageDrop* drops = Data()->GetStageDropInfo(m_nCastle);
    if (!drops) {
        return;
    }
    int shown = 0;
    for (int kind = 0; kind < kDropIcons; ++kind) {
        // As with the enemies, shown icons leave no gaps: kinds 1 and 3 alone stand at x 388 and
        // 442, whatever their numbers.
        if (drops->DropItem[kind] && m_pDropIcon[kind]) {
            m_pDropIcon[kind]->setPosition(kDropX + kDropStep * static_cast<float>(shown), kDropY);
            m_pDropIcon[kind]->setVisible(true);
            ++shown;
        }
    }
}

void NewStageSelectPage::RefreshAutoButton() {
    // Any count but 0, the page's own rule.
    if (m_pAutoButton) {
        m_pAutoButton->setEnabled(Data()->m_AccountInfo.Bulra != 0);
    }
}

// Changes only the menu's touch and leaves each button's enabled state as it was, so Auto or Ready
// can still be off after the menu is active again.
void NewStageSelectPage::SetMenuActive(bool active) {
    m_pMenu->setTouchEnabled(active);
}

void NewStageSelectPage::SetEnableReadyButton(bool enable) {
    if (m_pReadyButton) {
        m_pReadyButton->setEnabled(enable);
    }
    m_pMenu->setEnabled(enable);
}

void NewStageSelectPage::onFinishAnim(eng::Node* node) {
    // The actions stop while the node is still in place; removal comes last because it can release
    // the node, which must not be used afterwards.
    node->stopAllActions();
    node->removeFromParent(true);
}
