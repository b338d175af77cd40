#include "StageMapWatcher.h"

#include "SceneLayer.h"
#include "input/MenuItem.h"
#include "scenes/NewStageSelectScene.h"

#include <cmath>

namespace {

// Points off its place within which a falling castle counts as landed (the fall ends on it up to rounding).
constexpr float kLanded = 0.5f;

std::string describe(const NewStageSelectScene& map) {
    const bool hard = map.IsHardMode();
    const int base = hard ? StageMapLayout::kHardCastleBase : 0;
    int shown = 0;
    std::string dropping;
    for (int index = 0; index < map.GetExtent().castles; ++index) {
        const eng::MenuItem* marker = map.GetCastleMarker(index);
        if (!marker || !marker->isVisible()) {
            continue;
        }
        ++shown;
        // The unlock effect lifts the castle off its place and lets it fall back.
        const eng::Vec2 offset = marker->getPosition() - StageMapLayout::CastlePoint(index);
        if (std::fabs(offset.x) + std::fabs(offset.y) > kLanded) {
            dropping += ", castle " + std::to_string(base + index + 1) + " drops in";
        }
    }
    return std::string("stage map ") + (hard ? "hard" : "normal") + ": " + std::to_string(shown) +
           " castles" + dropping;
}

} // namespace

void StageMapWatcher::check(const eng::Node* scene, Transcript& transcript) {
    const NewStageSelectScene* map = SceneLayer<NewStageSelectScene>(scene);
    const std::string shown = map ? describe(*map) : std::string();
    if (shown != shown_ && !shown.empty()) {
        transcript.write(shown);
    }
    shown_ = shown;
}
