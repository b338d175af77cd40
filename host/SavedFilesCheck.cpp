/*
 * Reads the saved files straight from the folder and describes what is wrong as text, an empty
 * string meaning nothing was found. The four checks are independent and their findings are joined,
 * so one broken file does not hide another. Nothing is kept between calls and nothing is written,
 * so the check can be repeated after every frame.
 */
#include "SavedFilesCheck.h"

#include "data/JsonRead.h"
#include "data/TutorialManager.h"

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <json/value.h>
#include <memory>
#include <sstream>

namespace {

// False when the file is not there.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

// Puts the separator only between two non-empty parts, so a single finding stands alone and none
// at all stays empty.
std::string joined(std::string a, const std::string& b) {
    if (!a.empty() && !b.empty()) {
        a += "; ";
    }
    return a + b;
}

} // namespace

SavedFilesCheck::SavedFilesCheck(std::string folder) : folder_(std::move(folder)) {
    // File names are appended directly to the folder. An empty folder stays empty, because a slash
    // would turn it into the root.
    if (!folder_.empty() && folder_.back() != '/') {
        folder_ += '/';
    }
}

std::string SavedFilesCheck::check() const {
    std::string problems = checkJson("ClientConfig.txt");
    problems = joined(problems, checkJson("userdata.dat"));
    problems = joined(problems, checkTutorial());
    return joined(problems, checkNoTemporaryFile());
}

std::string SavedFilesCheck::checkJson(const char* name) const {
    std::string text;
    if (!readFile(folder_ + name, text)) {
        return {};
    }
    Json::Value root;
    // Valid JSON is not enough: an array or a bare number is reported too.
    if (!JsonRead::Parse(text.data(), text.size(), root) || !root.isObject()) {
        return std::string(name) + " is no JSON object (" + std::to_string(text.size()) + " bytes)";
    }
    return {};
}

std::string SavedFilesCheck::checkTutorial() const {
    std::string bytes;
    if (!readFile(folder_ + "tutorialdata.sav", bytes)) {
        return {};
    }
    for (const char byte : bytes) {
        // These are raw byte values, so the characters '0' and '1' would be rejected.
        if (byte != 0 && byte != 1) {
            return "tutorialdata.sav holds a byte other than 0 or 1";
        }
    }
    // The manager writes every step it knows; a shorter file was cut.
    if (const TutorialManager* tutorial = TutorialManager::GetInstance()) {
        // The caller owns the returned array, and unique_ptr frees it with delete[]. Its length
        // gives the number of steps; a length of zero offers nothing to compare with.
        const std::unique_ptr<char[]> flags(tutorial->GetClearDataString());
        const std::size_t steps = std::strlen(flags.get());
        if (steps > 0 && bytes.size() != steps) {
            return "tutorialdata.sav holds " + std::to_string(bytes.size()) + " steps, the tutorial " +
                   std::to_string(steps);
        }
    }
    return {};
}

std::string SavedFilesCheck::checkNoTemporaryFile() const {
    DIR* folder = opendir(folder_.c_str());
    // A folder that cannot be opened counts as having no leftovers.
    if (!folder) {
        return {};
    }
    std::string problems;
    while (const dirent* entry = readdir(folder)) {
        // Atomic writes go to "NAME.tmpXXXXXX" and are renamed when whole.
        if (std::strstr(entry->d_name, ".tmp")) {
            problems = joined(problems, std::string("unfinished write ") + entry->d_name);
        }
    }
    closedir(folder);
    return problems;
}
