/*
 * Reads and writes typed settings through one JSON object held in memory. Each getter goes through
 * find and each setter through store, and both first call loadIfNeeded, which reloads when the
 * file path differs from the one last loaded. Getters check the stored type before converting, so
 * a mismatch yields the default instead of a conversion. Setters change the object in memory and
 * then write the whole of it out.
 */
#include "platform/UserDefault.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <memory>

namespace eng {

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

std::string UserDefault::filePath() {
    return FileUtils::getInstance().getWritablePath() + "UserDefault.json";
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Json::Value* value = find(key);
    // isInt also accepts a whole-valued real in int range: 3.0 reads as 3, while 2.5 or 3000000000
    // gives the default.
    return value && value->isInt() ? value->asInt() : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Json::Value* value = find(key);
    return value && value->isBool() ? value->asBool() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Json::Value* value = find(key);
    return value && value->isNumeric() ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Json::Value* value = find(key);
    return value && value->isNumeric() ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Json::Value* value = find(key);
    return value && value->isString() ? value->asString() : defaultValue;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    return store(key, Json::Value(value));
}

bool UserDefault::setBoolForKey(const std::string& key, bool value) {
    return store(key, Json::Value(value));
}

bool UserDefault::setFloatForKey(const std::string& key, float value) {
    // Widening is exact, but the file shows the double's digits: 0.1f is stored as about
    // 0.10000000149.
    return store(key, Json::Value(static_cast<double>(value)));
}

bool UserDefault::setDoubleForKey(const std::string& key, double value) {
    return store(key, Json::Value(value));
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    return store(key, Json::Value(value));
}

void UserDefault::reload() {
    // Recorded before any early return, so a missing or unreadable file counts as loaded and is
    // not tried again on every access.
    loadedFrom_ = filePath();
    values_ = Json::Value(Json::objectValue);
    const FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(loadedFrom_)) {
        return;
    }
    std::string text;
    if (!files.getFileData(loadedFrom_, text)) {
        Log::printf("UserDefault: cannot read %s; starting empty", loadedFrom_.c_str());
        return;
    }
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    // Valid JSON such as an array is refused too, because the lookups by key in find and store
    // need an object.
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors) || !parsed.isObject()) {
        Log::printf("UserDefault: %s is not a JSON object; starting empty", loadedFrom_.c_str());
        return;
    }
    values_ = std::move(parsed);
}

const Json::Value* UserDefault::find(const std::string& key) {
    loadIfNeeded();
    // Unlike operator[], this does not insert a missing key. The pointer leads into values_, so it
    // must be used before the next set or reload.
    return values_.find(key.data(), key.data() + key.size());
}

bool UserDefault::store(const std::string& key, Json::Value value) {
    // Must come before the change: the write replaces the whole file, so keys not yet loaded would
    // be lost.
    loadIfNeeded();
    values_[key] = std::move(value);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    return FileUtils::getInstance().writeFileAtomically(loadedFrom_, Json::writeString(builder, values_));
}

void UserDefault::loadIfNeeded() {
    // After a change of folder the old values are dropped from memory, including any whose write
    // had failed.
    if (loadedFrom_ != filePath()) {
        reload();
    }
}

} // namespace eng
