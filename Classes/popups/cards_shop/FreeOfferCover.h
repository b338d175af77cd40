#pragma once

#include "base/Clock.h"

#include <string>

namespace eng {
class LabelTTF;
class Node;
class Sprite;
} // namespace eng

// What a free offer's shop tile shows on top of itself: the "new" marker while the offer is ready, or,
// while it rests, a greyed button cover with the time left. Both start hidden.
class FreeOfferCover {
public:
    // The marker, the cover and its label (in the style of `labelStyle`) on the tile.
    void Build(eng::Node* tile, int labelStyle);

    void ShowReady();
    void ShowResting(const std::string& timeLeft);
    // The cover is up: the offer rests.
    bool IsResting() const;

    eng::Sprite* GetMarker() const { return m_marker; }
    eng::Sprite* GetCover() const { return m_cover; }
    eng::LabelTTF* GetLabel() const { return m_label; }

    // The time left as the tile shows it: up to an hour string 39010036 with the minutes, beyond that
    // string 39010038 with the hours and the minutes past them.
    static std::string TimeLeftText(int minutes);
    // Whole minutes from now until `end`; 0 once it has passed.
    static int MinutesUntil(const eng::TimeOfDay& end);
    static bool HasPassed(const eng::TimeOfDay& end);
    // The time of day that many minutes from now: when a resting offer is ready again.
    static eng::TimeOfDay MinutesFromNow(int minutes);

private:
    eng::Sprite* m_marker = nullptr;
    eng::Sprite* m_cover = nullptr;
    eng::LabelTTF* m_label = nullptr;
};
