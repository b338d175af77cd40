/*
 * Looks up a day's three card indexes in a constant table, folding the days of a month onto
 * fifteen rows.
 */
#include "popups/cards_shop/DailyTrainingTable.h"

#include <algorithm>

namespace {

constexpr int kRowCount = 15;
constexpr int kLastDay = 31;
// The 31st has no row of its own.
constexpr int kRowOfTheLastDay = 8;

constexpr DailyTrainingTable::Row kRows[kRowCount] = {
    {72002001, 72000701, 72001601}, {72000101, 72000201, 72001501}, {72000501, 72001201, 72000601},
    {72000401, 72001801, 72000801}, {72000201, 72001901, 72001501}, {72001201, 72001701, 72002001},
    {72001801, 72001301, 72000801}, {72001401, 72000301, 72001601}, {72000901, 72000401, 72001301},
    {72001101, 72000501, 72000601}, {72001001, 72000101, 72001501}, {72000301, 72001401, 72000701},
    {72001301, 72001001, 72000401}, {72001701, 72001101, 72001601}, {72001901, 72000901, 72000801},
};

} // namespace

const DailyTrainingTable::Row& DailyTrainingTable::ForDay(int day) {
    const int bounded = std::clamp(day, 1, kLastDay);
    // Rows count from 1 here: day 17 gives 16 % 15 + 1 = 2, read as kRows[1]. The same sum would
    // send day 31 to row 1, so that day is picked out first.
    const int row = bounded == kLastDay ? kRowOfTheLastDay : (bounded - 1) % kRowCount + 1;
    return kRows[row - 1];
}
