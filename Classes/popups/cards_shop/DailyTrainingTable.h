#pragma once

#include <array>

// The three Z-Uzi the training popup offers on each day of the month: fifteen rows of level-1 X-Man
// indexes (72000100 + 100 x slot + 1), days 1 to 15 and again 16 to 30 taking rows 1 to 15 and day 31
// row 8.
class DailyTrainingTable {
public:
    static constexpr int kCardsPerDay = 3;
    using Row = std::array<int, kCardsPerDay>;

    // The offer of a day of the month (1 to 31); a day outside that range is read as its nearest end.
    static const Row& ForDay(int day);
};
