#pragma once

#include <ctime>

// When a list the game keeps for the whole run (the month's player ranking, the country ranking) is asked
// for again: while it is empty, and otherwise once kSeconds have passed since it was last asked for.
class RefetchTimer {
public:
    static constexpr std::time_t kSeconds = 600;

    bool IsDue(std::time_t now, bool keptListEmpty) const { return keptListEmpty || next_ < now; }
    // Asked for now: the kept list stands for the next kSeconds, whether or not the answer comes.
    void Restart(std::time_t now) { next_ = now + kSeconds; }

private:
    std::time_t next_ = 0;
};
