#pragma once

#include <vector>

// A shot timer shared by every unit of one X-Man class: the alliance X-Man and an enemy X-Man of the same
// kind advance and reset the same value, so together they fire at the rate of one. The timers start
// afresh with every battle, so a battle plays the same whatever was played before it.
class XmanSharedTimer {
public:
    XmanSharedTimer();
    XmanSharedTimer(const XmanSharedTimer&) = delete;
    XmanSharedTimer& operator=(const XmanSharedTimer&) = delete;

    // Every timer back to 0 and unset; the unit manager's battle reset calls it.
    static void ResetAll();

    // The value, loaded with `start` by the timer's first user.
    float& LoadedValue(float start);

    float value = 0;
    // For a timer that its first user loads.
    bool set = false;

private:
    static std::vector<XmanSharedTimer*>& All();
};
