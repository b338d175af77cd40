/*
 * Steps the battle scene frame by frame and writes down what happened, so that two runs can be
 * compared line by line. Start installs the clock and the Java side, loads the data, seeds the
 * random source and brings in the scene. Run then applies the due inputs, steps the director and
 * has Record write the frame. The observers set in Start collect requests and Java calls in
 * pending_ as they occur, and Record moves them behind the line of their frame. Start has to come
 * first, because the frames are timed by the clock it installs.
 */
#include "BattleReplay.h"

#include "BattleFixtureData.h"

#include "app/BaseScene.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/Random.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "input/MenuItem.h"
#include "input/TouchDispatcher.h"
#include "java/JavaCall.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cstdio>

namespace testing_support {

namespace {

constexpr int kFinger = 0;

// Looks the item up among the layer's menus, depth first.
eng::MenuItem* FindItem(eng::Node* node, int tag) {
    // A child is tested before its own descendants, so among items sharing a tag the first in this
    // order wins. The node passed in is not tested itself.
    for (eng::Node* child : node->getChildren()) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(child); item && item->getTag() == tag) {
            return item;
        }
        if (eng::MenuItem* found = FindItem(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

std::string Format(const char* format, double a, double b) {
    // Fixed decimals make equal values give equal text. Both arguments arrive as doubles, so the
    // format may use only floating-point fields; the result is cut at 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

} // namespace

BattleReplay::BattleReplay() : java_(std::make_shared<eng::StandInJavaSide>()) {}

BattleReplay::~BattleReplay() {
    // Both observers capture this, and the HTTP client outlives the replay, so they are taken off
    // before the members they write to are gone.
    eng::HttpClient::getInstance().setSendObserver(nullptr);
    java_->setCallObserver(nullptr);
}

bool BattleReplay::Start(const Options& options) {
    clock_ = std::make_shared<eng::FixedStepClock>(options.dt);
    eng::Clock::install(clock_);
    eng::JavaSide::install(java_);
    java_->setCallObserver(
        [this](const eng::JavaCall& call) { pending_.push_back("java " + call.describe()); });
    eng::HttpClient::getInstance().setSendObserver([this](const eng::HttpRequest& request) {
        const std::string& url = request.getUrl();
        // The query is dropped, so values that differ between runs there stay out of the digest:
        // "a/b?x=1" becomes "request a/b". Without a question mark, find gives npos and substr
        // keeps the whole text.
        pending_.push_back("request " + url.substr(0, url.find('?')));
    });
    // Sounds played before this point are left out; those played while the scene is built below
    // are recorded with frame 1.
    soundsSeen_ = eng::AudioEngine::getInstance().callCount();

    if (options.battleArt) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        std::vector<std::string> roots = files.getSearchRoots();
        const std::string art = std::string(FIXTURE_BATTLE_ART_ROOT) + "/";
        // A second start in the same test may find the root already there, and it is not added
        // twice.
        if (std::find(roots.begin(), roots.end(), art) == roots.end()) {
            roots.push_back(art);
            files.setSearchRoots(roots);
        }
    }

    // Loading resets the account, so prepare has to come after it or its changes would be lost. It
    // also follows the stage choice and may override that.
    LoadBattleFixtureData();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = options.stageKind;
    data->StageKey = options.stageKey;
    if (options.prepare) {
        options.prepare(*data);
    }
    // Seeded after loading and prepare, so random numbers drawn by them cannot shift those the
    // battle gets.
    eng::Random::seed(static_cast<long>(options.seed));

    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = PlayScene::scene();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    frame_ = 0;
    digest_.clear();
    // Looked up on the new scene rather than through Layer(), since a replaced scene becomes the
    // running one only with a later frame.
    return scene->getChildByTag(kSceneLayerPlay) != nullptr;
}

void BattleReplay::Run(int lastFrame, const std::vector<ReplayInput>& inputs, bool stopWhenLeft) {
    eng::Director& director = eng::Director::instance();
    while (frame_ < lastFrame) {
        // Before the first frame the new scene may not be running yet, so a missing layer counts
        // as left only from frame 1 on.
        if (stopWhenLeft && frame_ > 0 && !Layer()) {
            return;
        }
        // Raised before the inputs are matched: from frame 0, a last frame of 3 applies the inputs
        // of frames 1, 2 and 3. Inputs for frames already run are passed over, and several for one
        // frame apply in list order.
        ++frame_;
        for (const ReplayInput& input : inputs) {
            if (input.frame == frame_) {
                Apply(input);
            }
        }
        // Pictures read on the loader thread land on the same frame in every run.
        eng::TextureCache::instance().waitForAsyncLoads();
        director.mainLoop();
        Record();
    }
}

void BattleReplay::Settle(int frames) {
    constexpr int kMaxFrames = 64;
    eng::HttpClient& http = eng::HttpClient::getInstance();
    for (int i = 0; i < frames; ++i) {
        http.waitForTransfers();
        Run(frame_ + 1, {}, false);
    }
    // A reply's handler may send another request, so the transfers are waited for again on each
    // round. The cap of 64 frames ends the loop even if replies keep coming.
    for (int i = 0; i < kMaxFrames; ++i) {
        http.waitForTransfers();
        if (http.undeliveredReplies() == 0) {
            return;
        }
        Run(frame_ + 1, {}, false);
    }
}

PlayScene* BattleReplay::Layer() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    return scene ? dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay)) : nullptr;
}

std::string BattleReplay::RunningSceneName() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) {
        return "none";
    }
    return scene->getChildren().empty() ? scene->describe() : scene->getChildren().front()->describe();
}

void BattleReplay::Apply(const ReplayInput& input) {
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    GGGameData* data = GGGameData::sharedGameData();
    switch (input.kind) {
    case ReplayInput::Kind::Touch:
        touches.touchesBegan({kFinger}, {input.point});
        touches.touchesEnded({kFinger}, {input.point});
        break;
    case ReplayInput::Kind::Down:
        touches.touchesBegan({kFinger}, {input.point});
        break;
    case ReplayInput::Kind::Move:
        touches.touchesMoved({kFinger}, {input.point});
        break;
    case ReplayInput::Kind::Up:
        touches.touchesEnded({kFinger}, {input.point});
        break;
    case ReplayInput::Kind::Press:
        if (PlayScene* layer = Layer()) {
            // The item is activated directly, without a touch, so its place on the screen does not
            // matter. An unknown tag or a disabled item does nothing.
            if (eng::MenuItem* item = FindItem(layer, input.tag); item && item->isEnabled()) {
                item->activate();
            }
        }
        break;
    case ReplayInput::Kind::KillEnemies:
        // A copy: a unit that dies may change the list.
        for (GGUnit* unit : std::vector<GGUnit*>(GGUnitManager::sharedUnitManager()->GetUnitList())) {
            if (!unit->IsDead()) {
                // One more than its life: a unit risen with no life of its own (its kind has no
                // values in the stage) still falls to the hit.
                unit->SetDamage(unit->GetLife() + 1, 0);
            }
        }
        break;
    case ReplayInput::Kind::DamageCannon:
        data->SetCannonHP(data->GetCannonHP() - input.amount);
        break;
    case ReplayInput::Kind::Climb:
        data->m_ClimbHeight = input.amount;
        break;
    case ReplayInput::Kind::Call:
        if (PlayScene* layer = Layer(); layer && input.call) {
            input.call(*layer);
        }
        break;
    }
}

BattleTally BattleReplay::Tally() {
    const GGGameData* data = GGGameData::sharedGameData();
    const PlayInfo& play = data->m_PlayInfo;
    BattleTally tally;
    tally.spawned = play.GenEnemyCount;
    for (int kills : play.KillCount) {
        tally.killed += kills;
    }
    tally.score = play.Score;
    tally.playState = data->PlayState;
    tally.success = data->m_BattleSuccess != 0;
    return tally;
}

void BattleReplay::Record() {
    const GGGameData* data = GGGameData::sharedGameData();
    const PlayInfo& play = data->m_PlayInfo;
    std::string line = "frame " + std::to_string(frame_) + " state " + std::to_string(data->PlayState) +
                       " score " + std::to_string(play.Score) + " combo " + std::to_string(play.ComboScore) +
                       "/" + std::to_string(play.MaxCombo) +
                       Format(" hp %.3f mana %.3f", data->GetCannonHP(), data->GetCurManaValue()) +
                       Format(" climb %.3f success %.0f", data->m_ClimbHeight, data->m_BattleSuccess) +
                       " kills";
    for (int kills : play.KillCount) {
        line += " " + std::to_string(kills);
    }
    line += " scene " + RunningSceneName();
    // Units are listed only while the battle layer is there; afterwards the line ends with the
    // scene's name.
    if (Layer()) {
        for (const GGUnit* unit : GGUnitManager::sharedUnitManager()->GetUnitList()) {
            line += " [" + std::to_string(unit->GetID()) + " " + std::to_string(unit->GetCharType()) + " " +
                    std::to_string(unit->GetAnimState()) +
                    Format(" %.2f,%.2f]", unit->getPosition().x, unit->getPosition().y);
        }
    }
    digest_.push_back(line);
    // Reads the calls made since the last count before moving the count on, so each sound is
    // written once. Other audio operations are skipped.
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().callsSince(soundsSeen_)) {
        if (call.op == eng::AudioEngine::Op::PlayEffect || call.op == eng::AudioEngine::Op::PlayMusic) {
            digest_.push_back("sound " + call.path);
        }
    }
    soundsSeen_ = eng::AudioEngine::getInstance().callCount();
    // Requests and Java calls share one list, so they keep the order they were made in relative to
    // each other, but not to the sounds above.
    digest_.insert(digest_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

} // namespace testing_support
