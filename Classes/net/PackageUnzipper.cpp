/*
 * Unpacks a zip into a staging folder and moves the result to the destination only when every
 * entry came out whole. unpack() drives ExtractAll(), which checks each entry's path and creates
 * its folders, and ExtractCurrent(), which copies the bytes in chunks. One UnpackBudget is shared
 * by all entries, so the limit holds for the archive as a whole. A failure or a cancel makes the
 * step return false, and that ends the unpacking.
 */
#include "net/PackageUnzipper.h"

#include "base/Log.h"
#include "net/StagingFolder.h"
#include "net/ZipEntryPath.h"

#include <cstdio>
#include <minizip/unzip.h>
#include <vector>

namespace {

// What an archive may still write before it passes the size limit.
struct UnpackBudget {
    unsigned long long left;

    bool Take(std::size_t bytes) {
        // Compared before subtracting, as the unsigned count would wrap. With 10 left, 4 leaves 6;
        // a following 7 is refused and drops it to 0, so no later bytes pass either.
        if (bytes > left) {
            left = 0;
            return false;
        }
        left -= bytes;
        return true;
    }
};

// Copies the current entry of zip to target.
bool ExtractCurrent(unzFile zip, const std::string& name, const std::string& target,
                    const std::atomic<bool>& cancelled, UnpackBudget& budget) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        eng::Log::printf("can not open file %s", name.c_str());
        return false;
    }
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        eng::Log::printf("can not open destination file %s", target.c_str());
        unzCloseCurrentFile(zip);
        return false;
    }
    std::vector<char> chunk(PackageUnzipper::kChunkSize);
    bool ok = true;
    for (;;) {
        if (cancelled) {
            ok = false;
            break;
        }
        const int read = unzReadCurrentFile(zip, chunk.data(), PackageUnzipper::kChunkSize);
        if (read < 0) {
            eng::Log::printf("can not read zip file %s, error code is %d", name.c_str(), read);
            ok = false;
            break;
        }
        if (read == 0) {
            break;
        }
        // Counts the bytes really unpacked, not the size the archive states for the entry.
        if (!budget.Take(static_cast<std::size_t>(read))) {
            eng::Log::printf("refused package: it unpacks to more than its size limit (at %s)", name.c_str());
            ok = false;
            break;
        }
        if (std::fwrite(chunk.data(), 1, static_cast<std::size_t>(read), out) !=
            static_cast<std::size_t>(read)) {
            eng::Log::printf("can not write destination file %s", target.c_str());
            ok = false;
            break;
        }
    }
    // Buffered data may only reach the disk in fclose(), so a full disk can first show here. The
    // call stands before ok in the condition so that the file is closed after a failure too.
    if (std::fclose(out) != 0 && ok) {
        eng::Log::printf("can not write destination file %s", target.c_str());
        ok = false;
    }
    // Closing checks the entry's checksum once the whole entry was read.
    const int closed = unzCloseCurrentFile(zip);
    if (ok && closed != UNZ_OK) {
        eng::Log::printf("can not read zip file %s, error code is %d", name.c_str(), closed);
        ok = false;
    }
    return ok;
}

bool ExtractAll(unzFile zip, const std::string& zipPath, const std::string& root,
                const std::atomic<bool>& cancelled, UnpackBudget& budget) {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        eng::Log::printf("can not read file global info of %s", zipPath.c_str());
        return false;
    }
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        if (cancelled) {
            return false;
        }
        char name[PackageUnzipper::kNameBufferSize];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            eng::Log::printf("can not read file info");
            return false;
        }
        // A name that fills the buffer arrives cut short and unterminated.
        if (info.size_filename >= sizeof name) {
            eng::Log::printf("refused zip entry: name of %lu bytes is too long", info.size_filename);
            return false;
        }
        // The explicit length keeps a zero byte inside the name, so Normalise() sees the name in
        // full.
        const std::string entry(name, info.size_filename);
        std::string relative;
        if (!ZipEntryPath::Normalise(entry, relative)) {
            eng::Log::printf("refused zip entry \"%s\": not a plain relative path", entry.c_str());
            return false;
        }
        if (!StagingFolder::CreateLevels(root, relative)) {
            return false;
        }
        // A trailing slash marks a folder, which has no bytes to extract. The paths are joined
        // without a separator, so root has to end in one.
        if (relative.back() != '/' && !ExtractCurrent(zip, entry, root + relative, cancelled, budget)) {
            return false;
        }
        // The last entry has no successor and moving on would return an error: of 3 entries, only
        // the first two advance.
        if (i + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) {
            eng::Log::printf("can not read next file");
            return false;
        }
    }
    return true;
}

} // namespace

PackageUnzipper::PackageUnzipper(std::string zipPath, std::string destination, std::string staging,
                                 unsigned long long maxUnpackedBytes)
    : zipPath_(std::move(zipPath)), destination_(std::move(destination)), staging_(std::move(staging)),
      maxUnpackedBytes_(maxUnpackedBytes) {}

bool PackageUnzipper::unpack(const std::atomic<bool>& cancelled) const {
    unzFile zip = unzOpen64(zipPath_.c_str());
    if (!zip) {
        eng::Log::printf("can not open downloaded zip file %s", zipPath_.c_str());
        return false;
    }
    const StagingFolder staging(staging_);
    UnpackBudget budget{maxUnpackedBytes_};
    bool ok = staging.prepare() && ExtractAll(zip, zipPath_, staging.path(), cancelled, budget);
    unzClose(zip);
    // The flag is read once more because it may have been set after the last entry; once
    // moveInto() has begun, this method no longer looks at it.
    ok = ok && !cancelled && staging.moveInto(destination_);
    staging.remove();
    return ok;
}
