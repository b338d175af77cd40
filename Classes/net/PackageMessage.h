#pragma once

// One report from a package updater's worker (or its version check) to the main thread.
struct PackageMessage {
    enum Kind {
        kSucceeded = 0,        // the package is unpacked and in place
        kRecordDownloaded = 1, // the zip is completely downloaded
        kProgress = 2,         // value: percent of the download
        kError = 3,            // value: a PackageUpdater::ErrorCode
    };

    Kind kind;
    int value;
};
