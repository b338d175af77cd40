/*
 * Rebuilds the whole card line on each check and compares it with the last one, so any changed
 * number, level or experience writes the full collection again. An empty collection reads "hero
 * cards 0:".
 */
#include "CardsWatcher.h"

#include "data/GGGameData.h"

void CardsWatcher::check(Transcript& transcript) {
    const auto& cards = GGGameData::sharedGameData()->m_AccountInfo.XmanCardInfoMap;
    std::string shown = "hero cards " + std::to_string(cards.size()) + ":";
    for (const auto& [number, card] : cards) {
        shown += " " + std::to_string(number) + " L" + std::to_string(card.XManLevel) + "/" +
                 std::to_string(card.XManExp);
    }
    if (shown != shown_) {
        transcript.write(shown);
    }
    shown_ = shown;
}
