#include "platform/FileUtils.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// An empty folder name means the working directory.
std::string withTrailingSlash(std::string path) {
    if (path.empty()) {
        return "./";
    }
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A folder of its own under the system temp folder, so that a run that never sets the
// writable path does not scatter files into the working directory.
std::string defaultWritablePath() {
    const char* temp = std::getenv("TMPDIR");
    std::string root = temp && *temp ? temp : "/tmp";
    return withTrailingSlash(root) + "eng-writable/";
}

} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    setWritablePath(defaultWritablePath());
}

std::string FileUtils::getWritablePath() const {
    return writable_;
}

void FileUtils::setWritablePath(const std::string& path) {
    writable_ = withTrailingSlash(path);
    ++lookupGeneration_;
    if (!createDirectory(writable_)) {
        Log::printf("FileUtils: cannot create the writable folder %s", writable_.c_str());
    }
}

void FileUtils::setSearchRoots(const std::vector<std::string>& roots) {
    ++lookupGeneration_;
    roots_.clear();
    for (const auto& root : roots) {
        roots_.push_back(withTrailingSlash(root));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolutePath(name)) {
        return name;
    }
    for (const auto& root : roots_) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(fullPathForFilename(path));
}

bool FileUtils::getFileData(const std::string& path, std::string& out) const {
    const std::string full = fullPathForFilename(path);
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Straight into the result, in the room it already has where that is enough; a file that grows
    // while it is read is read to its end.
    out.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t size = 0;
    bool ok = true;
    for (;;) {
        if (size == out.size()) {
            out.resize(out.size() * 2);
        }
        const ssize_t got = ::read(fd, out.data() + size, out.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    out.resize(ok ? size : 0);
    return ok;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) const {
    // The temporary file sits beside the target so that the rename never crosses file systems.
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::printf("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; local files are ordinary files of the app.
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Log::printf("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(error));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    // Every missing folder along the way, as `mkdir -p` does.
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        partial = path.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtils::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

} // namespace eng
