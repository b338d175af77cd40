/*
 * Compares the running battle with what was last written and reports the differences. Each check
 * looks at the cannon and the pause first, then at the play state, so movement is reported even
 * while the state stays the same. The state seen by the previous check decides when an outcome is
 * due.
 */
#include "BattleWatcher.h"

#include "base/Director.h"
#include "battle/GGUnitKim.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"

#include <iterator>
#include <numeric>
#include <string>

namespace {

const char* stateName(int state) {
    switch (state) {
    case kPlayState_Idle:
        return "none";
    case kPlayState_Ready:
        return "countdown";
    case kPlayState_Play:
        return "playing";
    case kPlayState_End:
        return "ended";
    default:
        return "unknown";
    }
}

} // namespace

void BattleWatcher::checkControls(Transcript& transcript) {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    auto* layer = scene ? dynamic_cast<PlayScene*>(scene->getChildByTag(kSceneLayerPlay)) : nullptr;
    if (!layer || !layer->cannon) {
        // Without a battle layer or cannon the memory goes back to its start values, so the next
        // battle reports its cannon's place anew.
        shownCannonY_ = -1;
        shownPaused_ = false;
        return;
    }
    // The fraction is dropped, so a move from 100.2 to 100.9 writes nothing.
    const int y = static_cast<int>(layer->cannon->getPosition().y);
    if (y != shownCannonY_) {
        transcript.write("battle cannon y=" + std::to_string(y));
        shownCannonY_ = y;
    }
    if (layer->m_bPause != shownPaused_) {
        shownPaused_ = layer->m_bPause;
        // The index counts from zero: a last index of 4 is shots=5.
        transcript.write(std::string(shownPaused_ ? "battle paused" : "battle resumed") +
                         " shots=" + std::to_string(layer->lastBulletIndex + 1));
    }
}

void BattleWatcher::check(Transcript& transcript) {
    checkControls(transcript);
    const GGGameData* data = GGGameData::sharedGameData();
    const int state = data->PlayState;
    if (state == shownState_) {
        return;
    }
    transcript.write(std::string("battle ") + stateName(state));
    // Combo mode goes straight from playing to none, the other modes through ended.
    if (shownState_ == kPlayState_Play) {
        // The previous state was playing, so this runs once per battle left, whichever state
        // follows. The kills are the sum over all entries of KillCount.
        const PlayInfo& play = data->m_PlayInfo;
        transcript.write(
            "battle outcome success=" + std::to_string(data->m_BattleSuccess) +
            " score=" + std::to_string(play.Score) + " combo score=" + std::to_string(play.ComboScore) +
            " gold=" + std::to_string(play.Gold) + " best combo=" + std::to_string(play.MaxCombo) +
            " kills=" +
            std::to_string(std::accumulate(std::begin(play.KillCount), std::end(play.KillCount), 0)));
    }
    // Updated last, because the outcome test above still needs the previous state.
    shownState_ = state;
}
