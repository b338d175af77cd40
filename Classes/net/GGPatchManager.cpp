/*
 * Works through g_vPatchList one updater at a time. DoPatch() starts a package, the updater
 * answers through onProgress(), onError() or onSuccess(), and NextOrFinish() then starts the
 * following package or reports OnSuccess(). m_nCurIndex is the package under way and m_nNextIndex
 * the one the next DoPatch() takes. Reports have to arrive after update() has returned: DoPatch()
 * advances the index and the budget only then, and a handler may destroy the updater.
 */
#include "net/GGPatchManager.h"

#include "net/GGPatchDelegate.h"
#include "net/StagingFolder.h"
#include "platform/FileUtils.h"

#include <cstdio>

std::vector<std::string> g_vPatchList;

namespace {

constexpr unsigned kConnectionTimeout = 3;
constexpr char kPatchFolder[] = "Resources/";
// A package that cannot be written or unpacked gets one fresh start before patching gives up.
constexpr int kMaxRestarts = 1;

int PackageCount() {
    return static_cast<int>(g_vPatchList.size());
}

} // namespace

GGPatchManager* GGPatchManager::sharedPatchManager() {
    // The lambda runs only for the first call, so later callers cannot reset a batch under way
    // through init().
    static GGPatchManager* instance = [] {
        auto* manager = new GGPatchManager();
        manager->init();
        return manager;
    }();
    return instance;
}

GGPatchManager::GGPatchManager() {
    if (g_vPatchList.empty()) {
        g_vPatchList.push_back("Data");
    }
}

void GGPatchManager::init() {
    ResetBatch();
    m_nRestarts = 0;
}

// Leaves m_nRestarts and m_strVersion alone, so that Restart() can rewind the list without losing
// count of its tries.
void GGPatchManager::ResetBatch() {
    m_pUpdater.reset();
    m_nPercent = 0;
    m_nNextIndex = 0;
    m_nCurIndex = 0;
    m_nPercentBudget = 0;
    m_bProgressReported = true;
}

void GGPatchManager::RemoveDelegate(const GGPatchDelegate* delegate) {
    if (m_pDelegate == delegate) {
        m_pDelegate = nullptr;
    }
}

void GGPatchManager::DoPatch(bool retry) {
    // The index and the budget stay as they are, since the same package runs again.
    if (retry && m_pUpdater) {
        m_pUpdater->update();
        return;
    }
    if (m_nNextIndex >= PackageCount()) {
        if (m_pDelegate) {
            m_pDelegate->OnProgress("out");
        }
        return;
    }
    const std::string writable = eng::FileUtils::getInstance().getWritablePath();
    StagingFolder::CreateLevels(writable, kPatchFolder);
    // If no version is cached yet, this is the last chance to read it from the old updater.
    FillCachedVersion();

    m_pUpdater.reset();
    m_nPercent = 0;
    m_nPercentBudget = 0;
    m_nCurIndex = m_nNextIndex;
    const std::string storage = writable + kPatchFolder;
    m_pUpdater = std::make_unique<PackageUpdater>(m_nNextIndex, m_strPatchURL.c_str(),
                                                  g_vPatchList[m_nNextIndex].c_str(), storage.c_str());
    m_pUpdater->setDelegate(this);
    m_pUpdater->setConnectionTimeout(kConnectionTimeout);
    m_pUpdater->update();
    // Each updater adds a share of 100 that onProgress() divides by: 40 of 100 shows as 40%.
    m_nPercentBudget += 100;
    if (!retry) {
        ++m_nNextIndex;
    }
    FillCachedVersion();
}

void GGPatchManager::onProgress(int /*index*/, int percent) {
    if (percent > 0) {
        m_nPercent = percent;
    }
    const int stored = m_pUpdater ? m_nPercent : 0;
    const double shown = m_nPercentBudget > 0 ? static_cast<double>(stored) / m_nPercentBudget * 100 : 0;
    char text[64];
    std::snprintf(text, sizeof text, "Downloading...%.0f%%  (%d/%d)", shown, m_nCurIndex + 1, PackageCount());
    Report(text);
    FillCachedVersion();
}

void GGPatchManager::onError(int index, PackageUpdater::ErrorCode code) {
    switch (code) {
    case PackageUpdater::kNoNewVersion:
        // The version has to be read before the updater is released, and the line reported before
        // NextOrFinish() moves m_nCurIndex on.
        FillCachedVersion();
        if (m_pUpdater && m_pUpdater->getIndex() == index) {
            m_pUpdater.reset();
        }
        m_nPercentBudget -= 100;
        ReportStep("Update Checking... (%d/%d)");
        NextOrFinish();
        break;
    case PackageUpdater::kCreateFile:
    case PackageUpdater::kUncompress:
        Restart(code);
        break;
    case PackageUpdater::kNetwork:
        if (m_pDelegate) {
            m_pDelegate->OnFailed(code);
        }
        break;
    }
    FillCachedVersion();
}

void GGPatchManager::onSuccess(int index) {
    if (m_pUpdater && m_pUpdater->getIndex() == index) {
        m_strVersion = m_pUpdater->getVersion();
        m_pUpdater.reset();
    }
    NextOrFinish();
    // After the last package this line reaches the listener behind its OnSuccess(), unless the
    // listener unregistered there.
    ReportStep("Update Success!! (%d/%d)");
    FillCachedVersion();
}

void GGPatchManager::Restart(PackageUpdater::ErrorCode code) {
    if (code == PackageUpdater::kCreateFile && m_pUpdater) {
        m_pUpdater->deleteVersion();
    }
    // m_nRestarts is cleared only by init(), so the whole list shares one restart: the first
    // failure finds 0 and starts over at package 0, the second finds 1 and gives up.
    if (m_nRestarts >= kMaxRestarts) {
        m_pUpdater.reset();
        if (m_pDelegate) {
            m_pDelegate->OnFailed(code);
        }
        return;
    }
    const int restarts = m_nRestarts + 1;
    ResetBatch();
    m_nRestarts = restarts;
    DoPatch(false);
}

void GGPatchManager::NextOrFinish() {
    if (m_nCurIndex + 1 < PackageCount()) {
        DoPatch(false);
    } else if (m_pDelegate) {
        m_pDelegate->OnSuccess();
    }
}

void GGPatchManager::Report(const char* text) {
    if (m_pDelegate) {
        m_pDelegate->OnProgress(text);
    }
    m_bProgressReported = true;
}

void GGPatchManager::ReportStep(const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, m_nCurIndex + 1, PackageCount());
    Report(text);
}

void GGPatchManager::FillCachedVersion() {
    if (m_strVersion.empty() && m_pUpdater) {
        m_strVersion = m_pUpdater->getVersion();
    }
}
