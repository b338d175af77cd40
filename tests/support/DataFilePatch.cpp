/*
 * Lets a test put its own version of a data file in the writable folder and count the log lines
 * that match a text.
 */
#include "DataFilePatch.h"

#include "DataFileKey.h"
#include "base/Log.h"
#include "net/GGEncryptManager.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <vector>

namespace testing_support {

bool WritePatchedDataFile(const std::string& writable, const std::string& name, const std::string& text,
                          bool encipher) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The folder must end in a slash, as none is added: "t/" and "data/a" give
    // "t/Resources/data/a".
    const std::string path = writable + "Resources/" + name;
    if (!files.createDirectory(path.substr(0, path.rfind('/')))) {
        return false;
    }
    const std::string bytes =
        encipher ? GGEncryptManager::sharedEncrytManager()->Encrypt(text, std::string(kDataFileKey)) : text;
    return files.writeFileAtomically(path, bytes);
}

int CountLogLines(const std::string& fragment) {
    const std::vector<std::string> lines = eng::Log::lines();
    // A line counts once however often it holds the fragment.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

} // namespace testing_support
