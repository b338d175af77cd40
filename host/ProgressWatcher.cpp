#include "ProgressWatcher.h"

#include "data/GGGameData.h"

namespace {

std::string describe(const char* kind, const StageInfo& record) {
    std::string line = std::string(kind) + " " + std::to_string(record.Castle) + ": stars " +
                       std::to_string(record.Star) + ", high score " + std::to_string(record.HighScore) +
                       ", best combo " + std::to_string(record.MaxCombo);
    return record.IsClear ? line + ", cleared" : line;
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
    for (const auto& [kind, records] : lists) {
        for (const auto& [castle, record] : *records) {
            const std::string line = describe(kind, record);
            std::string& last = shownRecords_[castle];
            if (line != last) {
                transcript.write(line);
                last = line;
            }
        }
    }
}
