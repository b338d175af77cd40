#include "BattleWatcher.h"

#include "data/GGGameData.h"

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

void BattleWatcher::check(Transcript& transcript) {
    const GGGameData* data = GGGameData::sharedGameData();
    const int state = data->PlayState;
    if (state == shownState_) {
        return;
    }
    transcript.write(std::string("battle ") + stateName(state));
    // Combo mode goes straight from playing to none, the other modes through ended.
    if (shownState_ == kPlayState_Play) {
        const PlayInfo& play = data->m_PlayInfo;
        transcript.write("battle outcome success=" + std::to_string(data->m_BattleSuccess) +
                         " score=" + std::to_string(play.Score) + " combo score=" + std::to_string(play.ComboScore) +
                         " gold=" + std::to_string(play.Gold) + " best combo=" + std::to_string(play.MaxCombo));
    }
    shownState_ = state;
}
