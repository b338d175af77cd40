/*
 * Turns the name of a zip entry into a clean path relative to the unpack folder, or refuses it and
 * leaves the result empty.
 */
#include "net/ZipEntryPath.h"

#include <cctype>

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool HasDriveLetter(const std::string& name) {
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

} // namespace

bool ZipEntryPath::Normalise(const std::string& name, std::string& relative) {
    relative.clear();
    if (name.empty() || name[0] == '/' || HasDriveLetter(name)) {
        return false;
    }
    for (char c : name) {
        if (c == '\\' || IsControl(c)) {
            return false;
        }
    }
    std::string path;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) {
            slash = name.size();
        }
        const std::string step = name.substr(start, slash - start);
        start = slash + 1;
        // Empty and "." steps add nothing, so "a//./b" becomes "a/b".
        if (step.empty() || step == ".") {
            continue;
        }
        // Refused rather than resolved, so even "a/../b", which would stay inside the folder,
        // fails.
        if (step == "..") {
            return false;
        }
        if (!path.empty()) {
            path += '/';
        }
        path += step;
    }
    if (path.empty()) {
        return false;
    }
    // The loop drops a final slash, so it is put back to keep "a/b/" distinct from a file named
    // "a/b".
    if (name.back() == '/') {
        path += '/';
    }
    relative = path;
    return true;
}
