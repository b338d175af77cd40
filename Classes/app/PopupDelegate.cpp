/*
 * Climbs parent links until a node's parent is the holder; a sender that is no node gives null.
 */
#include "app/PopupDelegate.h"

#include "nodes/Node.h"

eng::Node* PopupDelegate::AnsweringChild(const eng::Node* holder, eng::Ref* sender) {
    if (!holder) {
        return nullptr;
    }
    auto* node = dynamic_cast<eng::Node*>(sender);
    while (node && node->getParent() != holder) {
        node = node->getParent();
    }
    return node;
}
