#pragma once

namespace eng {
class Node;
}
class MessagePopup;

namespace testing_support {

// The message box among the node's children showing that string's text (MessagePopup::kRawText for a given
// text), or null; null for a null node.
MessagePopup* MessageOf(eng::Node* parent, int stringId);

} // namespace testing_support
