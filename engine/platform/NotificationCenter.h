#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Ref;

using NotificationHandler = void (Ref::*)(Ref*);

// Named notifications with an optional object, delivered at once to every observer of that
// name in order of registration. An observer is a target with a member handler, or a target
// with a function (the target then only names the observer for removal).
//
// One registration per target and name: adding again is ignored. Targets are not retained
// while registered (their owner removes them before they go); each is retained for the
// length of its own delivery. During a post, an observer removed before its turn is not
// called, and one added is first called by the next post. Main thread only.
class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    void addObserver(Ref* target, NotificationHandler handler, const std::string& name);
    template <class T> void addObserver(T* target, void (T::*handler)(Ref*), const std::string& name) {
        addObserver(static_cast<Ref*>(target), static_cast<NotificationHandler>(handler), name);
    }
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref*)> handler);

    void removeObserver(Ref* target, const std::string& name);
    // Every registration of the target; the number removed.
    int removeAllObservers(Ref* target);

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer;

    NotificationCenter() = default;
    void add(std::shared_ptr<Observer> observer);
    // Removes the target's registrations of `name`, or all of them when `name` is null.
    int remove(Ref* target, const std::string* name);

    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace eng
