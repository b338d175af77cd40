/*
 * Draws a grid of fifteen skill buttons beside one detail card and turns taps into local choices
 * or server requests. init builds the fixed nodes with placeholder contents, and RefreshSkillUI
 * fills them from the account afterwards. The shared state is m_nSelected, a position from 0 to 14
 * from which the owner, type, card and requests are derived. A purchase passes through a
 * confirmation popup before RequestContents, while an upgrade calls RequestContents directly. Both
 * replies end in StoreSkill, which has to change the account before the page is drawn again,
 * because the drawing reads only the account.
 */
#include "scenes/ReadySceneSkillPage.h"

#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Sequence.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/SkillPictures.h"
#include "app/TextFormat.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/ReadyScene.h"
#include "scenes/ReadySceneUi.h"

#include <cstdio>

using namespace ready_ui;

namespace {

constexpr int kSoundClick = 0;
constexpr int kSoundEquip = 6;
constexpr int kSoundBuy = 11;
constexpr int kSoundUpgrade = 13;
constexpr int kBuyTrackEvent = 40235;
constexpr int kGemPriceText = 33010213;
constexpr int kGoldPriceText = 33010214;
constexpr int kEquipButtonStyle = 2;
constexpr int kStarCount = 10;
// These tags name the children of one skill button. BuildSkillButtons sets them and ShowButton
// finds the children by them, so they must stay distinct within a button.
constexpr int kFrameTag = 100;
constexpr int kStampTag = 101;
constexpr int kLockTag = 102;
constexpr int kEffectTag = 103;
constexpr int kNewTag = 104;
// Lies above the card and its stars, which are added at 1 and 2, so the star halo of LevelUpEffect
// is not covered by them.
constexpr int kEffectZOrder = 63;
const eng::Color3B kGemPriceColour{30, 2, 0};
const eng::Color3B kGoldPriceColour{255, 213, 1};

// The column each position is drawn in (value mod 5); an unowned equipped type swaps with its twin.
const int kColumnOf[ReadySceneSkillPage::kPositionCount] = {1, 0, 2, 3, 4, 6, 5, 7, 8, 9, 12, 11, 10, 13, 14};
// The order is that of the grid rows and must match EquippedType, which maps the same row numbers
// to the account's fields.
const int kOwners[ReadySceneSkillPage::kHeroCount] = {kSkillOwner_Kang, kSkillOwner_You, kSkillOwner_Lee};

// Positions run through the types of one hero before the next: position 7 is row 7 / 5 = 1 and
// type 7 % 5 + 1 = 3. Types count from 1, rows from 0.
int RowOf(int position) {
    return position / ReadySceneSkillPage::kTypeCount;
}
int TypeOf(int position) {
    return position % ReadySceneSkillPage::kTypeCount + 1;
}
// The base index is the number before a skill's level rows: base + 1 is the row of level 1, base +
// 2 that of level 2.
int BaseOf(int position) {
    return GGGameData::GetSkillBaseIndexByTypeNum(kOwners[RowOf(position)], TypeOf(position));
}

// The format has to take a string and then an int, in that order. A name longer than 63 characters
// is cut by snprintf, and the cut name would then match no frame.
std::string Printed(const char* format, const char* word, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, word, number);
    return name;
}

// "<description> : <value>" of a skill row's attribute; hidden without its description.
void ShowDetail(eng::LabelTTF* label, unsigned stringId, float value, const char* format) {
    // Labels may be null when their creation failed, so a missing one is passed over instead of
    // stopping the rest of the card.
    if (!label) {
        return;
    }
    // String index 0 means that the row has no such attribute; the label is then hidden, though
    // its text is still written.
    label->setVisible(stringId >= 1);
    char text[256];
    std::snprintf(text, sizeof text, format, Data()->GetStringData(static_cast<int>(stringId)), value);
    label->setString(text);
}

// Scales to the second size and back in 0.3 s each, then takes the node off its parent, so the
// caller needs neither a pointer nor a clean-up. The node should already stand at the first size,
// or the movement ends at a different size than it began.
eng::Action* Pulse(float from, float to) {
    return eng::Sequence::create(
        eng::ScaleTo::create(0.3f, to), eng::ScaleTo::create(0.3f, from),
        eng::CallbackAction::create([](eng::Node* node) { node->removeFromParent(); }));
}

} // namespace

// Returns a reference into the account, so assigning to the result equips a type. Any row other
// than 0 and 1 gives Lee's field, so callers must keep to rows 0 to 2.
int& ReadySceneSkillPage::EquippedType(int row) {
    AccountInfo& account = Account();
    return row == 0 ? account.KangSkill : row == 1 ? account.YouSkill : account.LeeSkill;
}

bool ReadySceneSkillPage::init() {
    if (!InitPage()) {
        return false;
    }
    for (const char* picture : {"UI2/Ready/skill_book_empty.png", "UI2/Ready/ready_bg_04.png"}) {
        if (eng::Sprite* background = eng::Sprite::create(GGCommonUtil::FilePath_Smart(picture))) {
            background->setAnchorPoint(eng::Vec2(0, 0));
            background->setPosition(0, 0);
            addChild(background, 0);
        }
    }
    AddFrame(this, "skill_cover_01.png", eng::Vec2(536, 182), 2);
    // The saved index comes from outside this page and is later used to index the owner table, so
    // it is checked first. A value such as 15 or -1 is logged and replaced by the default that a
    // fresh AccountInfo carries.
    const int saved = Account().SkillIndex;
    if (saved < 0 || saved >= kPositionCount) {
        GGCommonUtil::LOG("ReadySceneSkillPage: saved skill index %d outside 0..%d, ignored", saved,
                          kPositionCount - 1);
        m_nSelected = AccountInfo().SkillIndex;
    } else {
        m_nSelected = saved;
    }
    // Runs before anything is drawn, so the stamps and the equipped pictures show the replaced
    // types from the first refresh on.
    ReplaceUnownedEquipped();
    // Skill and action buttons are collected into one list for one menu, which lets ApplyTouch
    // switch the whole page with a single call.
    std::vector<eng::MenuItem*> items;
    BuildSkillButtons(items);
    BuildActionButtons(items);
    if ((m_pSkillMenu = GGMenu::createWithArray(items))) {
        m_pSkillMenu->setPosition(0, 0);
        addChild(m_pSkillMenu, 1);
    }
    // Creates m_pStars, which ShowCard uses without a null check, so no refresh may run before
    // this step.
    BuildCard();
    return true;
}

void ReadySceneSkillPage::ReplaceUnownedEquipped() {
    for (int row = 0; row < kHeroCount; ++row) {
        int& type = EquippedType(row);
        // The range check comes first because the type indexes kColumnOf below; 0, nothing
        // equipped, is left alone.
        if (type >= 1 && type <= kTypeCount && !Data()->IsOwnedSkillByTypeNum(kOwners[row], type)) {
            // The column table doubles as the table of twins. For row 0 and type 1 it reads entry
            // 0, which is 1, and TypeOf(1) gives type 2; for row 2 and type 1 it reads entry 10,
            // which is 12, and gives type 3. Types 4 and 5 map to themselves and stay as they are.
            type = TypeOf(kColumnOf[row * kTypeCount + type - 1]);
        }
    }
}

void ReadySceneSkillPage::BuildSkillButtons(std::vector<eng::MenuItem*>& items) {
    GGGameData* data = Data();
    for (int position = 0; position < kPositionCount; ++position) {
        const int row = RowOf(position);
        const int type = TypeOf(position);
        // The rows lie 93 apart going down: 465, 372 and 279.
        const float y = 465.0f - 93.0f * static_cast<float>(row);
        const char* word = SkillOwnerWord(kOwners[row]);
        // The picture that belongs to the whole row is added once, with the row's first type.
        if (type == 1) {
            AddFrame(this, Printed("skill_%s_%02d.png", word, 1), eng::Vec2(477, y));
        }
        const std::string face = SkillThumbFrame(kOwners[row], type);
        eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(face);
        // The selected state needs a sprite of its own even though it shows the same frame, as a
        // node can have only one parent.
        eng::MenuItemSprite* button =
            normal ? eng::MenuItemSprite::create(normal, eng::Sprite::createWithSpriteFrameName(face), this,
                                                 &ReadySceneSkillPage::menuSkillSelectCallback)
                   : nullptr;
        // Without its thumbnail frame a skill gets no button and its array entry stays null, which
        // ShowButton checks for.
        if (!button) {
            continue;
        }
        // The column is the table value mod 5: position 0 has 1 and lands at x = 639, position 1
        // has 0 and lands at x = 558, so the first two types of row 0 trade places on screen.
        button->setPosition(558.0f + 81.0f * static_cast<float>(kColumnOf[position] % kTypeCount), y);
        // menuSkillSelectCallback reads this tag back as the new selection, so it must be the
        // position and not the column.
        button->setTag(position);
        const eng::Size& size = button->getContentSize();
        const eng::Vec2 centre(size.width / 2, size.height / 2);
        if (eng::Sprite* lock = AddFrame(button, SkillThumbFrame(kOwners[row], type, 'd'), centre)) {
            lock->setTag(kLockTag);
            // The unlocking player level; the engine layer has no bitmap font, so the bold font shows it.
            const ListSkillData* first = data->GetSkillDataByTypeNum(kOwners[row], type);
            char text[16];
            std::snprintf(text, sizeof text, "Lv%d", first ? first->GetLevel : 0);
            // The level text is a child of the lock picture, so hiding the lock for an owned skill
            // hides the text with it.
            if (eng::LabelTTF* level = data->CreateTTF(
                    text, data->m_AccountInfo.BoldFontName, 24, eng::Color4B{255, 255, 255, 255},
                    eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, eng::Size())) {
                const eng::Size& lockSize = lock->getContentSize();
                level->setPosition(lockSize.width / 2, lockSize.height / 2);
                lock->addChild(level);
            }
        }
        if (eng::Sprite* frame = AddFrame(button, "skill_select_01.png", centre)) {
            frame->setTag(kFrameTag);
        }
        if (eng::Sprite* stamp = AddFrame(button, "common_stamp_01.png", centre, 1)) {
            stamp->setTag(kStampTag);
        }
        if (eng::Sprite* fresh =
                AddFrame(button, "common_new.png", eng::Vec2(size.width - 10, size.height - 10), 2)) {
            fresh->setTag(kNewTag);
            // The new badge starts hidden; ShowButton turns it on for a skill whose new mark is
            // set.
            fresh->setVisible(false);
        }
        m_pSkillButtons[position] = button;
        items.push_back(button);
    }
}

void ReadySceneSkillPage::BuildActionButtons(std::vector<eng::MenuItem*>& items) {
    if ((m_pEquipButton = GGButtonItem::create(kEquipButtonStyle, 0, this,
                                               &ReadySceneSkillPage::menuSkillChangeCallback))) {
        m_pEquipButton->setPosition(708, 181);
        items.push_back(m_pEquipButton);
    }
    if ((m_pUpgradeButton = GGButtonItem::NewCreate(this, "common01_button_09",
                                                    &ReadySceneSkillPage::menuSkillUpgradeCallback, 33010279,
                                                    0, eng::Vec2()))) {
        m_pUpgradeButton->setPosition(841, 181);
        items.push_back(m_pUpgradeButton);
    }
    // Buy and upgrade share one place at (841, 181). RefreshSkillUI keeps exactly one of them
    // visible, depending on whether the selected skill is owned.
    if ((m_pBuyButton =
             GGButtonItem::NewCreate(this, "common01_button_09", &ReadySceneSkillPage::menuSkillBuyCallback,
                                     33010269, 0, eng::Vec2()))) {
        m_pBuyButton->setPosition(841, 181);
        items.push_back(m_pBuyButton);
    }
}

void ReadySceneSkillPage::BuildCard() {
    // The frames and string indices given here only create the nodes; ShowCard replaces pictures
    // and texts with those of the selected skill.
    m_pCard = AddFrame(this, "skill_card_kang.png", eng::Vec2(208, 324), 1);
    m_pName = AddStyledLabel(this, 33010146, eng::Size(134, 25), eng::Vec2(170, 497), false, 2);
    m_pDescription = AddStyledLabel(this, 33010147, eng::Size(205, 55), eng::Vec2(206, 257), false, 2);
    m_pMana = AddStyledLabel(this, 33010147, eng::Size(18, 13), eng::Vec2(301, 497), false, 2);
    m_pDetail1 = AddStyledLabel(this, 33010147, eng::Size(205, 19), eng::Vec2(206, 211), false, 2);
    m_pDetail2 = AddStyledLabel(this, 33010147, eng::Size(205, 19), eng::Vec2(206, 194), false, 2);
    m_pPrice = AddStyledLabel(this, kGemPriceText, eng::Size(150, 16), eng::Vec2(206, 160), false, 2);
    m_pPreview = AddFrame(this, "skill_preview_kang_01.png", eng::Vec2(206, 409), 2);
    // An empty holder for the level stars, so ShowCard can drop all of them at once without
    // touching the rest of the card.
    m_pStars = eng::Node::create();
    addChild(m_pStars, 2);
}

void ReadySceneSkillPage::ApplyTouch(bool enable) {
    if (m_pSkillMenu) {
        m_pSkillMenu->setTouchEnabled(enable);
    }
}

// Redraws the whole page from the account and m_nSelected. Change those two first and then call
// this; apart from clearing a seen new mark and the shown children it keeps no state of its own.
void ReadySceneSkillPage::RefreshSkillUI() {
    for (int position = 0; position < kPositionCount; ++position) {
        ShowButton(position);
    }
    const bool owned = Data()->IsOwnedSkillByTypeNum(kOwners[RowOf(m_nSelected)], TypeOf(m_nSelected));
    if (m_pEquipButton) {
        // For a skill not owned the equip button stays visible but disabled.
        // menuSkillChangeCallback does not check ownership itself and relies on this.
        m_pEquipButton->setEnabled(owned);
        m_pEquipButton->setVisible(true);
    }
    if (m_pBuyButton) {
        m_pBuyButton->setVisible(!owned);
    }
    if (m_pUpgradeButton) {
        m_pUpgradeButton->setVisible(owned);
    }
    ShowEquipped();
    ShowCard();
}

// Sets the changing children of one button: lock for not owned, stamp for equipped, frame for
// selected and the badge for new.
void ReadySceneSkillPage::ShowButton(int position) {
    eng::MenuItem* button = m_pSkillButtons[position];
    if (!button) {
        return;
    }
    const int row = RowOf(position);
    const int type = TypeOf(position);
    SkillInfo* owned = Data()->GetOwnedSkillInfoByTypeNum(kOwners[row], type);
    SetChildVisible(button, kLockTag, !owned);
    SetChildVisible(button, kStampTag, EquippedType(row) == type);
    SetChildVisible(button, kFrameTag, position == m_nSelected);
    if (owned && owned->IsNew) {
        // The tag lookup keeps a second effect from being started while the first is still
        // attached to the button.
        if (!button->getChildByTag(kEffectTag)) {
            const eng::Size& size = button->getContentSize();
            PlayEffectOnce(button, "Fx_gain_03", 1.0f, 2.0f, eng::Vec2(size.width / 2, size.height / 2),
                           kEffectTag, true);
        }
        // Selecting a new skill counts as having seen it: the mark is cleared and the badge
        // hidden, while the effect started above goes on. On the other buttons the mark and the
        // badge stay until they are tapped.
        if (position == m_nSelected) {
            owned->IsNew = 0;
        }
        SetChildVisible(button, kNewTag, position != m_nSelected);
    } else {
        SetChildVisible(button, kNewTag, false);
    }
}

void ReadySceneSkillPage::ShowEquipped() {
    for (int row = 0; row < kHeroCount; ++row) {
        const int type = EquippedType(row);
        // With nothing equipped the picture is removed and its pointer cleared; a pointer left
        // behind would later be passed to SetFrame after its node was released.
        if (type < 1) {
            if (m_pEquipped[row]) {
                m_pEquipped[row]->removeFromParent();
                m_pEquipped[row] = nullptr;
            }
            continue;
        }
        const std::string frame = SkillThumbFrame(kOwners[row], type);
        if (m_pEquipped[row]) {
            SetFrame(m_pEquipped[row], frame);
        } else {
            // The three equipped pictures stand at x = 460, 536 and 612, one for each hero row.
            // They are created on first need and afterwards only change their frame.
            m_pEquipped[row] =
                AddFrame(this, frame, eng::Vec2(460.0f + 76.0f * static_cast<float>(row), 181));
        }
    }
}

void ReadySceneSkillPage::ShowCard() {
    GGGameData* data = Data();
    const int owner = kOwners[RowOf(m_nSelected)];
    const int type = TypeOf(m_nSelected);
    const char* word = SkillOwnerWord(owner);
    const SkillInfo* owned = data->GetOwnedSkillInfoByTypeNum(owner, type);
    SetFrame(m_pCard,
             owned ? std::string("skill_card_") + word + ".png" : std::string("skill_card_gray.png"));
    SetFrame(m_pPreview, Printed("skill_preview_%s_%02d.png", word, type));

    // Level 0 stands for not owned here and leads to the level 1 row, no filled stars and the
    // purchase price.
    const int level = owned ? owned->SkillLevel : 0;
    const int base = GGGameData::GetSkillBaseIndexByTypeNum(owner, type);
    const ListSkillData* shown =
        level > 0 ? data->GetSkillData(base + level) : data->GetSkillDataByTypeNum(owner, type);
    // An owned skill of level 3 shows row base + 3 and is priced by row base + 4. At the highest
    // level there is no further row, so this is null and ShowPrice hides the label. A skill not
    // owned is priced by the very row it shows.
    const ListSkillData* next = level > 0 ? data->GetSkillData(base + level + 1) : shown;
    // Without a data row the texts of the previously selected skill remain on the card.
    if (shown) {
        ShowText(m_pName, shown->NameStrIndex);
        ShowText(m_pDescription, shown->DescStrIndex, true);
        if (m_pMana) {
            m_pMana->setString(std::to_string(shown->ManaUse));
        }
        ShowDetail(m_pDetail1, shown->SubDesc01Index, shown->SubDesc01Value, "%s : %.1f\n");
        ShowDetail(m_pDetail2, shown->SubDesc02Index, shown->SubDesc02Value, "%s : %.1f");
    }
    // The stars are rebuilt on each call: ten places 22 apart starting at x = 107, the first ones
    // filled up to the level. Level 3 fills those at 107, 129 and 151.
    m_pStars->removeAllChildren();
    for (int star = 0; star < kStarCount; ++star) {
        AddFrame(m_pStars, star < level ? "skill_star_02.png" : "skill_star_01.png",
                 eng::Vec2(107.0f + 22.0f * static_cast<float>(star), 330));
    }
    ShowPrice(next);
}

void ReadySceneSkillPage::ShowPrice(const ListSkillData* next) {
    if (!m_pPrice) {
        return;
    }
    m_pPrice->setVisible(next != nullptr);
    if (!next) {
        return;
    }
    // The level of the row tells the currency: level 1 is a purchase and shows gems, a higher
    // level is an upgrade and shows gold with separators. RequestContents checks the same two
    // fields, so both have to change together.
    if (next->Level == 1) {
        m_pPrice->setString(TextFormat::Format(Data()->GetStringData(kGemPriceText), {next->UpgradeGem}));
        m_pPrice->setColor(kGemPriceColour);
    } else {
        m_pPrice->setString(TextFormat::Format(Data()->GetStringData(kGoldPriceText),
                                               {GGCommonUtil::AddComma(next->UpgradeGold)}));
        m_pPrice->setColor(kGoldPriceColour);
    }
}

void ReadySceneSkillPage::menuSkillSelectCallback(eng::Ref* sender) {
    PlayUi(kSoundClick);
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The click sound is heard even while a tutorial is showing, but the selection does not change
    // then.
    if (IsTutorialShowing() || !button) {
        return;
    }
    m_nSelected = button->getTag();
    RefreshSkillUI();
    RemoveTakenByTaps();
    // The choice is kept in the client configuration, from which init takes the selection when the
    // page is next built.
    Account().SkillIndex = m_nSelected;
    Data()->SaveClientConfigFile();
}

void ReadySceneSkillPage::menuSkillChangeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    // Writes through the returned reference into the account. The hero's former type needs no
    // clearing, as each hero has a single field.
    EquippedType(RowOf(m_nSelected)) = TypeOf(m_nSelected);
    RefreshSkillUI();
    Data()->SaveClientConfigFile();
    RemoveTakenByTaps();
    PlayUi(kSoundEquip);
}

void ReadySceneSkillPage::menuSkillBuyCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    // The popup carries the level 1 row, the one that holds the gem price, and RequestContents
    // gets it back when the answer is yes.
    const int row = BaseOf(m_nSelected) + 1;
    if (!Data()->GetSkillData(row)) {
        return;
    }
    if (BuyPopup* popup = BuyPopup::create(eng::Size(BuyPopup::kWidth, BuyPopup::kHeight), kPopupBtn1,
                                           kPopupContentsSkill, row)) {
        OpenOnScene(popup);
        // Touch is switched off only once a popup really exists; otherwise nothing would ever
        // answer and the page would stay locked.
        SetTouchEnable(false);
    }
    RemoveTakenByTaps();
}

void ReadySceneSkillPage::menuSkillUpgradeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    const SkillInfo* owned =
        Data()->GetOwnedSkillInfoByTypeNum(kOwners[RowOf(m_nSelected)], TypeOf(m_nSelected));
    if (!owned) {
        return;
    }
    // The row being bought is the one above the present level: level 3 asks for base + 4. At the
    // highest level no such row exists and the tap does nothing more.
    const int next = BaseOf(m_nSelected) + owned->SkillLevel + 1;
    if (Data()->GetSkillData(next)) {
        RequestContents(kPopupContentsSkillUpgrade, next);
        RemoveTakenByTaps();
    }
}

void ReadySceneSkillPage::RequestContents(_kPopupContents contents, long skillIdx) {
    const ListSkillData* row = Data()->GetSkillData(static_cast<int>(skillIdx));
    if (!row) {
        return;
    }
    // The price comes from the level row, but the server is sent the base index of the skill, not
    // the level wanted.
    const long base = GGGameData::GetSkillBaseIndexByIndex(static_cast<int>(skillIdx));
    if (contents == kPopupContentsSkill) {
        // Only the purchase confirmation's answer gets here: the shortage popup waits until it has gone.
        const long left = static_cast<long>(Account().Gem) - row->UpgradeGem;
        if (left < 0) {
            m_shortage->Open(Scene(), kNotEnoughGem, 0, static_cast<int>(-left),
                             ShortageRoad::kDelegateDelay);
        } else {
            Request_BuySkill(base);
        }
    } else if (contents == kPopupContentsSkillUpgrade) {
        const long left = static_cast<long>(Account().Gold) - static_cast<long>(row->UpgradeGold);
        if (left < 0) {
            // An upgrade is asked for straight from its button, so there is no closing popup to
            // wait for and the delay is 0.
            m_shortage->Open(Scene(), kNotEnoughGold, 0, static_cast<int>(-left), 0);
        } else {
            Request_UpgradeSkill(base);
        }
    }
}

void ReadySceneSkillPage::DelegateClosePopupWithYES(eng::Ref* sender) {
    AnswerPopup(sender, [this](_kPopupContents contents, int index) { RequestContents(contents, index); });
}

// Only a popup of parent type 3 calls it, which the page does not open: its close button gives the touch
// back, its standard button only while the shortage popup is what is left open.
void ReadySceneSkillPage::DelegateClosePopup(eng::Ref* sender) {
    const int tag = TagOf(sender);
    const bool shortageLeft =
        SceneHolds(kTagNotEnoughPopup) && !SceneHolds(kTagBuyPopup) && !SceneHolds(kTagUpgradePopup);
    if (tag == kTagPopupCloseButton || (tag == kTagPopupStandardButton && shortageLeft)) {
        SetTouchEnable(true);
    }
}

// Undoes the touch lock that menuSkillBuyCallback set when it opened the confirmation.
void ReadySceneSkillPage::DelegateClosePopupWithNO(eng::Ref*) {
    SetTouchEnable(true);
}

void ReadySceneSkillPage::Request_BuySkill(long baseIdx) {
    ServerQuery query = ServerQuery::ForAccount("buy_skill", Account(), true);
    query.Int64("skillidx", baseIdx);
    // The operation id given to Send has to be the one that the response handler passes on to
    // TakeReply.
    Send(API_BUY_SKILL, query, &ReadySceneSkillPage::Response_BuySkill);
}

void ReadySceneSkillPage::Request_UpgradeSkill(long baseIdx) {
    ServerQuery query = ServerQuery::ForAccount("upgrade_skill", Account(), true);
    query.Int64("skillidx", baseIdx);
    Send(API_UPGRADE_SKILL, query, &ReadySceneSkillPage::Response_UpgradeSkill);
}

// The server's protocol has no login key on this operation.
void ReadySceneSkillPage::Request_ChangeSkill(int herokind, int slot, int skillbaseidx) {
    ServerQuery query = ServerQuery::ForAccount("change_skill", Account(), false);
    query.Int("herokind", herokind).Int("slot", slot).Int("skillbaseidx", skillbaseidx);
    Send(API_CHANGE_SKILL, query, &ReadySceneSkillPage::Response_ChangeSkill);
}

void ReadySceneSkillPage::Response_ChangeSkill(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_CHANGE_SKILL, response, json)) {
        return;
    }
    Data()->SaveClientConfigFile();
    RefreshSkillUI();
}

bool ReadySceneSkillPage::TakeSkillReply(kHTTPSendAPI id, eng::HttpResponse* response, int sound,
                                         Json::Value& json) {
    // The sound comes before the reply is examined, so it is heard for a failed reply too. On
    // false the callers must leave the account as it is.
    PlayUi(sound);
    return TakeReply(id, response, json);
}

void ReadySceneSkillPage::Response_BuySkill(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeSkillReply(API_BUY_SKILL, response, kSoundBuy, json)) {
        return;
    }
    PlatformManager::sharedPlatformManager()->SendTrackEvent(kBuyTrackEvent);
    // The balance is taken over before StoreSkill, because StoreSkill refreshes the top bar that
    // shows it.
    Account().SetGemFromReply(json);
    StoreSkill(json, true);
}

void ReadySceneSkillPage::Response_UpgradeSkill(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeSkillReply(API_UPGRADE_SKILL, response, kSoundUpgrade, json)) {
        return;
    }
    Account().SetGoldFromReply(json);
    StoreSkill(json, false);
}

// Puts the skill of a reply into the account and then brings everything that depends on it up to
// date. The order matters: the counts, the top bar and the page all read the account that is
// changed first.
void ReadySceneSkillPage::StoreSkill(const Json::Value& json, bool bought) {
    SkillInfo skill;
    skill.SkillBaseIdx = static_cast<int>(JsonRead::Uint(json, "SkillBaseIdx"));
    skill.SkillLevel = JsonRead::Int(json, "SkillLevel");
    skill.SkillCardNum = JsonRead::Int(json, "SkillCardNum");
    auto& skills = Account().SkillInfoMap;
    auto known = skills.find(skill.SkillBaseIdx);
    // A purchase reply for a skill already in the map changes only its level and card count and
    // leaves its new mark alone. Otherwise the whole record is handed over, marked new after a
    // purchase and not new after an upgrade.
    if (bought && known != skills.end()) {
        known->second.SkillLevel = skill.SkillLevel;
        known->second.SkillCardNum = skill.SkillCardNum;
    } else {
        skill.IsNew = bought ? 1 : 0;
        Data()->SetAccountSkillInfo(skill);
    }
    int owned = 0;
    int atMax = 0;
    Data()->GetSkillCount(&owned, &atMax);
    AchieveManager::sharedAchieveManager()->SetSkillCount(owned);
    AchieveManager::sharedAchieveManager()->SetMaxSkillCount(atMax);
    RefreshTopBar();
    RefreshSkillUI();
    // Comes last, so the halo appears over the stars that the refresh has just drawn for the new
    // level.
    LevelUpEffect(skill.SkillLevel);
}

void ReadySceneSkillPage::LevelUpEffect(int level) {
    if (eng::Sprite* halo =
            AddFrame(this, "skill_halo_01.png", eng::Vec2(85.0f + 22.0f * static_cast<float>(level), 330),
                     kEffectZOrder)) {
        const eng::Size& size = halo->getContentSize();
        AddFrame(halo, "skill_star_02.png", eng::Vec2(size.width / 2, size.height / 2));
        halo->runAction(Pulse(1.0f, 1.2f));
    }
    const std::string frame =
        std::string("skill_halo_") + SkillOwnerWord(kOwners[RowOf(m_nSelected)]) + ".png";
    // The glow shares the card's centre but lies at 0, under the card at 1, so only its edge shows
    // around it. The scale set next is the starting size that Pulse returns to.
    if (eng::Sprite* glow = AddFrame(this, frame, eng::Vec2(208, 324), 0)) {
        glow->setScale(2.0f);
        glow->runAction(Pulse(2.0f, 2.1f));
    }
}
