/*
 * Puts fixed settings into the shared account and then saves the client configuration, so that a
 * test starts from known values in memory and on disk.
 */
#include "SettingsAccount.h"

#include "data/GGGameData.h"
#include "platform/PlatformTypes.h"

namespace settings_test {

void SignInSettingsAccount() {
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    account.LoginType = ePLAT_LOGIN_GUEST;
    account.NextLoginType = ePLAT_LOGIN_GUEST;
    account.PlatformAccountIdx = kPlatformAccount;
    account.SetLanguage("EN");
    account.SetNation("KOR");
    account.BGMOn = 1;
    account.EffectOn = 1;
    account.Push = 1;
    account.BGMVolume = 1.0f;
    account.EffecVolume = 1.0f;
    account.ShowADUI = 1;
    account.Reserve1 = 1;
    // Comes last, so that the save runs with the values above in place.
    data->SaveClientConfigFile();
}

} // namespace settings_test
