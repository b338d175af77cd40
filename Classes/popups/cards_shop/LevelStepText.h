#pragma once

#include <string>

// The description lines of the upgrade screens, from table rows that carry a Level and name two stats
// (SubDesc01Index with SubDesc01Value, SubDesc02Index with SubDesc02Value; index 0 for none), in the
// string table's level caption and stat names.
class LevelStepText {
public:
    // "<Level> : LvAA -> LvBB\n".
    static std::string Step(int from, int to);
    // "<Level> : LvAA\n".
    static std::string Single(int level);

    // "<stat> : old +gain" for each stat the new row names, a line each.
    template <class Row> static std::string Gains(const Row& from, const Row& to) {
        std::string lines;
        AddLine(lines, GainLine(to.SubDesc01Index, from.SubDesc01Value, to.SubDesc01Value));
        AddLine(lines, GainLine(to.SubDesc02Index, from.SubDesc02Value, to.SubDesc02Value));
        return lines;
    }
    // "<stat> : value" for each stat the row names, a line each.
    template <class Row> static std::string Values(const Row& row) {
        std::string lines;
        AddLine(lines, ValueLine(row.SubDesc01Index, row.SubDesc01Value));
        AddLine(lines, ValueLine(row.SubDesc02Index, row.SubDesc02Value));
        return lines;
    }

private:
    // Empty for stat 0.
    static std::string GainLine(unsigned stat, float old, float next);
    static std::string ValueLine(unsigned stat, float value);
    static void AddLine(std::string& lines, const std::string& line);
};
