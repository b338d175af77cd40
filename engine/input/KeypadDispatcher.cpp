/*
 * Offers the back key to delegates in order of registration until one of them calls takeBackKey.
 * Delegates may add or remove themselves or others during a delivery: removals leave null slots
 * and additions wait, and both are settled when the outermost delivery ends. Delegates are plain
 * pointers, so they must be removed before they are destroyed.
 */
#include "input/KeypadDispatcher.h"

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <algorithm>

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // A delegate removed during a delivery no longer counts as registered, so it can be added
    // again and then goes to the end.
    if (!delegate || isRegistered(delegate)) {
        return;
    }
    (dispatching_ > 0 ? pendingAdds_ : delegates_).push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    // Null out rather than erase, so a delivery in progress keeps its place.
    std::replace(delegates_.begin(), delegates_.end(), delegate, static_cast<KeypadDelegate*>(nullptr));
    pendingAdds_.erase(std::remove(pendingAdds_.begin(), pendingAdds_.end(), delegate), pendingAdds_.end());
    if (dispatching_ == 0) {
        delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
    }
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end() ||
           std::find(pendingAdds_.begin(), pendingAdds_.end(), delegate) != pendingAdds_.end();
}

void KeypadDispatcher::removeAllDelegates() {
    std::fill(delegates_.begin(), delegates_.end(), nullptr);
    pendingAdds_.clear();
    if (dispatching_ == 0) {
        delegates_.clear();
    }
}

void KeypadDispatcher::takeBackKey() {
    // Outside a delivery there is no key to take, so the call does nothing.
    if (dispatching_ > 0) {
        taken_ = true;
    }
}

void KeypadDispatcher::dispatchBackKey() {
    ++dispatching_;
    // A delegate may dispatch again from its callback; saving the flag keeps the inner key's
    // result from ending the outer delivery.
    const bool outerTaken = taken_;
    taken_ = false;
    for (std::size_t i = 0, n = delegates_.size(); i < n && !taken_; ++i) {
        KeypadDelegate* delegate = delegates_[i];
        if (!delegate) {
            continue;
        }
        // Keeps the delegate alive through its own callback if it is a Ref; for others the cast
        // gives null and nothing is retained.
        RefPtr<Ref> keepAlive(dynamic_cast<Ref*>(delegate));
        delegate->onBackKey();
    }
    taken_ = outerTaken;
    --dispatching_;
    if (dispatching_ == 0) {
        delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
        delegates_.insert(delegates_.end(), pendingAdds_.begin(), pendingAdds_.end());
        pendingAdds_.clear();
    }
}

} // namespace eng
