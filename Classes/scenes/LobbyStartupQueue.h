#pragma once

#include <array>
#include <ctime>

// The popups that greet the player when the lobby opens, in the order they open.
enum class LobbyStartupPopup {
    DailyReward,
    Attendance,
    OneDay,
    OneDayReward,
    PackageSale,
    GemSaleEvent,
    GemSale,
    CountryNotice,
};

// Which start-up popups the lobby still has to show. Filled once when the lobby is built; entries only
// leave it, whether their popup opened or could not be built, so the queue always drains.
class LobbyStartupQueue {
public:
    static constexpr int kEntryCount = 8;

    // The entries the account, the running events and the time `now` ask for. Queuing the country notice
    // moves its next date a week on and saves it at once, so the notice comes at most once a week even
    // when the player leaves before it opens.
    void Fill(std::time_t now);
    bool IsQueued(LobbyStartupPopup entry) const { return queued_[Index(entry)]; }
    int Pending() const;
    // The first entry still queued; false when none is.
    bool Front(LobbyStartupPopup& entry) const;
    void Remove(LobbyStartupPopup entry) { queued_[Index(entry)] = false; }

private:
    static constexpr int Index(LobbyStartupPopup entry) { return static_cast<int>(entry); }

    std::array<bool, kEntryCount> queued_{};
};
