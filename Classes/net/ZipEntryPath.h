#pragma once

#include <string>

// Turns the name of a zip entry into a path relative to the folder it unpacks into, or refuses
// it. Refused: an empty name, an absolute one, a drive letter, a backslash, a control character,
// and any ".." step, so nothing can land outside the folder. "." steps and doubled slashes are
// dropped. A name that ends with "/" is a folder, and its path keeps the slash.
class ZipEntryPath {
public:
    static bool Normalise(const std::string& name, std::string& relative);
};
