#pragma once

#include <string>
#include <vector>

namespace eng {

// Where files are found and how local files are written.
// Resource names are looked up in the search roots in order (the patch folder first, then
// the app package's folder); absolute paths are used as they are. Local files the game writes
// go through writeFileAtomically: a temporary file beside the target, then a rename, so a
// crash never leaves half a file and a failed write leaves the old file whole.
// Main thread only, except that workers may read and write files while the folders stay unchanged.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The writable folder, always with a trailing slash; created (with its parents) when set.
    // Until the host or a test sets it, it is "eng-writable/" under $TMPDIR (or /tmp).
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Folders searched for resources, in order.
    void setSearchRoots(const std::vector<std::string>& roots);
    const std::vector<std::string>& getSearchRoots() const { return roots_; }
    // Changes whenever the search roots or the writable folder are set, so that a cache of lookups
    // knows its answers may have gone stale.
    unsigned getLookupGeneration() const { return lookupGeneration_; }

    // The first search root holding a regular file of that name, or the name itself when none
    // does; absolute names are returned as they are. The reads below resolve names this way.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    // Whole file, into the room `out` already has where it is enough. False when it cannot be read: a
    // missing file or one that is not a regular file leaves `out` as it was, a read that fails part way
    // leaves it empty.
    bool getFileData(const std::string& path, std::string& out) const;
    // Writes a temporary file beside `path`, syncs it and renames it over `path`. False (with a
    // log line) when any step fails; the old file is then untouched and no temporary is left.
    bool writeFileAtomically(const std::string& path, const std::string& data) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

private:
    FileUtils();
    std::string writable_;
    std::vector<std::string> roots_;
    unsigned lookupGeneration_ = 0;
};

} // namespace eng
