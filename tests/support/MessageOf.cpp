/*
 * Finds a popup by its string id among a node's direct children; deeper descendants are not
 * searched, and the first match wins.
 */
#include "MessageOf.h"

#include "app/MessagePopup.h"

namespace testing_support {

MessagePopup* MessageOf(eng::Node* parent, int stringId) {
    if (!parent) {
        return nullptr;
    }
    for (eng::Node* child : parent->getChildren()) {
        auto* message = dynamic_cast<MessagePopup*>(child);
        if (message && message->GetStringId() == stringId) {
            return message;
        }
    }
    return nullptr;
}

} // namespace testing_support
