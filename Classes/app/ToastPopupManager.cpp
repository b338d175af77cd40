#include "app/ToastPopupManager.h"

#include "base/Director.h"
#include "nodes/Scene.h"

namespace {

// The layer toasts go on; null without a running scene or a layer to hold them.
eng::Node* ToastHolder() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    for (eng::Node* child : scene->getChildren()) {
        if (child->getTag() != ToastPopupManager::kSkippedLayerTag) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

ToastPopupManager* ToastPopupManager::sharedToastPopupManager() {
    // Never destroyed, so a toast finishing during teardown still finds it.
    static ToastPopupManager* const instance = new ToastPopupManager();
    return instance;
}

void ToastPopupManager::AddToast(int stringId, const char* text) {
    m_queue.push_back({stringId, text ? text : ""});
    if (!GetShowingToast()) {
        m_showing.reset();
        ShowNext();
    }
}

ToastPopup* ToastPopupManager::GetShowingToast() const {
    // A toast whose scene has gone never finishes; it no longer holds the queue up.
    return m_showing && m_showing->isRunning() ? m_showing.get() : nullptr;
}

void ToastPopupManager::ShowNext() {
    while (!m_queue.empty()) {
        eng::Node* holder = ToastHolder();
        if (!holder) {
            return;
        }
        const Entry entry = m_queue.front();
        m_queue.pop_front();
        ToastPopup* toast = ToastPopup::create(entry.stringId, entry.text.c_str());
        if (!toast) {
            continue;
        }
        toast->SetManageParent(false);
        toast->SetFinishCallback([this] { OnToastFinished(); });
        holder->addChild(toast, kToastZOrder);
        m_showing = toast;
        return;
    }
}

void ToastPopupManager::OnToastFinished() {
    m_showing.reset();
    ShowNext();
}
