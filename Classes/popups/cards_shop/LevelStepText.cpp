/*
 * Formats level and stat lines for the upgrade screens. The public templates turn each named stat
 * into a line and join the lines through AddLine, while Step and Single end in a line break of
 * their own.
 */
#include "popups/cards_shop/LevelStepText.h"

#include "data/GGGameData.h"

#include <cstdio>

namespace {

constexpr int kLevelCaption = 33010310;

const char* Text(unsigned id) {
    return GGGameData::sharedGameData()->GetStringData(static_cast<int>(id));
}

} // namespace

std::string LevelStepText::Step(int from, int to) {
    char text[160];
    std::snprintf(text, sizeof text, "%s : Lv%02d -> Lv%02d\n", Text(kLevelCaption), from, to);
    return text;
}

std::string LevelStepText::Single(int level) {
    char text[160];
    std::snprintf(text, sizeof text, "%s : Lv%02d\n", Text(kLevelCaption), level);
    return text;
}

std::string LevelStepText::GainLine(unsigned stat, float old, float next) {
    if (stat == 0) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s : %.1f +%.1f", Text(stat), old, next - old);
    // Shows the difference, not the new value: 10 rising to 12.5 reads "10.0 +2.5".
    return text;
}

std::string LevelStepText::ValueLine(unsigned stat, float value) {
    if (stat == 0) {
        return {};
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s : %.1f", Text(stat), value);
    return text;
}

void LevelStepText::AddLine(std::string& lines, const std::string& line) {
    if (!line.empty()) {
        // The break goes before a line, not after it, so a skipped first stat leaves no blank
        // line.
        lines += (lines.empty() ? "" : "\n") + line;
    }
}
