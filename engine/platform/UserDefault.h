#pragma once

#include <json/json.h>
#include <string>

namespace eng {

// The app's small key-value store. Values live in one JSON object in the file
// "UserDefault.json" of the writable folder; every set rewrites that file atomically, so a
// value set is on disk when the call returns (the store is small and written rarely).
//
// The file is read on first use, and again whenever the writable folder has changed since.
// A missing file is an empty store; a file that is not a JSON object also loads as empty,
// with a log line, and is replaced by the next set.
//
// A get answers the default when the key is absent or holds another kind of value: an int
// key reads an integral number, float and double keys any number, a bool key a bool and a
// text key a text. Main thread only.
class UserDefault {
public:
    static UserDefault& getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // False when the file could not be written; the value is kept in memory all the same.
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Forgets the values in memory and reads the file again (a restart of the app).
    void reload();
    // Where the store is kept: the current writable folder + "UserDefault.json".
    static std::string filePath();

private:
    UserDefault() = default;
    const Json::Value* find(const std::string& key);
    bool store(const std::string& key, Json::Value value);
    void loadIfNeeded();

    Json::Value values_{Json::objectValue};
    std::string loadedFrom_;
};

} // namespace eng
