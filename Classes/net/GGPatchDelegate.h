#pragma once

#include "net/PackageUpdater.h"

// What the patcher tells the screen that waits for it (the title scene), on the main thread. A
// listener that goes away unregisters itself, so the patcher never reports to a destroyed one.
class GGPatchDelegate {
public:
    virtual ~GGPatchDelegate();

    // A short status line: "Update Checking... (1/1)", "Downloading...40%  (1/1)",
    // "Update Success!! (1/1)", or "out" when every package was already done.
    virtual void OnProgress(const char* text) = 0;
    // Every package is up to date; the data can be loaded.
    virtual void OnSuccess() = 0;
    // Patching stopped. kNetwork can be retried with DoPatch(true); the others cannot.
    virtual void OnFailed(PackageUpdater::ErrorCode code) = 0;
};
