// What the stage map shows of the account's progress, and the unlock effects of a castle or island just
// opened.
#include "scenes/NewStageSelectScene.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGAnimationManager.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/StageMapIslands.h"

#include <algorithm>
#include <cstdio>

namespace {

// BuildArrows gives the arrows their first place with the same numbers, so change both together.
const eng::Vec2 kArrowOffset(-45, 30);
constexpr float kScreenCentreX = 480;

// The castle drops in from above, then smoke rises from it; the hard campaign's is slower.
constexpr float kCastleLift = 100;
// Seconds, with both delays counted from the same start because marker and smoke run their own
// actions. The normal castle falls from 0.3 to 0.4 and its smoke plays from 0.6 to 1.0; the hard
// one falls from 0.5 to 0.8 and its smoke plays from 0.8 to 1.2.
struct CastleDrop {
    float delay;
    float fall;
    float smokeDelay;
};
constexpr CastleDrop kNormalDrop{0.3f, 0.1f, 0.6f};
constexpr CastleDrop kHardDrop{0.5f, 0.3f, 0.8f};
const eng::Vec2 kSmokePosition(50, 25);
constexpr float kSmokeSeconds = 0.4f;
constexpr int kCastleDropSound = 16;
constexpr int kCastleLandSound = 17;
const eng::Vec2 kCastleShake(0, -4);
constexpr float kCastleShakeSeconds = 0.5f;

constexpr float kIslandEffectScale = 2.0f;
// These times form a chain although the actions all start together. The effect plays from 1.0 to
// 1.9, the island then fades in and rises until 2.4, and the shake runs from there to 3.9.
// Changing one time means moving those after it.
constexpr float kIslandEffectDelay = 1.0f;
constexpr float kIslandEffectSeconds = 0.9f;
constexpr float kIslandRise = 15;
constexpr float kIslandDelay = 1.9f;
constexpr float kIslandFadeSeconds = 0.5f;
constexpr float kIslandShakeDelay = 2.4f;
const eng::Vec2 kIslandShake(-5, -5);
constexpr float kIslandShakeSeconds = 1.5f;

// Nodes whose picture was missing are null, so the refresh methods can switch them without asking
// first.
void SetVisible(eng::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

void ShowFrame(eng::Sprite* sprite, const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    // An unknown frame leaves the sprite's present picture in place, and it is shown all the same.
    // A record of 2 stars in the normal campaign asks for map_star_a_02.png.
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(name)) {
        sprite->setDisplayFrame(frame);
    }
    sprite->setVisible(true);
}

// A wait, the effect played once when its frames exist, then the call-back.
eng::Sequence* EffectThen(float wait, const char* effect, float seconds, eng::FiniteTimeAction* then) {
    std::vector<eng::FiniteTimeAction*> steps = {eng::Delay::create(wait)};
    // Without frames the call-back simply follows the wait, so the clean-up and the steps hung on
    // it still take place.
    if (eng::Animate* animate =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(effect, seconds)) {
        steps.push_back(animate);
    }
    steps.push_back(then);
    return eng::Sequence::create(steps);
}

} // namespace

// Null has two meanings here: an index outside the map, or a castle whose marker picture was
// missing. The lower bound is tested before the cast, which would turn a negative index into a
// huge one.
eng::MenuItem* NewStageSelectScene::GetCastleMarker(int index) const {
    return index >= 0 && index < static_cast<int>(m_castles.size())
               ? m_castles[static_cast<std::size_t>(index)].marker
               : nullptr;
}

eng::Sprite* NewStageSelectScene::GetStar(int index, bool hard) const {
    if (index < 0 || index >= static_cast<int>(m_castles.size())) {
        return nullptr;
    }
    const Castle& castle = m_castles[static_cast<std::size_t>(index)];
    return hard ? castle.hardStar : castle.normalStar;
}

eng::Sprite* NewStageSelectScene::GetGlow(int index) const {
    return index >= 0 && index < static_cast<int>(m_castles.size())
               ? m_castles[static_cast<std::size_t>(index)].glow
               : nullptr;
}

eng::Sprite* NewStageSelectScene::GetContinent(int island) const {
    return island >= 0 && island < static_cast<int>(m_continents.size())
               ? m_continents[static_cast<std::size_t>(island)]
               : nullptr;
}

// Decides what the opening of the map plays. The refreshes hide whatever is waiting for its effect
// and report it, and only then is the effect started. A waiting castle goes first and has its own
// rule for the islands, RefreshContinents2.
void NewStageSelectScene::PlayUnlockEffects() {
    RefreshUI();
    const int castle = RefreshCastle();
    if (castle < 0) {
        const int island = RefreshContinents();
        // Scrolls to the selected castle only if no island is due, because the island's effect
        // moves the map to itself.
        RefreshArrow(island < 0);
        if (island >= 0) {
            CreateContinentEffect(island);
        }
        return;
    }
    const int island = RefreshContinents2(castle);
    if (island < 0) {
        // Runs before CreateCastleEffect changes the selection, so the map scrolls to the castle
        // selected until now. The arrow is still hidden at this point and appears when the drop
        // has finished.
        MoveArrow(true);
    }
    CreateCastleEffect(castle);
    if (island >= 0) {
        CreateContinentEffect(island);
    }
}

void NewStageSelectScene::RefreshUI() {
    for (const Decoration* decoration : {&m_normalDecoration, &m_hardDecoration}) {
        SetVisible(decoration->terminal, false);
        SetVisible(decoration->figure, false);
    }
    SetVisible(m_pToNormalButton, false);
    SetVisible(m_pToHardButton, false);
    const Decoration& shown = m_bHardMode ? m_hardDecoration : m_normalDecoration;
    SetVisible(shown.terminal, true);
    SetVisible(shown.figure, true);
    SetVisible(m_bHardMode ? m_pToNormalButton : m_pToHardButton, true);
}

// The account's own number, including the hard base and not limited to the map's castles;
// RefreshCastle applies that limit for itself.
int NewStageSelectScene::NewestCastle() const {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    return m_bHardMode ? account.OpenedHardCastle : account.OpenedNormalCastle;
}

int NewStageSelectScene::RefreshCastle() {
    for (const Castle& castle : m_castles) {
        SetVisible(castle.marker, false);
        SetVisible(castle.glow, false);
        SetVisible(castle.normalStar, false);
        SetVisible(castle.hardStar, false);
    }
    GGGameData* data = GGGameData::sharedGameData();
    const int newest = NewestCastle();
    // The number of castles to show: with a hard base of 1000, a newest castle of 1012 gives 12.
    // An account with no hard castle yet can give a number below zero, and then the loop shows
    // nothing.
    const int opened = std::min(newest - CampaignBase(), m_extent.castles);
    // Only a castle the map has a marker for can drop in.
    const bool pending =
        opened >= 1 && data->m_AccountInfo.NewOpenedCastle == newest && newest - CampaignBase() == opened;
    for (int index = 0; index < opened; ++index) {
        // Left hidden for CreateCastleEffect, which shows it at the start of its drop.
        if (pending && index == opened - 1) {
            continue;
        }
        const Castle& castle = m_castles[static_cast<std::size_t>(index)];
        SetVisible(castle.marker, true);
        const StageInfo* record = data->GetStageInfoWithCastleNum(CampaignBase() + index + 1);
        eng::Sprite* star = m_bHardMode ? castle.hardStar : castle.normalStar;
        if (record && record->Star > 0 && star) {
            ShowFrame(star, m_bHardMode ? "map_star_b_%02d.png" : "map_star_a_%02d.png", record->Star);
        }
    }
    // Keeps the campaign inside the number: castle 12 returns 11 and hard castle 1012 returns
    // 1011. Callers add 1 and ask IsHardCastle to tell them apart.
    return pending ? newest - 1 : -1;
}

void NewStageSelectScene::ApplyReveal(const std::vector<bool>& shown) {
    for (std::size_t island = 0; island < m_continents.size(); ++island) {
        // Islands beyond the end of the list count as hidden.
        SetVisible(m_continents[island], island < shown.size() && shown[island]);
    }
}

int NewStageSelectScene::RefreshContinents() {
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    // Both campaigns open their islands at the normal castles' limit levels.
    const StageMapIslands::Reveal reveal = StageMapIslands::ForOpenedCastles(
        NewestCastle() - CampaignBase(), account.Level, account.NewOpenedContinent != 0, m_extent.continents,
        [data](int castle) { return data->GetNormalStageLimitLevel(castle); });
    ApplyReveal(reveal.shown);
    return reveal.unlock;
}

int NewStageSelectScene::RefreshContinents2(int index) {
    GGGameData* data = GGGameData::sharedGameData();
    // Removes the base again, so that 1011, which is castle 1012, becomes index 11 of the hard
    // campaign.
    const int campaignIndex =
        StageMapLayout::IsHardCastle(index + 1) ? index - StageMapLayout::kHardCastleBase : index;
    const StageMapIslands::Reveal reveal =
        StageMapIslands::ForPendingCastle(campaignIndex, data->m_AccountInfo.Level,
                                          data->GetNormalStageLimitLevel(index + 1), m_extent.continents);
    ApplyReveal(reveal.shown);
    return reveal.unlock;
}

// Moves the shown campaign's arrow and lights the glow of its selected castle, after putting out
// the others. It does not change whether the arrow is visible; RefreshArrow does that.
void NewStageSelectScene::MoveArrow(bool scroll) {
    for (const Castle& castle : m_castles) {
        SetVisible(castle.glow, false);
    }
    const int index = GetSelectedIndex();
    const eng::Vec2 point = StageMapLayout::CastlePoint(index);
    if (eng::Sprite* arrow = GetArrow(m_bHardMode)) {
        arrow->setPosition(point + kArrowOffset);
    }
    SetVisible(GetGlow(index), true);
    if (scroll) {
        // Brings the castle to the middle of the screen: one at x 1200 needs the offset 480 - 1200
        // = -720. Near the map's ends the result can lie outside the allowed range, and keeping it
        // inside is the part of scrollViewDidScroll.
        m_pScrollView->setContentOffset(eng::Vec2(kScreenCentreX - point.x, 0));
    }
}

void NewStageSelectScene::RefreshArrow(bool scroll) {
    SetVisible(m_pNormalArrow, false);
    SetVisible(m_pHardArrow, false);
    SetVisible(GetArrow(m_bHardMode), true);
    MoveArrow(scroll);
}

void NewStageSelectScene::CreateCastleEffect(int index) {
    // Cleared before anything can return early, so a castle without a marker does not stay pending
    // and the effect is not repeated at the next opening.
    GGGameData::sharedGameData()->m_AccountInfo.NewOpenedCastle = 0;
    const bool hard = StageMapLayout::IsHardCastle(index + 1);
    const int campaignIndex = hard ? index - StageMapLayout::kHardCastleBase : index;
    (hard ? m_nSelectedHard : m_nSelectedNormal) = campaignIndex;
    eng::MenuItem* marker = GetCastleMarker(campaignIndex);
    if (!marker) {
        return;
    }
    const CastleDrop& drop = hard ? kHardDrop : kNormalDrop;
    // Read before the marker is lifted, as it is where the fall has to end.
    const eng::Vec2 place = marker->getPosition();
    marker->setVisible(true);
    marker->setPosition(place + eng::Vec2(0, kCastleLift));
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kCastleDropSound, false);
    marker->runAction(
        eng::Sequence::create(eng::Delay::create(drop.delay), eng::MoveTo::create(drop.fall, place)));
    eng::Sprite* smoke = eng::Sprite::create();
    smoke->setPosition(kSmokePosition);
    // A child of the marker, drawn behind it, so it comes down with the castle.
    marker->addChild(smoke, -1);
    // The smoke also times the ending: its call-back passes the smoke node itself to
    // CastleFinishAnim.
    smoke->runAction(EffectThen(drop.smokeDelay, "Fx_smoke_05", kSmokeSeconds,
                                eng::CallbackAction::create(this, &NewStageSelectScene::CastleFinishAnim)));
}

// The node is the smoke sprite, which is finished and removed here. The castle's marker stays.
void NewStageSelectScene::CastleFinishAnim(eng::Node* node) {
    node->stopAllActions();
    node->removeFromParent(true);
    ShakeScrollView(kCastleShake, kCastleShakeSeconds);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kCastleLandSound, false);
    // The selection has been the new castle since CreateCastleEffect, so the arrow appears there.
    // The map does not scroll, which would pull it away from an island effect still playing.
    RefreshArrow(false);
}

void NewStageSelectScene::CreateContinentEffect(int island) {
    // As with the castle, the flag goes when the effect starts, so it plays once.
    GGGameData::sharedGameData()->m_AccountInfo.NewOpenedContinent = 0;
    const eng::Vec2 anchor = StageMapLayout::IslandAnchor(island);
    // When a castle drops in at the same opening this comes after it, so the map rests on the
    // island.
    m_pScrollView->setContentOffset(eng::Vec2(kScreenCentreX - anchor.x, 0));

    eng::Sprite* effect = eng::Sprite::create();
    effect->setPosition(anchor);
    effect->setScale(kIslandEffectScale);
    // The tag is how ContinentFinishAnim tells this throwaway sprite from the island, which ends
    // its actions with the same call-back.
    m_pScrollView->addChild(effect, 0, kIslandEffectTag);
    effect->runAction(
        EffectThen(kIslandEffectDelay, "Fx_unlock_03", kIslandEffectSeconds,
                   eng::CallbackAction::create(this, &NewStageSelectScene::ContinentFinishAnim)));

    if (eng::Sprite* continent = GetContinent(island)) {
        const eng::Vec2 point = StageMapLayout::ContinentAt(island).point;
        // The point BuildContinents gave the island. It starts 15 below, fully transparent, and
        // the fade and the move end together there.
        continent->setVisible(true);
        continent->setOpacity(0);
        continent->setPosition(point - eng::Vec2(0, kIslandRise));
        continent->runAction(eng::Sequence::create(
            eng::Delay::create(kIslandDelay),
            eng::Spawn::create(eng::FadeIn::create(kIslandFadeSeconds),
                               eng::MoveTo::create(kIslandFadeSeconds, point)),
            eng::CallbackAction::create(this, &NewStageSelectScene::ContinentFinishAnim)));
    }
    // Run by the scroll view because the effect sprite is gone by 1.9 seconds, before the shake is
    // due at 2.4.
    m_pScrollView->runAction(eng::Sequence::create(
        eng::Delay::create(kIslandShakeDelay),
        eng::CallbackAction::create([this] { ShakeScrollView(kIslandShake, kIslandShakeSeconds); })));
}

// Called once for the effect sprite and once for the island. Only the first is removed; the island
// has to remain on the map.
void NewStageSelectScene::ContinentFinishAnim(eng::Node* node) {
    if (node->getTag() == kIslandEffectTag) {
        node->stopAllActions();
        node->removeFromParent(true);
    }
}

// One move does the shaking: the elastic easing overshoots the target and swings around it before
// settling. It ends at the origin, where init placed the scroll view. Castle and island shakes
// move the same node, and their times keep them apart: a castle's ends by 1.7 seconds at the
// latest and an island's starts at 2.4.
void NewStageSelectScene::ShakeScrollView(const eng::Vec2& from, float seconds) {
    m_pScrollView->setPosition(from);
    m_pScrollView->runAction(eng::EaseElasticOut::create(eng::MoveTo::create(seconds, eng::Vec2())));
}
