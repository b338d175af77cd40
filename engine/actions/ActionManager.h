#pragma once

#include "base/RefPtr.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Steps every running action once a frame, before the scheduler's per-frame updates.
// A node with running actions is retained until its last action ends, and each action is
// retained while it runs, so an action's call-back may stop actions or remove its target.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    // Empties an action's slot; during a step the action is kept until the step is over.
    void release(RefPtr<Action>& slot);
    // Lists the element for the next clean-up of its emptied slots.
    void markEmptied(Element* element);
    // The element's actions are over: it no longer answers for its target and leaves at the next clean-up.
    void retire(Element* element);
    void dropEmptyElements();

    int updating_ = 0;
    // Elements with an emptied slot, and whether any was retired, since the last clean-up.
    std::vector<Element*> emptied_;
    bool retiredAny_ = false;
    std::unordered_map<const Node*, Element*> byTarget_;
    // Actions removed during a step, and elements on their way out; members, so that their room is reused.
    std::vector<RefPtr<Action>> released_;
    std::vector<std::unique_ptr<Element>> retired_;
    // In the order their targets first ran an action; stepped in that order.
    std::vector<std::unique_ptr<Element>> elements_;
};

} // namespace eng
