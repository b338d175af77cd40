#pragma once

#include <functional>
#include <string>

// A private folder a package is unpacked into before any of it reaches the patch folder, so a
// package that fails halfway leaves the installed files as they were.
class StagingFolder {
public:
    // Renames one file, true on success: the system's rename, or a stand-in that fails on purpose.
    using Rename = std::function<bool(const std::string& from, const std::string& to)>;
    static bool SystemRename(const std::string& from, const std::string& to);

    explicit StagingFolder(std::string path);

    // With a trailing slash.
    const std::string& path() const { return path_; }

    // Removes what an earlier, interrupted unpack left, and creates the folder empty.
    bool prepare() const;
    // Creates each level of the folder part of relative (everything up to its last "/") under
    // root, outermost first, with ordinary permissions; levels that exist count as created.
    static bool CreateLevels(const std::string& root, const std::string& relative);
    // Moves every file of the folder to the same place under destination, creating folders on
    // the way. Checks first that nothing stands in the way (a file where a folder goes, a folder
    // where a file goes, a symbolic link on the path), so a refusal moves nothing. The files it
    // replaces wait in a folder of their own beside this one until every file is in place; a move
    // that fails midway is undone (the moved files go, the replaced ones come back, the folders it
    // made are removed), so the destination ends as it was.
    bool moveInto(const std::string& destination, const Rename& rename = SystemRename) const;
    // Removes the folder and everything in it.
    void remove() const;

private:
    std::string path_;
};
