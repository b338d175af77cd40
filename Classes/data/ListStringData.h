#pragma once

#include <cstdint>
#include <string>

// One text of the chosen language ("Data/ListString_<language>.dat"), keyed by its eight-digit Index, with
// the style a label of it takes.
struct ListStringData {
    unsigned Index = 0;
    std::string String;
    // A font file under "Fonts/"; empty for the account's regular font.
    std::string FontName;
    unsigned FontSize = 0;
    std::uint8_t TextColorR = 0;
    std::uint8_t TextColorG = 0;
    std::uint8_t TextColorB = 0;
    std::uint8_t TextColorA = 0;
    // The engine's alignments: left 0, centre 1, right 2; top 0, centre 1, bottom 2.
    unsigned TextAlignment = 0;
    unsigned VerticalTextAlignment = 0;
    bool Shadow = false;
};
