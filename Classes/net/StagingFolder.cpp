/*
 * Holds a package's files apart from the installed ones and then moves them over as one step that
 * either completes or is rolled back. A caller runs prepare(), writes its files below path(),
 * calls moveInto() and finally remove(), since moving leaves the staging folder and its subfolders
 * behind. moveInto() lists and checks everything before it changes the destination, then records
 * each folder and file it adds so that RollBack() can undo them. Paths in those records are
 * relative, so one entry serves the staging, destination and replaced folders alike.
 */
#include "net/StagingFolder.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kFolderMode = 0755;

enum class Kind { Missing, Folder, File, Other };

// lstat, so a symbolic link is never taken for what it points at.
Kind KindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // Only a path that surely does not exist is Missing; one that cannot be examined becomes
        // Other, which the checks below refuse.
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    }
    if (S_ISDIR(info.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

struct Contents {
    std::vector<std::string> folders; // outermost first
    std::vector<std::string> files;
};

// Sorts everything below root into folders and files, with paths relative to root. The iterator
// visits a folder before what it holds, which gives the outermost-first order. A symbolic link or
// special file fails the listing.
bool List(const std::string& root, Contents& contents) {
    std::error_code error;
    fs::recursive_directory_iterator it(root, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string relative = fs::path(it->path()).lexically_relative(root).generic_string();
        const Kind kind = KindOf(it->path().string());
        if (kind == Kind::Folder) {
            contents.folders.push_back(relative);
        } else if (kind == Kind::File) {
            contents.files.push_back(relative);
        } else {
            eng::Log::printf("unexpected entry %s in the staging folder", relative.c_str());
            return false;
        }
    }
    // An error also ends the loop, so this tells a broken listing from a finished one.
    if (error) {
        eng::Log::printf("can not list the staging folder %s: %s", root.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// A folder may meet a folder and a file may meet a file, which is then replaced; other meetings
// are refused while the destination is still untouched.
bool NothingInTheWay(const Contents& contents, const std::string& destination) {
    for (const auto& folder : contents.folders) {
        const Kind kind = KindOf(destination + folder);
        if (kind != Kind::Missing && kind != Kind::Folder) {
            eng::Log::printf("can not install folder %s: something else is in the way", folder.c_str());
            return false;
        }
    }
    for (const auto& file : contents.files) {
        const Kind kind = KindOf(destination + file);
        if (kind != Kind::Missing && kind != Kind::File) {
            eng::Log::printf("can not install file %s: something else is in the way", file.c_str());
            return false;
        }
    }
    return true;
}

// One file moved into the destination, and whether it replaced a file there.
struct Moved {
    std::string file;
    bool replaced;
};

// Puts the destination back as it was before the moves: every moved file goes, every replaced one
// returns, and the folders made for the package (innermost first) are removed when empty.
void RollBack(const std::vector<Moved>& moved, const std::vector<std::string>& madeFolders,
              const std::string& destination, const std::string& replaced,
              const StagingFolder::Rename& rename) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        const std::string installed = destination + it->file;
        // The new file goes first, which frees its name for the old one to return to.
        if (std::remove(installed.c_str()) != 0) {
            eng::Log::printf("can not take %s back out: %s", it->file.c_str(), std::strerror(errno));
        }
        if (it->replaced && !rename(replaced + it->file, installed)) {
            eng::Log::printf("can not put the old %s back", it->file.c_str());
        }
    }
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it) {
        ::rmdir((destination + *it).c_str());
    }
}

} // namespace

bool StagingFolder::SystemRename(const std::string& from, const std::string& to) {
    // A rename works only within one file system, which is why the staging folder sits beside its
    // destination.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        eng::Log::printf("can not rename %s: %s", from.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

StagingFolder::StagingFolder(std::string path) : path_(std::move(path)) {
    if (path_.empty() || path_.back() != '/') {
        path_ += '/';
    }
}

bool StagingFolder::prepare() const {
    remove();
    // An existing folder is an error here, unlike in CreateLevels(): if remove() could not clear
    // old files away, they must not be installed with the new package.
    if (::mkdir(path_.c_str(), kFolderMode) != 0) {
        eng::Log::printf("can not create directory %s", path_.c_str());
        return false;
    }
    return true;
}

bool StagingFolder::CreateLevels(const std::string& root, const std::string& relative) {
    // Each slash ends one level: "a/b/c.png" creates "a/" and then "a/b/", while "c.png" creates
    // nothing.
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        const std::string level = root + relative.substr(0, slash + 1);
        if (::mkdir(level.c_str(), kFolderMode) != 0 && !(errno == EEXIST && KindOf(level) == Kind::Folder)) {
            eng::Log::printf("can not create directory %s", level.c_str());
            return false;
        }
    }
    return true;
}

bool StagingFolder::moveInto(const std::string& destination, const Rename& rename) const {
    Contents contents;
    if (KindOf(destination) != Kind::Folder) {
        eng::Log::printf("can not install into %s: not a folder", destination.c_str());
        return false;
    }
    if (!List(path_, contents) || !NothingInTheWay(contents, destination)) {
        return false;
    }
    // "patch.unpacking_ui/" gets "patch.unpacking_ui.replaced/" as its neighbour, outside the
    // folder just listed.
    const StagingFolder replaced(path_.substr(0, path_.size() - 1) + ".replaced");
    if (!replaced.prepare()) {
        return false;
    }
    std::vector<std::string> madeFolders;
    std::vector<Moved> moved;
    bool ok = true;
    for (const auto& folder : contents.folders) {
        // Noted before creation, while it can still be seen to be missing; folders that were there
        // before are not noted, so a rollback leaves them alone.
        if (KindOf(destination + folder) == Kind::Missing) {
            madeFolders.push_back(folder);
        }
        // The added slash makes CreateLevels() include the folder itself, as it stops at the last
        // slash.
        if (!CreateLevels(destination, folder + "/")) {
            ok = false;
            break;
        }
    }
    for (std::size_t i = 0; ok && i < contents.files.size(); ++i) {
        const std::string& file = contents.files[i];
        const std::string to = destination + file;
        const std::string kept = replaced.path() + file;
        const bool replaces = KindOf(to) == Kind::File;
        // The old file is moved aside before the new one takes its name. If that fails, the new
        // file is not moved.
        if (replaces && !(CreateLevels(replaced.path(), file) && rename(to, kept))) {
            ok = false;
        } else if (!rename(path_ + file, to)) {
            // This file is not yet in moved, so RollBack() would not restore its old version; it
            // is put back here.
            if (replaces && !rename(kept, to)) {
                eng::Log::printf("can not put the old %s back", file.c_str());
            }
            ok = false;
        } else {
            moved.push_back({file, replaces});
        }
        if (!ok) {
            eng::Log::printf("can not move %s into place; the package is taken back out", file.c_str());
        }
    }
    if (!ok) {
        RollBack(moved, madeFolders, destination, replaced.path(), rename);
    }
    // On success this deletes the replaced files for good, so it must wait until no rollback can
    // need them.
    replaced.remove();
    return ok;
}

void StagingFolder::remove() const {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
