/*
 * Builds one line from the account's language, text count, nation and sign-in on each check and
 * writes it only when it differs from the line of the check before. The remembered line starts
 * empty and a built one never is, so the first check always writes.
 */
#include "AccountWatcher.h"

#include "data/GGGameData.h"
#include "platform/PlatformTypes.h"

namespace {

// Any login type without a case of its own, known or not, reads "none".
std::string signInName(int loginType) {
    switch (loginType) {
    case ePLAT_LOGIN_GUEST:
        return "guest";
    case ePLAT_LOGIN_FACEBOOK:
        return "Facebook";
    case ePLAT_LOGIN_GOOGLE:
        return "Google Play";
    case ePLAT_LOGIN_GAMECENTER:
        return "Game Center";
    default:
        return "none";
    }
}

} // namespace

void AccountWatcher::check(Transcript& transcript) {
    const GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;
    const std::string shown = "account language " + std::string(account.Language) + " (" +
                              std::to_string(data->m_mapStringData.size()) + " texts) nation " +
                              account.Nation + " sign-in " + signInName(account.LoginType);
    if (shown != shown_) {
        transcript.write(shown);
    }
    shown_ = shown;
}
