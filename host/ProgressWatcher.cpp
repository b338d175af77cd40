/*
 * Turns the account, puzzle boards and stage records into text lines and writes a line only when
 * it differs from the one remembered. The line itself is the comparison key, so a change in a
 * field that the text leaves out goes unnoticed. A check goes over the account first, then the
 * boards, then the two record lists, and keeps what it showed in the watcher between calls.
 */
#include "ProgressWatcher.h"

#include "data/GGGameData.h"
#include "data/PuzzleManager.h"

namespace {

std::string describe(const char* kind, const StageInfo& record) {
    std::string line = std::string(kind) + " " + std::to_string(record.Castle) + ": stars " +
                       std::to_string(record.Star) + ", high score " + std::to_string(record.HighScore) +
                       ", best combo " + std::to_string(record.MaxCombo);
    return record.IsClear ? line + ", cleared" : line;
}

// The pieces of one puzzle board the account holds, placed and loose ("puzzle board 2: placed 1003, loose
// none").
std::string describeBoard(int set, const PuzzleManager::PieceMap& pieces) {
    std::string placed;
    std::string loose;
    for (const auto& [id, piece] : pieces) {
        (piece.IsSet ? placed : loose) += " " + std::to_string(id);
    }
    // Sets count from 0 but boards print from 1, so set 1 reads "puzzle board 2". Each id brought
    // its own leading space, which is why " none" has one too.
    return "puzzle board " + std::to_string(set + 1) + ": placed" + (placed.empty() ? " none" : placed) +
           ", loose" + (loose.empty() ? " none" : loose);
}

} // namespace

void ProgressWatcher::check(Transcript& transcript) {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    const std::string shown =
        "account level " + std::to_string(account.Level) + " exp " + std::to_string(account.CurExp) + "/" +
        std::to_string(account.MaxExp) + " gold " + std::to_string(account.Gold) + " gems " +
        std::to_string(account.Gem) + " bulra " + std::to_string(account.Bulra) + " castles " +
        std::to_string(account.OpenedNormalCastle) + " " + std::to_string(account.OpenedHardCastle);
    if (shown != shownAccount_) {
        transcript.write(shown);
        shownAccount_ = shown;
    }
    const std::pair<const char*, const std::map<int, StageInfo>*> lists[] = {
        {"stage record", &account.StageInfoMap}, {"event stage record", &account.EventStageInfoMap}};
    const PuzzleManager* puzzles = PuzzleManager::sharedPuzzleManager();
    for (int set = 0; set < PuzzleManager::kSetCount; ++set) {
        const PuzzleManager::PieceMap* pieces = puzzles->GetPuzzleSet(set);
        const std::string line = pieces && !pieces->empty() ? describeBoard(set, *pieces) : std::string();
        // An emptied board prints nothing but is still remembered as empty, so the same pieces
        // coming back print again.
        if (line != shownBoards_[set] && !line.empty()) {
            transcript.write(line);
        }
        shownBoards_[set] = line;
    }
    for (const auto& [kind, records] : lists) {
        for (const auto& [castle, record] : *records) {
            const std::string line = describe(kind, record);
            // A castle seen for the first time gets an empty string here, which no described
            // record equals, so its first line is printed.
            std::string& last = shownRecords_[castle];
            if (line != last) {
                transcript.write(line);
                last = line;
            }
        }
    }
}
