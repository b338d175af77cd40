#include "net/StagingFolder.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kFolderMode = 0755;

enum class Kind { Missing, Folder, File, Other };

// lstat, so a symbolic link is never taken for what it points at.
Kind KindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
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
    if (error) {
        eng::Log::printf("can not list the staging folder %s: %s", root.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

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

} // namespace

StagingFolder::StagingFolder(std::string path) : path_(std::move(path)) {
    if (path_.empty() || path_.back() != '/') {
        path_ += '/';
    }
}

bool StagingFolder::prepare() const {
    remove();
    if (::mkdir(path_.c_str(), kFolderMode) != 0) {
        eng::Log::printf("can not create directory %s", path_.c_str());
        return false;
    }
    return true;
}

bool StagingFolder::CreateLevels(const std::string& root, const std::string& relative) {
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

bool StagingFolder::moveInto(const std::string& destination) const {
    Contents contents;
    if (KindOf(destination) != Kind::Folder) {
        eng::Log::printf("can not install into %s: not a folder", destination.c_str());
        return false;
    }
    if (!List(path_, contents) || !NothingInTheWay(contents, destination)) {
        return false;
    }
    for (const auto& folder : contents.folders) {
        if (!CreateLevels(destination, folder + "/")) {
            return false;
        }
    }
    for (const auto& file : contents.files) {
        const std::string from = path_ + file;
        const std::string to = destination + file;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            eng::Log::printf("can not move %s into place: %s", file.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

void StagingFolder::remove() const {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
