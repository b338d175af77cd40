#pragma once

#include "net/PackageUpdater.h"

// How a package updater reports to its owner, on the main thread, one report per frame.
// An owner may destroy the reporting updater from inside any of these calls.
class PackageUpdaterDelegate {
public:
    virtual ~PackageUpdaterDelegate() = default;

    virtual void onError(int /*index*/, PackageUpdater::ErrorCode /*code*/) {}
    virtual void onProgress(int /*index*/, int /*percent*/) {}
    virtual void onSuccess(int /*index*/) {}
};
