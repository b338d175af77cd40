#pragma once

#include <atomic>
#include <string>

// Unpacks a package zip into a folder through a staging folder: every entry is checked and
// written there first, and only when the whole archive unpacked are the files moved into place.
// Entries whose name is refused (see ZipEntryPath) or longer than the name buffer fail the
// package; so do read errors, entries whose data do not match their checksum, and an archive
// whose entries unpack to more than the size limit (counted as written, whatever the archive
// declares). A failure leaves the destination untouched and removes the staging folder.
class PackageUnzipper {
public:
    static constexpr unsigned kNameBufferSize = 512;
    static constexpr unsigned kChunkSize = 8192;
    // A data package is some megabytes; an archive that unpacks to more is refused.
    static constexpr unsigned long long kMaxUnpackedBytes = 256ull << 20;

    // destination ends with "/"; staging is a folder of its own beside it.
    PackageUnzipper(std::string zipPath, std::string destination, std::string staging,
                    unsigned long long maxUnpackedBytes = kMaxUnpackedBytes);

    // Stops early (a failure, quietly) once cancelled is set.
    bool unpack(const std::atomic<bool>& cancelled) const;

private:
    std::string zipPath_;
    std::string destination_;
    std::string staging_;
    unsigned long long maxUnpackedBytes_;
};
