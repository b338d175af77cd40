/*
 * Delivers named notifications synchronously from one flat list. Both addObserver overloads fill
 * an Observer, with either the member handler or the function set, and pass it to add, which
 * rejects incomplete and duplicate entries. Both removal methods share remove, which marks an
 * entry as unregistered and takes it off the list. A post works on its own list of shared
 * pointers, so handlers may add, remove or post again while it runs.
 */
#include "platform/NotificationCenter.h"

#include "base/Ref.h"
#include "base/RefPtr.h"

#include <algorithm>

namespace eng {

struct NotificationCenter::Observer {
    Ref* target = nullptr;
    std::string name;
    NotificationHandler member = nullptr;
    std::function<void(Ref*)> function;
    // Cleared on removal, so that a post already holding this observer skips it.
    bool registered = true;
};

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(Ref* target, NotificationHandler handler, const std::string& name) {
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->member = handler;
    add(std::move(observer));
}

void NotificationCenter::addObserver(Ref* target, const std::string& name,
                                     std::function<void(Ref*)> handler) {
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->function = std::move(handler);
    add(std::move(observer));
}

void NotificationCenter::add(std::shared_ptr<Observer> observer) {
    // An entry needs a target and something to call; otherwise it is dropped without a log line.
    if (!observer->target || (!observer->member && !observer->function)) {
        return;
    }
    for (const auto& existing : observers_) {
        // The handler is not compared: a second one for the same target and name is dropped and
        // the first stays in force.
        if (existing->target == observer->target && existing->name == observer->name) {
            return;
        }
    }
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    remove(target, &name);
}

int NotificationCenter::removeAllObservers(Ref* target) {
    return remove(target, nullptr);
}

int NotificationCenter::remove(Ref* target, const std::string* name) {
    int removed = 0;
    // The predicate also marks and counts. remove_if applies it exactly once to each element, so
    // the count is exact.
    auto matches = [&](const std::shared_ptr<Observer>& observer) {
        if (observer->target != target || (name && observer->name != *name)) {
            return false;
        }
        observer->registered = false;
        ++removed;
        return true;
    };
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), matches), observers_.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Iterating observers_ directly would break as soon as a handler added or removed an entry,
    // since both can invalidate its iterators.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : observers_) {
        if (observer->name == name) {
            receivers.push_back(observer);
        }
    }
    for (const auto& observer : receivers) {
        if (!observer->registered) {
            continue;
        }
        // The handler may drop the last other reference to its target; this one keeps the target
        // alive until the call returns.
        const RefPtr<Ref> keepAlive(observer->target);
        if (observer->function) {
            observer->function(object);
        } else {
            (observer->target->*observer->member)(object);
        }
    }
}

} // namespace eng
