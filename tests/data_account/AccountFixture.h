#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "data/GGGameData.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"

#include <fstream>
#include <iterator>
#include <string>

namespace data_account_test {

// A device whose language number is fixed (0 English ... 11 Portuguese ... 20 Malay).
class DeviceWithLanguage : public eng::Application {
public:
    explicit DeviceWithLanguage(int language) : language_(language) {}
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int getCurrentLanguage() override { return language_; }

private:
    int language_;
};

// The game data with a new account and no pending rewards, its writable folder a fresh temp folder.
class AccountTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::getInstance().setWritablePath(temp.path());
        data = GGGameData::sharedGameData();
        data->m_AccountInfo = AccountInfo();
        data->ClearRewardData();
    }

    AccountInfo& account() { return data->m_AccountInfo; }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(temp.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(temp.file(name), std::ios::binary) << text;
    }

    testing_support::TempDir temp;
    GGGameData* data = nullptr;
};

} // namespace data_account_test
