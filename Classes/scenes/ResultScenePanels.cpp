// The result scene's panels of each mode, its decorations and the result lines.

#include "scenes/ResultScene.h"

#include "actions/ActionMove.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/Firecrackers.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/TextFormat.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "data/PuzzleManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Stage drops of this kind are stored without an icon.
constexpr int kHiddenItemKind = 4;
// The remainder of an item index by this is its kind, which picks the icon.
constexpr int kItemKinds = 100;
constexpr int kPuzzleSetSpan = 1000;
constexpr int kDecorationZOrder = 1;
constexpr int kBackdropZOrder = 60;
constexpr int kStampZOrder = 61;
constexpr int kSceneZOrder = 61;
constexpr int kDefeatPieces = 14;
constexpr int kExtremeBlock = 10;
constexpr int kBigWaveEvery = 50;

const eng::Color4B kWhite{255, 255, 255, 255};
const eng::Color4B kYellow{255, 255, 0, 255};
const eng::Color4B kGreen{0, 255, 0, 255};

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// The result stays below modulus, so Draw(20) gives at most 19; modulus must not be 0.
int Draw(int modulus) {
    return static_cast<int>(eng::Random::next() % modulus);
}

// Returns null when the frame cannot be found, and then nothing is added. Callers that go on to
// use the sprite have to test it.
eng::Sprite* AddFrameSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position,
                            int zOrder = 0) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setPosition(position);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

void AddText(eng::Node* parent, const std::string& text, int fontSize, const eng::Color4B& colour,
             const eng::Size& box, const eng::Vec2& position) {
    GGGameData* data = Data();
    if (eng::LabelTTF* label =
            data->CreateTTF(text.c_str(), data->m_AccountInfo.RegularFontName, fontSize, colour,
                            eng::TextHAlignment::Center, eng::TextVAlignment::Center, false, box)) {
        label->setPosition(position);
        parent->addChild(label);
    }
}

std::string Number(int value) {
    // The longest int text, -2147483648, takes 11 characters and the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The value with the account level's bonus, grouped in thousands.
std::string WithLevelBonus(int value) {
    GGGameData* data = Data();
    // Adds in double, so a large value plus its bonus cannot overflow an int. The bonus is looked
    // up for this value alone, while ResultTotal takes it on the clamped sum, so the lines need
    // not add up to the total shown.
    return GGCommonUtil::AddComma(static_cast<double>(value) +
                                  data->GetLevelPoint(data->m_AccountInfo.Level, value));
}

// Upper bounds are inclusive: 49999 still has the first icon, 50000 the second and 500000 the
// fourth.
const char* GoldIcon(int gold) {
    return gold <= 49999    ? "extreme_reward_gold_01.png"
           : gold <= 99999  ? "extreme_reward_gold_02.png"
           : gold <= 499999 ? "extreme_reward_gold_03.png"
                            : "extreme_reward_gold_04.png";
}

// Switches icons at 50 and at 100 gems.
const char* GemIcon(int gems) {
    return gems <= 49   ? "extreme_reward_gem_01.png"
           : gems <= 99 ? "extreme_reward_gem_02.png"
                        : "extreme_reward_gem_03.png";
}

// Stores a dropped item's new count in the account; its kind, or -1 when the drop shows nothing.
int StoreDroppedItem(const ListRewardData& reward) {
    ItemInfo item;
    item.ItemIdx = reward.RewardIdx;
    // ResultValue is the count after the drop and goes into the account as it is; the panels show
    // RewardValue, the amount dropped.
    item.ItemNum = reward.ResultValue;
    Data()->SetAccountItemInfo(item);
    // An index of 1203 gives kind 3. An index of 1204 gives kind 4, whose count has been stored
    // above but which returns -1, so the panels skip it.
    const int kind = reward.RewardIdx % kItemKinds;
    return kind == kHiddenItemKind ? -1 : kind;
}

} // namespace

// The label sits in a wrapper node, so ActionRun animates the label and leaves the wrapper's scale
// alone. The caller has to place the node, add it to the tree and queue it.
eng::Node* ResultScene::CreateSideItem(const char* text) {
    eng::Node* item = eng::Node::create();
    const eng::Size size(19, 16);
    item->setContentSize(size);
    item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    item->setTag(kTagRevealNode);
    if (eng::LabelTTF* label = Data()->GetStringLabelTTF(33010131, text, size)) {
        label->setPosition(size.width / 2, size.height / 2);
        item->addChild(label);
    }
    return item;
}

// The label is added to the background but not queued; the caller puts it into m_revealList.
// Having the tag on the label itself lets ActionRun scale it directly.
eng::Node* ResultScene::AddRevealLabel(int styleId, const std::string& text, const eng::Size& box,
                                       const eng::Vec2& position) {
    eng::LabelTTF* label = Data()->GetStringLabelTTF(styleId, text.c_str(), box);
    label->setPosition(position);
    label->setTag(kTagRevealNode);
    m_background->addChild(label);
    return label;
}

// Queues from both ends: item counts go to the back, then the experience to the front, then the
// stars in front of that. The reveal therefore runs stars, experience, counts, and lines appended
// later follow.
void ResultScene::SetStageMode(int exp, int eventExp) {
    GGGameData* data = Data();
    int shown = 0;
    for (int i = 0; i < data->GetRewardCount(); ++i) {
        const ListRewardData& reward = *data->GetRewardData(i);
        if (reward.Type == kResultDrop_Item) {
            const int kind = StoreDroppedItem(reward);
            if (kind < 0) {
                // A hidden drop does not advance shown, so the icons stay in a row without a gap.
                // The third visible one is at x = 760 + 2 * 46 = 852.
                continue;
            }
            char frame[32];
            std::snprintf(frame, sizeof frame, "result_drop_%02d.png", kind);
            AddFrameSprite(m_background, frame, eng::Vec2(760 + 46.0f * static_cast<float>(shown), 351));
            // An item without game data keeps its icon but gets no count, and so no reveal step.
            if (data->GetItemData(reward.RewardIdx)) {
                eng::Node* count = CreateSideItem(Number(reward.RewardValue).c_str());
                count->setPosition(771 + 46.0f * static_cast<float>(shown), 340);
                m_background->addChild(count);
                m_revealList.push_back(count);
            }
            ++shown;
        } else if (reward.Type == kResultDrop_PuzzlePiece) {
            PuzzleItemInfo piece;
            piece.PuzzleItemIdx = reward.RewardIdx;
            piece.PuzzleItemNum = reward.ResultValue;
            PuzzleManager::sharedPuzzleManager()->SetPuzzleItemInfo(piece);
            // An index of 2015 gives set 2 and remainder 15, which makes puzzle_03_015.png, since
            // the file names count sets from 1.
            const int set = reward.RewardIdx / kPuzzleSetSpan;
            char frame[32];
            std::snprintf(frame, sizeof frame, "puzzle_%02d_%03d.png", set + 1,
                          reward.RewardIdx % kPuzzleSetSpan);
            if (eng::Sprite* picture = AddFrameSprite(m_background, frame, eng::Vec2(828, 206))) {
                picture->setScale(set >= 1 && set <= 3 ? 1.0f : 0.95f);
            }
        }
    }
    if (eng::LabelTTF* caption = data->GetStringLabelTTF(33010133, eng::Size(165, 22))) {
        // The label is created from one string entry and then given the text of another.
        caption->setString(data->GetStringData(33010350));
        caption->setPosition(828, 279);
        m_background->addChild(caption);
    }
    char text[32];
    // Without event experience the text reads like "+ 120"; with it, like "120 + 30".
    if (eventExp < 1) {
        std::snprintf(text, sizeof text, "+ %d", exp);
    } else {
        std::snprintf(text, sizeof text, "%d + %d", exp, eventExp);
    }
    m_revealList.push_front(AddRevealLabel(33010131, text, eng::Size(101, 28), eng::Vec2(860, 458)));
    for (int i = 0; i < m_stars; ++i) {
        // Placed right to left and pushed to the front, so they are revealed left to right. Three
        // stars are created at x = 660, 567 and 474, and the one at 474 comes out first.
        if (eng::Sprite* star = AddFrameSprite(
                this, "result_star_01.png", eng::Vec2(474 + 93.0f * static_cast<float>(m_stars - 1 - i), 471),
                kSceneZOrder)) {
            star->setTag(kTagStar);
            m_revealList.push_front(star);
        }
    }
}

// Nothing here enters m_revealList, so the wave and its reward are visible at once.
void ResultScene::SetExtremeMode() {
    GGGameData* data = Data();
    AddCaption(33010349, eng::Size(165, 25), eng::Vec2(828, 391), m_background);
    // The shown wave is one block of ten past the start wave. A start of 41 gives 51, and as 50
    // divides by 50 the big-wave picture is added; a start of 11 gives 21 and no picture.
    const int wave = data->m_AccountInfo.ExtreamStartWave + kExtremeBlock;
    AddText(m_background, "WAVE " + Number(wave), 16, kWhite, eng::Size(165, 35), eng::Vec2(828, 339));
    if ((wave - 1) % kBigWaveEvery == 0) {
        AddFrameSprite(m_background, "extreme_big.png", eng::Vec2(767, 343));
    }
    const ExtreamRewardData* reward = data->GetExtreamRewardData(wave);
    if (!reward) {
        return;
    }
    const eng::Vec2 iconAt(827, 281);
    const eng::Vec2 textAt(826, 172);
    // The three reward kinds share one icon place and one text place, so an entry is expected to
    // fill just one of them; two would be drawn over each other.
    if (reward->Gold != 0) {
        AddFrameSprite(m_background, GoldIcon(reward->Gold), iconAt);
        AddText(m_background, std::string(GGCommonUtil::AddComma(reward->Gold)) + " GOLD", 15, kYellow,
                eng::Size(165, 35), textAt);
    }
    if (reward->Gem != 0) {
        AddFrameSprite(m_background, GemIcon(reward->Gem), iconAt);
        AddText(m_background, std::string(GGCommonUtil::AddComma(reward->Gem)) + " GEM", 15, kGreen,
                eng::Size(112, 35), textAt);
    }
    if (reward->XManCardNum != 0) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "extreme_reward_herocard_%02d.png", reward->XManLevel);
        // Without the card picture the card text is left out too, whereas gold and gems keep their
        // text when the icon is missing.
        if (!AddFrameSprite(m_background, frame, iconAt)) {
            return;
        }
        const std::string text = TextFormat::Format(data->GetStringData(34010141), {reward->XManCardNum});
        if (eng::LabelTTF* label = data->GetStringLabelTTF(34010120, text.c_str(), eng::Size(661, 50))) {
            label->setFontSize(15);
            label->setPosition(textAt);
            m_background->addChild(label);
        }
    }
}

void ResultScene::SetEventStageMode() {
    GGGameData* data = Data();
    for (int i = 0; i < data->GetRewardCount(); ++i) {
        const ListRewardData& reward = *data->GetRewardData(i);
        // Drops other than items become -1 and are skipped, as the hidden item kind is.
        const int kind = reward.Type == kResultDrop_Item ? StoreDroppedItem(reward) : -1;
        if (kind < 0) {
            continue;
        }
        // The kind picks the column: 1 is at x = 518, 2 at 641 and 3 at 764. Kind 4 never gets
        // here, and higher kinds share the fourth column at 887.
        AddText(m_background, Number(reward.RewardValue), 24, kWhite, eng::Size(53, 27),
                eng::Vec2(518 + 123.0f * static_cast<float>(std::min(kind, 4) - 1), 170));
    }
}

// Appends to the back, so the lines come after whatever is already queued, with the total last.
// The total text is shown as passed even for a lost battle.
void ResultScene::AddResultLines(bool won, int score, const std::string& total) {
    const PlayInfo& play = Data()->m_PlayInfo;
    const std::string zero = "0";
    m_revealList.push_back(AddRevealLabel(33010119, won ? WithLevelBonus(score) : zero, eng::Size(132, 26),
                                          eng::Vec2(609, 346)));
    m_revealList.push_back(AddRevealLabel(33010121, won ? WithLevelBonus(play.ComboScore) : zero,
                                          eng::Size(132, 26), eng::Vec2(609, 299)));
    m_revealList.push_back(AddRevealLabel(33010121, won ? WithLevelBonus(play.Gold) : zero,
                                          eng::Size(132, 26), eng::Vec2(609, 252)));
    m_revealList.push_back(AddRevealLabel(33010129, total, eng::Size(171, 37), eng::Vec2(589, 183)));
}

void ResultScene::AddFirecrackers(int count) {
    // Over the left of the panel, each after up to 1.78 s, for 0.72 s.
    FirecrackerBurst{count, 154, 512, 178, 0.01f, 0.72f, 1}.SetOff(m_background, 0);
}

// The sprite has no picture of its own; the animation supplies it, so without the animation
// nothing is seen. It is not queued and runs from the start.
void ResultScene::AddLoopingEffect(const char* name, float seconds, const eng::Vec2& position, int zOrder) {
    eng::Sprite* effect = eng::Sprite::create();
    effect->setPosition(position);
    m_background->addChild(effect, zOrder, kTagLoopingDecoration);
    if (eng::Animate* run = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds)) {
        effect->runAction(eng::RepeatForever::create(run));
    }
}

void ResultScene::AddVictoryDecorations() {
    AddLoopingEffect("result_success_a", 0.96f, eng::Vec2(314, 437), kDecorationZOrder);
    AddLoopingEffect("result_success_b", 0.88f, eng::Vec2(97, 466), kDecorationZOrder);
    AddLoopingEffect("result_success_c", 3.0f, eng::Vec2(183, 317), kDecorationZOrder);
    // The high order puts this picture over the looping effects at order 1 wherever they overlap.
    AddFrameSprite(m_background, "result_bg_02.png", eng::Vec2(204, 241), kBackdropZOrder);
}

void ResultScene::AddFallingPiece(const char* name, float seconds, float wait) {
    eng::Sprite* piece = eng::Sprite::create();
    // Starts at x 64 to 319 and below the panel, so the piece waits out of view until its first
    // fall.
    piece->setPosition(static_cast<float>(64 + Draw(256)), -100);
    m_background->addChild(piece, 0, kTagFallingPiece);
    if (eng::Animate* run = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds)) {
        piece->runAction(eng::RepeatForever::create(run));
    }
    // Runs beside the looping animation and only waits; EffectFinish then starts the first fall.
    piece->runAction(eng::Sequence::create(eng::Delay::create(wait),
                                           eng::CallbackAction::create(this, &ResultScene::EffectFinish)));
}

void ResultScene::AddDefeatDecorations() {
    // Cycle times of 0.64 to 0.83 s and waits of 0 to 14 whole seconds keep the pieces from moving
    // in step.
    for (int i = 0; i < kDefeatPieces; ++i) {
        const float run = 0.64f + static_cast<float>(Draw(20)) * 0.01f;
        AddFallingPiece("result_fail_c", run, static_cast<float>(Draw(15)));
    }
    AddFallingPiece("result_fail_d", 0.64f, static_cast<float>(Draw(178)) * 0.01f);
    AddFrameSprite(m_background, "result_bg_02.png", eng::Vec2(204, 241), kBackdropZOrder);
    AddLoopingEffect("result_fail_a", 0.64f, eng::Vec2(294, 367), kDecorationZOrder);
    // One order above the backdrop, unlike the other loops, so it is drawn in front of it.
    AddLoopingEffect("result_fail_b", 0.64f, eng::Vec2(93, 471), kSceneZOrder);
}

void ResultScene::EffectFinish(eng::Node* node) {
    if (node->getTag() != kTagFallingPiece) {
        node->stopAllActions();
        node->removeFromParent(true);
        return;
    }
    const float x = node->getPositionX();
    // Keeps its column, jumps to the top and falls 1580 units in 20 to 24 s, then calls this
    // method again. The cycle repeats until the piece leaves the tree, with a new speed each time.
    node->runAction(
        eng::Sequence::create(eng::Place::create(eng::Vec2(x, 740)),
                              eng::MoveTo::create(static_cast<float>(Draw(5) + 20), eng::Vec2(x, -840)),
                              eng::CallbackAction::create(this, &ResultScene::EffectFinish)));
}

void ResultScene::AddEventStamp(bool won) {
    if (eng::Sprite* stamp = AddFrameSprite(m_background, won ? "popup_success_01.png" : "popup_fail_01.png",
                                            eng::Vec2(674, 363), kStampZOrder)) {
        // The tag makes ActionObject grow the stamp from zero with the star sound. Pushed to the
        // front, it is revealed before everything queued so far.
        stamp->setTag(kTagEventStamp);
        m_revealList.push_front(stamp);
    }
}

// Has to run once the list is complete: the tick shows the nodes one at a time, and a node queued
// after this call would be visible before its turn.
void ResultScene::HideRevealNodes() {
    for (eng::Node* node : m_revealList) {
        node->setVisible(false);
    }
}
