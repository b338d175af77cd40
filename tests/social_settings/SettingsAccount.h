#pragma once

#include <cstdint>

// On top of the fixture account, the settings the screens read: a guest on the fixture server's user index,
// English and Korea, every switch on, adverts shown, and the ad box offered (the account bought something).
// Its client configuration is saved, as a signed-in game has it.
namespace settings_test {

constexpr std::int64_t kPlatformAccount = 7700123456789;

void SignInSettingsAccount();

} // namespace settings_test
