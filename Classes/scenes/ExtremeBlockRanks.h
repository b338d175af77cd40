#pragma once

#include <array>
#include <string>

// The three best players of one ten-wave block of the extreme ruler, in descending order of best wave.
// Players are offered in the order the scene meets them (ranking rows, then friends); one whose best wave
// lies outside the block is ignored, and one no better than all three places is not listed.
class ExtremeBlockRanks {
public:
    static constexpr int kPlaces = 3;
    static constexpr int kWavesPerBlock = 10;

    struct Place {
        // 0 while the place is free.
        int wave = 0;
        std::string nickName;
    };

    explicit ExtremeBlockRanks(int blockWave) : m_blockWave(blockWave) {}

    // The first wave of the block that holds the wave: 1, 11, 21, ... Any int is accepted (a reply may
    // carry anything), so the sum is taken wide.
    static long long BlockStart(long long wave) { return (wave - 1) / kWavesPerBlock * kWavesPerBlock + 1; }

    // A newcomer goes before the first place whose wave is strictly lower; the places behind it move
    // down one and the last one drops out.
    void Offer(int wave, const std::string& nickName);

    const std::array<Place, kPlaces>& GetPlaces() const { return m_places; }

private:
    int m_blockWave;
    std::array<Place, kPlaces> m_places;
};
