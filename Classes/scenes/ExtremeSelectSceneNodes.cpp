// The wave ruler of the extreme scene: its nodes, their rewards and ranks, and the marks on the thin ruler.
#include "scenes/ExtremeSelectScene.h"

#include "actions/RepeatForever.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "nodes/Layer.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "scenes/ExtremeBlockRanks.h"

#include <algorithm>
#include <cstdio>

namespace {

// Nodes sit at x = 80 + 150 * index within the scrolled container, all at the same height.
constexpr float kNodeY = 376;
constexpr float kFirstNodeX = 80;
constexpr float kContainerHeight = 640;
// The best block's node comes to the middle of the screen.
constexpr float kBestNodeOffset = 400;
const eng::Size kViewSize(960, 640);

// Positions from here to the name and rank columns are measured inside a node's own frame picture.
const eng::Vec2 kWaveNumberAt(69, 267);
const eng::Vec2 kShapeAt(114, 272);
const eng::Vec2 kPictureAt(68, 181);
const eng::Vec2 kCaptionAt(68, 97);
const eng::Vec2 kBigMarkAt(40, 216);
constexpr float kUserMarkY = 30;
constexpr float kFriendMarkY = -14;
// The big mark of every fiftieth block.
constexpr int kBigBlockWaves = 50;

// The thin ruler spans 1000 waves over 480 points from x 11.
constexpr long long kRulerWaves = 1000;
constexpr long long kRulerWidth = 480;
constexpr float kRulerStart = 11;

const eng::Color3B kYellow{255, 255, 0};
const eng::Color3B kGreen{0, 255, 0};
const eng::Size kNumberBox(30, 35);
const eng::Size kBestBox(150, 35);
const eng::Size kAmountBox(112, 35);
const eng::Size kCardBox(661, 50);
const eng::Size kNameBox(75, 35);
constexpr float kNameX = 67;
constexpr float kRankWaveX = 110;
// One height per place, best on top; its length follows kPlaces, so another place needs another
// height.
const float kPlaceY[ExtremeBlockRanks::kPlaces] = {63, 40, 17};

constexpr int kGoldCaption = 34010138;
constexpr int kGemCaption = 34010139;
constexpr int kCardCaption = 34010141;
constexpr int kCardCaptionStyle = 34010120;

const AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// The buffer holds 31 characters, and longer text is cut rather than written past the end. The
// card picture's name takes 30 with a two-digit level. The format must take exactly one int.
std::string Number(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The bands leave no gap: 500000 and above take the largest pile.
const char* GoldPicture(int gold) {
    // Each limit belongs to the band above it: 49999 gives picture 01, 50000 gives 02 and 100000
    // gives 03.
    if (gold < 50000) {
        return "extreme_reward_gold_01.png";
    }
    if (gold < 100000) {
        return "extreme_reward_gold_02.png";
    }
    return gold < 500000 ? "extreme_reward_gold_03.png" : "extreme_reward_gold_04.png";
}

const char* GemPicture(int gem) {
    // Here 49 gives picture 01, 50 gives 02 and 100 gives 03.
    if (gem < 50) {
        return "extreme_reward_gem_01.png";
    }
    return gem < 100 ? "extreme_reward_gem_02.png" : "extreme_reward_gem_03.png";
}

// A string-table text filled with one value; the check keeps a patched text from misreading it.
std::string Filled(int stringId, const TextFormat::Value& value) {
    return TextFormat::Format(GGGameData::sharedGameData()->GetStringData(stringId), {value});
}

// The same id chooses the text's style and its wording. The amount goes in with thousands
// separators, so the text's placeholder receives a string and not a number.
void AddAmountCaption(eng::Node* node, int stringId, int amount, const eng::Color3B& colour) {
    eng::LabelTTF* caption = PopupParts::AddStyled(
        node, stringId, Filled(stringId, GGCommonUtil::AddComma(amount)), kAmountBox, kCaptionAt, 0, 15);
    if (caption) {
        caption->setColor(colour);
    }
}

} // namespace

// Wave 1 lies at 11, wave 501 at 500 * 480 / 1000 + 11 = 251 and wave 1001 at 491. The product is
// turned into a float before the division, so neighbouring waves keep their fractions.
float ExtremeSelectScene::RulerX(int wave) {
    return static_cast<float>((static_cast<long long>(wave) - 1) * kRulerWidth) / kRulerWaves + kRulerStart;
}

// Builds the nodes first, because their number gives the container's width, then wraps the
// container in a scroll view and moves it to the player's block. It adds a new view without
// removing an earlier one, so it is meant to run once per scene: from init or from the ranking's
// reply.
void ExtremeSelectScene::RefreshUI() {
    eng::Layer* container = eng::Layer::create();
    int nodes = 0;
    for (; nodes < kMaxWaveNodes; ++nodes) {
        const int wave = ExtremeBlockRanks::kWavesPerBlock * nodes + 1;
        eng::Sprite* node = CreateWaveNode(wave);
        // The first block without a node ends the ruler, so a gap in the reward table hides the
        // blocks behind it. Blocks are 1, 11, 21 and so on, up to 991 at the limit of 100 nodes.
        if (!node) {
            break;
        }
        node->setPosition(kNodePitch * static_cast<float>(nodes) + kFirstNodeX, kNodeY);
        // The tag is the block's first wave, so a node can be found by it.
        container->addChild(node, 0, wave);
    }
    // Ten nodes give a width of 1500; the loop's counter already equals the number of nodes added.
    container->setContentSize(eng::Size(kNodePitch * static_cast<float>(nodes), kContainerHeight));
    m_waveView = GGScrollView::create(kViewSize, container);
    if (!m_waveView) {
        return;
    }
    m_waveView->setAnchorPoint(eng::Vec2(0, 0));
    m_waveView->setPosition(0, 0);
    m_waveView->setDirection(eng::ScrollView::Direction::Horizontal);
    m_waveView->setDelegate(this);
    // A start wave of 51 has (51 - 1) / 10 = 5 blocks before it.
    const int blocksBefore = (Account().ExtreamStartWave - 1) / ExtremeBlockRanks::kWavesPerBlock;
    // With 5 blocks before it, the offset is 400 - 750 = -350; the node at 830 then appears at
    // 480, half of the 960 view. With up to 2 blocks the sum is positive and is held at 0, or
    // empty space would show left of the first node.
    const float x = std::min(0.0f, kBestNodeOffset - kNodePitch * static_cast<float>(blocksBefore));
    m_waveView->setContentOffset(eng::Vec2(x, m_waveView->minContainerOffset().y), false);
    // The view hangs on the background, which is why init needs a sprite there even when the
    // picture is missing.
    m_background->addChild(m_waveView);

    // Once for the whole ruler, though every node looks through the same players.
    for (const RankingInfo& row : *m_rankingList) {
        AddRulerMark("extreme_mark_friend.png", row.MaxExtreamWave, kFriendMarkY);
    }
    for (const auto& entry : *m_friends) {
        AddRulerMark("extreme_mark_friend.png", entry.second->MaxExtreamWave, kFriendMarkY);
    }
}

// Gives a node one of three looks by comparing its wave with the player's start wave: equal shows
// the runner and best wave, lower the skull, higher the reward still to be won. The comparison
// works because both are the first waves of blocks. Ranks are added in all three cases.
eng::Sprite* ExtremeSelectScene::CreateWaveNode(int wave) {
    const ExtreamRewardData* reward = GGGameData::sharedGameData()->GetExtreamRewardData(wave);
    if (!reward && wave != 1) {
        return nullptr;
    }
    eng::Sprite* node = eng::Sprite::createWithSpriteFrameName("extreme_frame.png");
    if (!node) {
        GGCommonUtil::LOG("Error : extreme_frame.png not found");
        return nullptr;
    }
    PopupParts::AddPlainText(node, Number("%d", wave), true, 16, eng::TextHAlignment::Center, kNumberBox,
                             kWaveNumberAt);
    const int blockStart = Account().ExtreamStartWave;
    if (wave == blockStart) {
        PopupParts::AddFrame(node, "extreme_shape_02.png", kShapeAt);
        AddBestBlock(node, Account().MaxExtreamWave);
        // The player's own mark goes on the thin ruler here, since exactly one node matches and
        // the mark is therefore drawn once.
        AddRulerMark("extreme_mark_user.png", Account().MaxExtreamWave, kUserMarkY);
    } else if (wave < blockStart) {
        PopupParts::AddFrame(node, "extreme_shape_01.png", kShapeAt);
        PopupParts::AddFrame(node, "extreme_reward_skull.png", kPictureAt);
    } else {
        PopupParts::AddFrame(node, "extreme_shape_02.png", kShapeAt);
        // True for 51, 101, 151 and so on, which is one block in five. A higher z-order keeps the
        // mark above the node's other parts.
        if ((wave - 1) % kBigBlockWaves == 0) {
            PopupParts::AddFrame(node, "extreme_big.png", kBigMarkAt, 1);
        }
        // Wave 1 gets a node even without a reward row, so the pointer may still be null here.
        if (reward) {
            AddRewards(node, wave, *reward);
        }
    }
    AddBlockRanks(node, wave);
    return node;
}

void ExtremeSelectScene::AddBestBlock(eng::Sprite* node, int bestWave) {
    // An empty sprite that gets its picture from the running animation; if the animation is not
    // found it stays invisible and only the best wave is shown.
    eng::Sprite* runner = eng::Sprite::create();
    runner->setPosition(kPictureAt);
    node->addChild(runner);
    if (eng::Animate* run =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName("Fx_kim_run", 0.5f)) {
        runner->runAction(eng::RepeatForever::create(run));
    }
    PopupParts::AddPlainText(node, Number("MAX : %d", bestWave), true, 15, eng::TextHAlignment::Center,
                             kBestBox, kCaptionAt);
}

// Several rewards of one row overlap at the same places, as the table is laid out for one each.
void ExtremeSelectScene::AddRewards(eng::Sprite* node, int wave, const ExtreamRewardData& reward) {
    // An amount of 0 means that the row has no reward of this kind.
    if (reward.Gold != 0) {
        PopupParts::AddFrame(node, GoldPicture(reward.Gold), kPictureAt);
        AddAmountCaption(node, kGoldCaption, reward.Gold, kYellow);
    }
    if (reward.Gem != 0) {
        PopupParts::AddFrame(node, GemPicture(reward.Gem), kPictureAt);
        AddAmountCaption(node, kGemCaption, reward.Gem, kGreen);
    }
    if (reward.XManCardNum != 0) {
        const std::string card = Number("extreme_reward_herocard_%02d.png", reward.XManLevel);
        // The picture is chosen by level while the caption gives the number of cards. A missing
        // picture is only logged, and the caption still tells the player what the block gives.
        if (!PopupParts::AddFrame(node, card, kPictureAt)) {
            GGCommonUtil::LOG("Wave %d: no picture %s", wave, card.c_str());
        }
        // Style and wording come from two different string ids here, unlike the gold and gem
        // captions.
        PopupParts::AddStyled(node, kCardCaptionStyle, Filled(kCardCaption, reward.XManCardNum), kCardBox,
                              kCaptionAt, 0, 15);
    }
}

// Runs through all known players again for each node and lets the block's ranks pick those that
// belong there. Ranking rows are offered first, so on equal waves they stay ahead of friends.
void ExtremeSelectScene::AddBlockRanks(eng::Sprite* node, int wave) const {
    ExtremeBlockRanks ranks(wave);
    for (const RankingInfo& row : *m_rankingList) {
        ranks.Offer(row.MaxExtreamWave, row.NickName);
    }
    for (const auto& entry : *m_friends) {
        ranks.Offer(entry.second->MaxExtreamWave, entry.second->NickName);
    }
    for (int place = 0; place < ExtremeBlockRanks::kPlaces; ++place) {
        const ExtremeBlockRanks::Place& ranked = ranks.GetPlaces()[place];
        // A free place holds wave 0 and is left blank; places fill from the top, so blanks come
        // last.
        if (ranked.wave <= 0) {
            continue;
        }
        // Name and wave share a height but are two labels, so that names line up on the left and
        // numbers on the right.
        PopupParts::AddPlainText(node, ranked.nickName, true, 12, eng::TextHAlignment::Left, kNameBox,
                                 eng::Vec2(kNameX, kPlaceY[place]));
        if (eng::LabelTTF* best = PopupParts::AddPlainText(node, Number("%d", ranked.wave), true, 12,
                                                           eng::TextHAlignment::Right, kNumberBox,
                                                           eng::Vec2(kRankWaveX, kPlaceY[place]))) {
            best->setColor(kYellow);
        }
    }
}

void ExtremeSelectScene::AddRulerMark(const char* frame, int wave, float y) const {
    // The ruler's frame may be missing, and then the marks are dropped while the nodes are still
    // shown. Marks are children of the ruler, so RulerX and y count from its corner and not from
    // the screen's.
    if (m_ruler) {
        PopupParts::AddFrame(m_ruler, frame, eng::Vec2(RulerX(wave), y));
    }
}
