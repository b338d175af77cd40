/*
 * Signs a player in with a locally kept number instead of an account service. Login reads the
 * number, or draws and saves one when no file exists, and only then keeps it in memory.
 * GetUserInfo answers from that memory, so it fails until a login has succeeded. Both report
 * through the bridge, which passes the result to the registered listener in a later hand-over.
 */
#include "platform/PlatformGuest.h"

#include "app/GGCommonUtil.h"
#include "platform/FileUtils.h"
#include "platform/PlatformManager.h"

#include <json/json.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kSucceeded = 1;
constexpr int kFailed = 2;

std::string AccountPath() {
    return eng::FileUtils::getInstance().getWritablePath() + PlatformGuest::kAccountFile;
}

void Report(ePLAT_EVENT event, int result, const char* data = nullptr) {
    PlatformManager::sharedPlatformManager()->SystemCallback(event | result, data);
}

} // namespace

void PlatformGuest::Login() {
    bool fileUsable = true;
    std::int64_t id = ReadAccountID(fileUsable);
    if (!fileUsable) {
        Report(ePLAT_EVENT_LOGIN, kFailed);
        return;
    }
    if (id == 0) {
        id = NewAccountID();
        // An account that would not survive a restart is not signed in with.
        if (!SaveAccountID(id)) {
            Report(ePLAT_EVENT_LOGIN, kFailed);
            return;
        }
    }
    m_accountId = id;
    Report(ePLAT_EVENT_LOGIN, kSucceeded);
}

void PlatformGuest::GetUserInfo() {
    if (m_accountId == 0) {
        Report(ePLAT_EVENT_USER_INFO, kFailed);
        return;
    }
    Json::Value info(Json::objectValue);
    info["Type"] = static_cast<int>(GetLoginType());
    info["ID"] = std::to_string(m_accountId);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    Report(ePLAT_EVENT_USER_INFO, kSucceeded, Json::writeString(writer, info).c_str());
}

// Returns 0 with fileUsable true when no file exists, the only case in which Login draws a new
// number. 0 with fileUsable false means a file is there but could not be read or holds no positive
// number.
std::int64_t PlatformGuest::ReadAccountID(bool& fileUsable) {
    fileUsable = true;
    if (!eng::FileUtils::getInstance().isFileExist(AccountPath())) {
        return 0;
    }
    std::unique_ptr<char[]> text(GGCommonUtil::getWritableFile(kAccountFile, "rt"));
    if (!text) {
        fileUsable = false;
        return 0;
    }
    char* end = nullptr;
    // strtoll does not clear errno on success, so a leftover value would look like an overflow.
    errno = 0;
    const long long id = std::strtoll(text.get(), &end, 10);
    // Trailing line ends and spaces are accepted: "42\n" reads as 42, while "42x" is refused
    // below.
    while (end && (*end == '\n' || *end == '\r' || *end == ' ')) {
        ++end;
    }
    if (errno != 0 || end == text.get() || *end != '\0' || id <= 0) {
        GGCommonUtil::LOG("Error : [%s] holds no guest account", kAccountFile);
        fileUsable = false;
        return 0;
    }
    return id;
}

std::int64_t PlatformGuest::NewAccountID() {
    std::random_device source;
    // Starts at 1, because 0 stands for no account.
    std::uniform_int_distribution<std::int64_t> draw(1, INT64_MAX);
    return draw(source);
}

bool PlatformGuest::SaveAccountID(std::int64_t id) {
    if (!eng::FileUtils::getInstance().writeFileAtomically(AccountPath(), std::to_string(id))) {
        GGCommonUtil::LOG("Error : [%s] could not be written", kAccountFile);
        return false;
    }
    return true;
}
