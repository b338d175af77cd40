#pragma once

#include <memory>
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
    void dropEmptyElements();

    std::vector<std::shared_ptr<Element>> elements_;
    int updating_ = 0;
};

} // namespace eng
