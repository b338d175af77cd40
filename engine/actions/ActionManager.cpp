#include "actions/ActionManager.h"

#include "actions/Action.h"
#include "base/RefPtr.h"
#include "nodes/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions; // a null slot is an action removed during a step
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& element : elements_) {
        if (!element->removed && element->target.get() == target) {
            return element.get();
        }
    }
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* element = find(target);
    if (!element) {
        auto created = std::make_shared<Element>();
        created->target = target;
        created->paused = paused;
        elements_.push_back(created);
        element = created.get();
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_) {
        element->actions.assign(element->actions.size(), RefPtr<Action>());
        element->removed = true;
    }
    dropEmptyElements();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        for (auto& slot : element->actions) {
            slot.reset();
        }
        element->removed = true;
        dropEmptyElements();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (auto& element : elements_) {
        for (auto& slot : element->actions) {
            if (slot.get() == action) {
                slot.reset();
                dropEmptyElements();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (auto& slot : element->actions) {
            if (slot && slot->getTag() == tag) {
                slot.reset();
                break;
            }
        }
        dropEmptyElements();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (const auto& slot : element->actions) {
            if (slot && slot->getTag() == tag) {
                return slot.get();
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](const auto& a) { return bool(a); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::update(float dt) {
    ++updating_;
    const auto snapshot = elements_;
    for (const auto& element : snapshot) {
        if (element->removed || element->paused) {
            continue;
        }
        RefPtr<Node> keepTarget = element->target;
        for (std::size_t i = 0, n = element->actions.size(); i < n && !element->removed; ++i) {
            RefPtr<Action> action = element->actions[i];
            if (!action) {
                continue;
            }
            action->step(dt);
            // The action may have been removed (or its target's actions stopped) inside its step.
            if (element->actions.size() > i && element->actions[i].get() == action.get() && action->isDone()) {
                action->stop();
                element->actions[i].reset();
            }
        }
    }
    --updating_;
    dropEmptyElements();
}

void ActionManager::dropEmptyElements() {
    if (updating_ > 0) {
        return;
    }
    for (auto& element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const auto& a) { return !a; }),
                      actions.end());
        if (actions.empty()) {
            element->removed = true;
        }
    }
    // Releasing a target can destroy it, and its destructor calls back in here: detach first.
    std::vector<std::shared_ptr<Element>> dropped;
    auto keep = std::stable_partition(elements_.begin(), elements_.end(),
                                      [](const auto& e) { return !e->removed; });
    dropped.assign(keep, elements_.end());
    elements_.erase(keep, elements_.end());
}

} // namespace eng
