/*
 * Steps the running actions target by target and lets go of those that finish. An element holds
 * one target with its actions, and a map leads from a target to its live element. A step may call
 * back in to add or remove actions, so during update a removal only empties slots and marks
 * elements; dropEmptyElements compacts the lists afterwards. Each element is allocated on its own,
 * so pointers to it survive growth of the list.
 */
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
    // Makes update skip an element that still sits in elements_.
    bool removed = false;
    // Listed in emptied_.
    bool emptied = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found != byTarget_.end() ? found->second : nullptr;
}

void ActionManager::release(RefPtr<Action>& slot) {
    if (updating_ > 0 && slot) {
        // The action may be the one whose step is on the stack, so its reference is moved, not
        // dropped.
        released_.push_back(std::move(slot));
    }
    slot.reset();
}

void ActionManager::markEmptied(Element* element) {
    // Several slots may empty in one step, but the element is listed once.
    if (!element->emptied) {
        element->emptied = true;
        emptied_.push_back(element);
    }
}

void ActionManager::retire(Element* element) {
    element->removed = true;
    retiredAny_ = true;
    const auto found = byTarget_.find(element->target.get());
    // The target may have got a new element since this one was retired, so the entry goes only if
    // it is this element's own.
    if (found != byTarget_.end() && found->second == element) {
        byTarget_.erase(found);
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Element* element = find(target);
    // For a target that already has an element, the paused argument has no effect.
    if (!element) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        element = created.get();
        elements_.push_back(std::move(created));
        byTarget_[target] = element;
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_) {
        for (auto& slot : element->actions) {
            release(slot);
        }
        retire(element.get());
    }
    dropEmptyElements();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        for (auto& slot : element->actions) {
            release(slot);
        }
        retire(element);
        dropEmptyElements();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // The action's target is not given, so all elements are searched.
    for (auto& element : elements_) {
        for (auto& slot : element->actions) {
            if (slot.get() == action) {
                release(slot);
                markEmptied(element.get());
                dropEmptyElements();
                // The clean-up may have erased what both loops refer to, so they must not go on.
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (auto& slot : element->actions) {
            if (slot && slot->getTag() == tag) {
                release(slot);
                markEmptied(element);
                // Only the first match goes, even if more actions share the tag.
                break;
            }
        }
        // This waits until the loop is left, because outside a step it erases from the vector
        // being walked.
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
    // Slots emptied during the current step are still in the vector and must not count.
    return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                  [](const auto& a) { return bool(a); }));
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
    // While this is above zero, slots and elements stay in place, so the indices and pointers
    // below hold.
    ++updating_;
    // No element leaves while the step runs, and the targets of the new ones wait for the next frame.
    for (std::size_t e = 0, count = elements_.size(); e < count; ++e) {
        Element* element = elements_[e].get();
        if (element->removed || element->paused) {
            continue;
        }
        // n is fixed beforehand: with 2 actions, a third added by the first waits for the next
        // frame. Such an addition may reallocate the vector, hence indices instead of iterators.
        for (std::size_t i = 0, n = element->actions.size(); i < n && !element->removed; ++i) {
            Action* action = element->actions[i].get();
            if (!action) {
                continue;
            }
            action->step(dt);
            // The action may have been removed (or its target's actions stopped) inside its step.
            if (element->actions[i].get() == action && action->isDone()) {
                action->stop();
                release(element->actions[i]);
                markEmptied(element);
            }
        }
    }
    --updating_;
    // Removed actions go only now, when none of them is running; releasing one may call back in here.
    while (!released_.empty()) {
        // Taken off the list before it is let go at the end of the scope, so a call back in finds
        // the list intact.
        RefPtr<Action> last = std::move(released_.back());
        released_.pop_back();
    }
    dropEmptyElements();
}

void ActionManager::dropEmptyElements() {
    // update calls this again once its loop is over.
    if (updating_ > 0) {
        return;
    }
    for (Element* element : emptied_) {
        element->emptied = false;
        auto& actions = element->actions;
        // Only null slots are erased, so no action is destroyed while emptied_ is being walked.
        actions.erase(std::remove_if(actions.begin(), actions.end(), [](const auto& a) { return !a; }),
                      actions.end());
        if (actions.empty() && !element->removed) {
            retire(element);
        }
    }
    // The list holds raw pointers, so it must be empty before elements are freed below.
    emptied_.clear();
    if (!retiredAny_) {
        return;
    }
    // Reset before any target is let go, so that a retirement made by a destructor gets its own
    // clean-up.
    retiredAny_ = false;
    auto kept = elements_.begin();
    // Keeps the stepping order: of A, B, C with B retired, A and C stay in that order.
    for (auto& element : elements_) {
        if (element->removed) {
            retired_.push_back(std::move(element));
        } else {
            *kept++ = std::move(element);
        }
    }
    elements_.erase(kept, elements_.end());
    // Releasing a target can destroy it, and its destructor calls back in here: the elements are
    // detached first and let go one by one.
    while (!retired_.empty()) {
        std::unique_ptr<Element> last = std::move(retired_.back());
        retired_.pop_back();
    }
}

} // namespace eng
