/*
 * Keeps three places sorted while players are offered one by one, using a single insertion step
 * and no later sort.
 */
#include "scenes/ExtremeBlockRanks.h"

void ExtremeBlockRanks::Offer(int wave, const std::string& nickName) {
    if (BlockStart(wave) != m_blockWave) {
        return;
    }
    for (int place = 0; place < kPlaces; ++place) {
        if (m_places[place].wave < wave) {
            // Moves from the bottom up so that no place is overwritten before it is copied: 16
            // offered to 18, 15, 12 gives 18, 16, 15.
            for (int below = kPlaces - 1; below > place; --below) {
                m_places[below] = m_places[below - 1];
            }
            m_places[place] = Place{wave, nickName};
            return;
        }
    }
}
