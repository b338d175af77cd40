#pragma once

#include "app/ToastPopup.h"
#include "base/RefPtr.h"

#include <cstddef>
#include <deque>
#include <string>

// The queue of toasts: shown one at a time, first in first out, each on the running scene's first
// layer not tagged kSkippedLayerTag, at z-order 65, without taking anything from that layer; the next
// starts when one has gone. A toast that left with its scene before it had finished counts as gone at
// the next AddToast.
class ToastPopupManager {
public:
    static constexpr int kSkippedLayerTag = 1000;
    static constexpr int kToastZOrder = 65;

    static ToastPopupManager* sharedToastPopupManager();
    ToastPopupManager(const ToastPopupManager&) = delete;
    ToastPopupManager& operator=(const ToastPopupManager&) = delete;

    // A toast of the string id's text, or with stringId -1 of the text; shown at once when none is
    // showing. One that cannot be built (an id without text) is logged and skipped.
    void AddToast(int stringId, const char* text);

    // The toast on screen, or null.
    ToastPopup* GetShowingToast() const;
    // Toasts waiting behind the one on screen.
    std::size_t GetQueuedCount() const { return m_queue.size(); }

private:
    ToastPopupManager() = default;

    struct Entry {
        int stringId;
        std::string text;
    };

    void ShowNext();
    void OnToastFinished();

    std::deque<Entry> m_queue;
    eng::RefPtr<ToastPopup> m_showing;
};
