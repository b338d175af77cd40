/*
 * Shows a full-screen reveal of won cards or of a reward, and holds off closing until a card
 * reveal has played. The opener calls Open, fills in cards or a reward, then calls a Display
 * operation, in that order, because Display may pick its path from what was filled in. Without
 * cards the captions appear at once and a tap closes. With cards, a chain of action callbacks
 * carries the reveal: backs fly in, flip to faces and glow, and then the captions and the close
 * area return. Node tags carry the slot number from step to step.
 */
#include "scenes/XManCardSelectPopup.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/NamedEffect.h"
#include "app/PopupCreate.h"
#include "app/TextFormat.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kSheets[] = {"BasicUI/herocard_packing.plist", "UI1/Popup/newtreasure_packing.plist"};

constexpr int kLabelStyle = 34010120;
constexpr int kWaveTitle = 34010137;
constexpr int kCardTitle = 39010027;
constexpr int kTextBarText = 33010242;
constexpr int kCardNameStyle = 33010141;
constexpr float kTitleFontSize = 30;
constexpr float kSmallTitleFontSize = 26;

constexpr int kCaptionZOrder = 61;
constexpr int kRewardZOrder = 60;
constexpr int kGlowZOrder = 61;

constexpr int kXmanSlots = 20;
constexpr int kMinCardLevel = 1;
constexpr int kMaxCardLevel = 5;

const eng::Vec2 kBackStart(-10, 320);
constexpr float kCardY = 320;
constexpr float kCardBackScale = 2.0f;
// Backs set off at 1.0, 1.5, 2.0 and 2.5 seconds for slots 0 to 3. Each flight takes 0.5 seconds,
// so the highest slot lands last, which AnimationIng relies on.
constexpr float kFirstCardWait = 1.0f;
constexpr float kCardWaitStep = 0.5f;
constexpr float kSpinLoopSeconds = 0.23f;
constexpr float kFlyInSeconds = 0.5f;
constexpr float kFlyInPeriod = 0.6f;
// Flip waits fall as the slot rises: 1.5, 1.0, 0.5 and 0 seconds for slots 0 to 3. Slot 0
// therefore flips last, which AnimationFinish relies on, and a fifth slot would get a negative
// wait.
constexpr float kLastFlipWait = 1.5f;
constexpr float kFlipWaitStep = 0.5f;
// Glow waits are 0.4, 0.3, 0.2 and 0.1 seconds for slots 0 to 3, so with four cards the glow runs
// from the left-hand card to the right.
constexpr float kFirstGlowWait = 0.4f;
constexpr float kGlowWaitStep = 0.1f;
constexpr float kGlowSeconds = 0.2f;
constexpr int kFlyInSound = 88;
constexpr int kFlipSound = 11;

const eng::Vec2 kHaloPosition(480, 305);
const eng::Vec2 kIconPosition(480, 271);
constexpr float kIconScale = 1.5f;
constexpr float kHaloPulseSeconds = 1.0f;
constexpr float kHaloSmallScale = 0.75f;

struct CurrencyFace {
    const char* halo;
    int amountText;
};

// Gold, Bulra and gems, by _kRevealRewardKind.
const CurrencyFace kCurrencyFaces[] = {
    {"UI1/Popup/extreme_reward_speed_halo_yellow.png", 34010138},
    {"UI1/Popup/extreme_reward_speed_halo_red.png", 34010140},
    {"UI1/Popup/extreme_reward_speed_halo_green.png", 34010139},
};

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// Where each card lands, by the number of cards: slot 0 at the right.
const float kCardXs[XManCardSelectPopup::kMaxCards][XManCardSelectPopup::kMaxCards] = {
    {480},
    {580, 382},
    {679, 481, 283},
    {778, 580, 382, 184},
};

// Count must be at least 1 and slot below count: row count - 1 holds only count positions, and the
// rest of it is zero. For three cards, slot 0 gives 679 and slot 2 gives 283.
float CardX(int count, int slot) {
    return kCardXs[count - 1][slot];
}

// The reward icon by currency and amount; null for another kind.
const char* IconFrame(int kind, int amount) {
    // The limits are exclusive: 49999 gold gives the 02 picture and 50000 the 03. Bulra has one
    // picture for all amounts.
    switch (kind) {
    case kRevealReward_Gold:
        return amount < 50000    ? "newtreasure_gold_02.png"
               : amount < 100000 ? "newtreasure_gold_03.png"
               : amount < 500000 ? "newtreasure_gold_04.png"
                                 : "newtreasure_gold_05.png";
    case kRevealReward_Gem:
        return amount < 10    ? "newtreasure_gem_02.png"
               : amount < 50  ? "newtreasure_gem_03.png"
               : amount < 100 ? "newtreasure_gem_04.png"
                              : "newtreasure_gem_05.png";
    case kRevealReward_Bulra:
        return "newtreasure_volt_03.png";
    default:
        return nullptr;
    }
}

// The text gets the wave less one, so wave 3 is shown as 2; a wave below 1 gives an empty title.
std::string WaveTitle(int wave) {
    return wave >= 1 ? TextFormat::Format(Data()->GetStringData(kWaveTitle), {wave - 1}) : std::string();
}

eng::Sprite* FrameSprite(const char* frame) {
    return eng::SpriteFrameCache::instance().spriteFrameByName(frame)
               ? eng::Sprite::createWithSpriteFrameName(frame)
               : nullptr;
}

} // namespace

XManCardSelectPopup* XManCardSelectPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<XManCardSelectPopup>(size);
}

// The popup returned is already a child of the opener but has no content yet: the opener must fill
// it and call a Display operation before the next frame, or CheckDisplayed shows it as it stands.
// Null means there was no opener or the creation failed.
XManCardSelectPopup* XManCardSelectPopup::Open(eng::Node* opener, PopupParentType type) {
    if (!opener) {
        return nullptr;
    }
    XManCardSelectPopup* reveal = create(eng::Size(960, 640));
    if (!reveal) {
        return nullptr;
    }
    reveal->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    reveal->SetParentType(opener, type);
    opener->addChild(reveal, kPopupZOrder);
    return reveal;
}

bool XManCardSelectPopup::initWithSize(const eng::Size& size) {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!eng::LayerColor::init()) {
        return false;
    }
    m_size = size;
    m_cardCount = 0;
    m_hasCards = false;
    m_result = POPUP_RESULT_NONE;
    m_dimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170});
    addChild(m_dimLayer, -1);

    m_closeArea = eng::MenuItem::create(this, &XManCardSelectPopup::ButtonClose);
    m_closeArea->setContentSize(eng::Size(960, 640));
    m_closeArea->setPosition(480, 320);
    // The whole screen is the close button. It stays disabled until ShowStaticFace or EffectFinish
    // enables it, so a tap cannot cut the reveal short.
    m_closeArea->setEnabled(false);
    if (GGMenu* menu = GGMenu::createWithItem(m_closeArea)) {
        menu->setPosition(0, 0);
        m_dimLayer->addChild(menu);
    }

    if ((m_ribbon =
             eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/extreme_reward_ribbon.png")))) {
        m_ribbon->setPosition(480, 473);
        m_dimLayer->addChild(m_ribbon, kCaptionZOrder);
    }
    m_title = AddLabel(304, 35, kTitleFontSize, eng::Vec2(480, 497));
    m_amount = AddLabel(274, 29, 22, eng::Vec2(480, 435));
    if ((m_textBar = eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/common_textbar_01.png")))) {
        m_textBar->setPosition(480, 187);
        m_dimLayer->addChild(m_textBar, kCaptionZOrder);
    }
    m_textBarLabel = AddLabel(400, 50, 22, eng::Vec2(480, 187));
    return true;
}

eng::LabelTTF* XManCardSelectPopup::AddLabel(float width, float height, float fontSize,
                                             const eng::Vec2& position) {
    eng::LabelTTF* label =
        Data()->GetStringLabelTTF(kLabelStyle, Data()->GetStringData(kLabelStyle), eng::Size(width, height));
    label->setFontSize(fontSize);
    label->setPosition(position);
    m_dimLayer->addChild(label, kCaptionZOrder);
    return label;
}

void XManCardSelectPopup::destroy() {
    // The pointers are cleared before the base class tears down, so IsClosable and GetCardFace
    // answer false and null afterwards instead of following old pointers.
    m_closeArea = nullptr;
    m_ribbon = nullptr;
    m_title = m_amount = m_textBarLabel = nullptr;
    m_textBar = m_rewardIcon = nullptr;
    for (int slot = 0; slot < kMaxCards; ++slot) {
        m_cardBacks[slot] = m_cardFaces[slot] = nullptr;
    }
    BasePopup::destroy();
}

void XManCardSelectPopup::onEnter() {
    BasePopup::onEnter();
    // The opener fills it right after adding it; by the next frame it has had its Display operation.
    scheduleOnce(&XManCardSelectPopup::CheckDisplayed, 0);
}

void XManCardSelectPopup::CheckDisplayed(float) {
    // Without this fallback the close area would stay disabled and the popup could not be tapped
    // away.
    if (!m_displayed) {
        GGCommonUtil::LOG("XManCardSelectPopup: shown without a Display operation; closable as it stands");
        ShowStaticFace();
    }
}

void XManCardSelectPopup::ClosePopup() {
    BasePopup::ClosePopupWithYES(this);
}

bool XManCardSelectPopup::IsClosable() const {
    return m_closeArea && m_closeArea->isEnabled();
}

eng::Sprite* XManCardSelectPopup::GetCardFace(int slot) const {
    return slot >= 0 && slot < kMaxCards ? m_cardFaces[slot] : nullptr;
}

int XManCardSelectPopup::SlotOf(const eng::Node* node) {
    return node ? node->getTag() : -1;
}

void XManCardSelectPopup::SetTitle(const std::string& text, float fontSize) {
    m_title->setString(text);
    m_title->setFontSize(fontSize);
}

void XManCardSelectPopup::SetTitle(int stringId, float fontSize) {
    SetTitle(Data()->GetStringData(stringId), fontSize);
}

// Adds one hidden face to a slot. A slot that is taken or out of range is ignored, and a card with
// an unknown X-Man, level or frame is logged and left out. Slots must be filled from 0 without
// gaps, because the reveal walks from 0 to m_cardCount - 1.
void XManCardSelectPopup::SetXManCard(int slot, int xmanBaseIdx, int level, int wave) {
    if (slot < 0 || slot >= kMaxCards || m_cardFaces[slot]) {
        return;
    }
    const int xmanSlot = GGGameData::GetXmanSlotNumByIndex(xmanBaseIdx);
    if (xmanSlot < 0 || xmanSlot >= kXmanSlots || level < kMinCardLevel || level > kMaxCardLevel) {
        GGCommonUtil::LOG("XManCardSelectPopup: card %d of X-Man %d at level %d names no card; not shown",
                          slot, xmanBaseIdx, level);
        return;
    }
    // Levels 1 to 5 pick herocard_01.png to herocard_05.png. The portrait names below also count
    // from 1, so X-Man slot 0 uses herocard_hero_01.png.
    char frame[32];
    std::snprintf(frame, sizeof frame, "herocard_%02d.png", level);
    eng::Sprite* face = FrameSprite(frame);
    if (!face) {
        GGCommonUtil::LOG("XManCardSelectPopup: no card frame %s", frame);
        return;
    }
    m_cardCount = std::min(m_cardCount + 1, kMaxCards);
    face->setTag(slot);
    // A provisional place, as if every slot were used: slot 0 stands at 778. AnimationStart moves
    // the face once the number of cards is settled, to 580 if there are two.
    face->setPosition(CardX(kMaxCards, slot), kCardY);
    face->setVisible(false);
    m_dimLayer->addChild(face, 0);
    m_cardFaces[slot] = face;

    std::snprintf(frame, sizeof frame, "herocard_hero_%02d.png", xmanSlot + 1);
    if (eng::Sprite* portrait = FrameSprite(frame)) {
        portrait->setPosition(88, 119);
        face->addChild(portrait, -1);
    }
    if (const ListEnemyData* row = Data()->GetEnemyData(xmanBaseIdx + 1)) {
        if (eng::LabelTTF* name = Data()->GetStringLabelTTF(
                kCardNameStyle, Data()->GetStringData(static_cast<int>(row->NameStrIndex)),
                eng::Size(274, 40))) {
            name->setFontSize(14);
            name->setPosition(87, 28);
            face->addChild(name);
        }
    }
    m_hasCards = true;
    // Passing the current font size back keeps it, so only the text changes here; the Display
    // operation sets the size.
    SetTitle(wave >= 1 ? WaveTitle(wave) : Data()->GetStringData(kCardTitle), m_title->getFontSize());
    m_amount->setVisible(false);
}

void XManCardSelectPopup::SetXManCards(const std::vector<Card>& cards) {
    for (std::size_t slot = 0; slot < cards.size(); ++slot) {
        SetXManCard(static_cast<int>(slot), cards[slot].xmanBaseIdx, cards[slot].level, 0);
    }
}

// An unknown kind gets no halo, amount or icon, yet the bar text and the wave title are still set.
void XManCardSelectPopup::SetReward(int wave, int kind, int amount) {
    if (kind >= kRevealReward_Gold && kind <= kRevealReward_Gem) {
        // The kind indexes the table directly, so its rows must stay in the order of the enum; the
        // range test above keeps other kinds out.
        const CurrencyFace& face = kCurrencyFaces[kind];
        if (eng::Sprite* halo = eng::Sprite::create(GGCommonUtil::FilePath_Smart(face.halo))) {
            halo->setPosition(kHaloPosition);
            m_dimLayer->addChild(halo, kRewardZOrder);
            eng::FadeIn* fade = eng::FadeIn::create(kHaloPulseSeconds);
            // Fade and scale run side by side, each in a two-second cycle, so they stay in step:
            // the halo grows to full size as it appears and shrinks to 0.75 as it fades.
            halo->runAction(eng::RepeatForever::create(eng::Sequence::create(fade, fade->reverse())));
            halo->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(kHaloPulseSeconds, 1.0f),
                                      eng::ScaleTo::create(kHaloPulseSeconds, kHaloSmallScale))));
        }
        m_amount->setString(TextFormat::Format(Data()->GetStringData(face.amountText),
                                               {GGCommonUtil::AddComma(static_cast<double>(amount))}));
        m_amount->setVisible(true);
        if (eng::Sprite* icon = FrameSprite(IconFrame(kind, amount))) {
            icon->setPosition(kIconPosition);
            icon->setScale(kIconScale);
            m_dimLayer->addChild(icon, kRewardZOrder);
            m_rewardIcon = icon;
        }
    }
    m_textBarLabel->setString(Data()->GetStringData(kTextBarText));
    SetTitle(WaveTitle(wave), m_title->getFontSize());
}

void XManCardSelectPopup::DisplayXManCardBuy() {
    SetTitle(40030015, kTitleFontSize);
    m_amount->setVisible(false);
    StartCardReveal();
}

void XManCardSelectPopup::DisplayOneXManCardBuy() {
    SetTitle(40030023, kSmallTitleFontSize);
    m_amount->setVisible(false);
    StartCardReveal();
}

void XManCardSelectPopup::DisplayXManCardFree(int count) {
    SetTitle(TextFormat::Format(Data()->GetStringData(34010141), {count}), kTitleFontSize);
    m_amount->setVisible(false);
    StartCardReveal();
}

// Keeps the title that SetReward or SetXManCard wrote and changes only its size; the other Display
// operations replace the text.
void XManCardSelectPopup::DisplayResultReward() {
    m_title->setFontSize(kTitleFontSize);
    ShowRewardFace();
}

void XManCardSelectPopup::DisplayAttendanceReward() {
    SetTitle(39010028, kTitleFontSize);
    ShowRewardFace();
}

void XManCardSelectPopup::DisplayRewardMsg(int stringId) {
    ShowMessage(stringId, kSmallTitleFontSize);
}

void XManCardSelectPopup::DisplayPuzzleReward() {
    ShowMessage(39010025, kTitleFontSize);
}

void XManCardSelectPopup::DisplayGoogleReward() {
    ShowMessage(39010033, kTitleFontSize);
}

void XManCardSelectPopup::DisplayFaceBookReward() {
    ShowMessage(39010032, kTitleFontSize);
}

void XManCardSelectPopup::DisplayAdReward() {
    ShowMessage(39010037, kTitleFontSize);
}

void XManCardSelectPopup::ShowMessage(int stringId, float fontSize) {
    SetTitle(stringId, fontSize);
    ShowStaticFace();
}

void XManCardSelectPopup::ShowRewardFace() {
    if (m_hasCards) {
        StartCardReveal();
    } else {
        ShowStaticFace();
    }
}

// The amount label is not among these; the setters and the card Display operations show or hide it
// themselves.
void XManCardSelectPopup::ShowCaptions(bool visible) {
    for (eng::Node* caption : {static_cast<eng::Node*>(m_ribbon), static_cast<eng::Node*>(m_title),
                               static_cast<eng::Node*>(m_textBar), static_cast<eng::Node*>(m_textBarLabel)}) {
        if (caption) {
            caption->setVisible(visible);
        }
    }
}

// Ends with the captions visible and the close area enabled, as a finished card reveal does, but
// without setting the card badge.
void XManCardSelectPopup::ShowStaticFace() {
    m_displayed = true;
    ShowCaptions(true);
    m_closeArea->setEnabled(true);
}

void XManCardSelectPopup::StartCardReveal() {
    m_displayed = true;
    if (m_cardCount == 0) {
        // Nothing would fly in, and nothing would end the reveal.
        GGCommonUtil::LOG("XManCardSelectPopup: a card reveal without a card; closable as it stands");
        ShowStaticFace();
        return;
    }
    ShowCaptions(false);
    for (int slot = 0; slot < m_cardCount; ++slot) {
        // The back has no picture of its own; the herocard_spin animation supplies its frames once
        // AnimationStart runs. Until then it waits hidden, left of the screen at x -10.
        eng::Sprite* back = eng::Sprite::create();
        back->setTag(slot);
        back->setScale(kCardBackScale);
        back->setVisible(false);
        back->setPosition(kBackStart);
        m_dimLayer->addChild(back, 0);
        m_cardBacks[slot] = back;
        back->runAction(eng::Sequence::create(
            eng::Delay::create(kFirstCardWait + kCardWaitStep * static_cast<float>(slot)),
            eng::CallbackAction::create(this, &XManCardSelectPopup::AnimationStart)));
    }
}

void XManCardSelectPopup::AnimationStart(eng::Node* back) {
    const int slot = SlotOf(back);
    eng::Sprite* card = slot >= 0 && slot < kMaxCards ? m_cardBacks[slot] : nullptr;
    if (!card) {
        return;
    }
    const eng::Vec2 target(CardX(m_cardCount, slot), kCardY);
    card->setVisible(true);
    // The spin loops without end alongside the flight, so AnimationFinish has to stop it. If the
    // animation is missing, the flight and the callbacks after it still run.
    if (eng::Animate* spin = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(
            "herocard_spin", kSpinLoopSeconds)) {
        card->runAction(eng::RepeatForever::create(spin));
    }
    card->runAction(eng::Sequence::create(
        eng::EaseElasticOut::create(eng::MoveTo::create(kFlyInSeconds, target), kFlyInPeriod),
        eng::CallbackAction::create(this, &XManCardSelectPopup::AnimationIng)));
    // The face is still hidden; it is put where the back will land so that the flip happens in
    // place.
    if (m_cardFaces[slot]) {
        m_cardFaces[slot]->setPosition(target);
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kFlyInSound, false);
}

void XManCardSelectPopup::AnimationIng(eng::Node* back) {
    // Each back calls this on landing, but only the highest slot goes on. It set off last, so by
    // then the others have landed and every back can be given its flip.
    if (SlotOf(back) != m_cardCount - 1) {
        return;
    }
    for (int slot = 0; slot < m_cardCount; ++slot) {
        m_cardBacks[slot]->runAction(eng::Sequence::create(
            eng::Delay::create(kLastFlipWait - kFlipWaitStep * static_cast<float>(slot)),
            eng::CallbackAction::create(this, &XManCardSelectPopup::AnimationFinish)));
    }
}

void XManCardSelectPopup::AnimationFinish(eng::Node* back) {
    const int slot = SlotOf(back);
    if (slot < 0 || slot >= m_cardCount) {
        return;
    }
    m_cardBacks[slot]->stopAllActions();
    m_cardBacks[slot]->setVisible(false);
    if (m_cardFaces[slot]) {
        m_cardFaces[slot]->setVisible(true);
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kFlipSound, false);
    // Slot 0 has the longest flip wait, so its flip means that the other slots have already
    // turned.
    if (slot == 0) {
        AnimationLast(back);
    }
}

void XManCardSelectPopup::AnimationLast(eng::Node*) {
    for (int slot = 0; slot < m_cardCount; ++slot) {
        if (eng::Sprite* face = m_cardFaces[slot]) {
            face->runAction(eng::Sequence::create(
                eng::Delay::create(kFirstGlowWait - kGlowWaitStep * static_cast<float>(slot)),
                eng::CallbackAction::create(this, &XManCardSelectPopup::EffectDelayFinish)));
        }
    }
}

void XManCardSelectPopup::EffectDelayFinish(eng::Node* face) {
    eng::Sprite* card = GetCardFace(SlotOf(face));
    if (!card) {
        return;
    }
    eng::Sprite* glow = eng::Sprite::create();
    glow->setScale(kCardBackScale);
    glow->setPosition(card->getPosition());
    m_dimLayer->addChild(glow, kGlowZOrder);
    glow->runAction(
        eng::Sequence::create(NamedEffectOrWait("herocard_glow", kGlowSeconds),
                              eng::CallbackAction::create(this, &XManCardSelectPopup::EffectFinish)));
}

void XManCardSelectPopup::EffectFinish(eng::Node* glow) {
    if (glow) {
        glow->stopAllActions();
        glow->setVisible(false);
    }
    // Each glow ends here, so this runs once per glowing face. The first to end already brings
    // back the captions and the close area; later runs hide their own glow and set the same values
    // again.
    ShowCaptions(true);
    m_closeArea->setEnabled(true);
    Data()->m_AccountInfo.TopBarCardBadge = 1;
}

// The achievement counts are refreshed by the tap itself: calling ClosePopup directly skips them.
// Closing comes last, after the counts and the sound.
void XManCardSelectPopup::ButtonClose(eng::Ref*) {
    int owned = 0;
    int atTop = 0;
    Data()->GetXManCount(&owned, &atTop);
    AchieveManager* achieves = AchieveManager::sharedAchieveManager();
    achieves->SetXManCount(owned);
    achieves->SetMaxXManCount(atTop);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
    ClosePopup();
}
