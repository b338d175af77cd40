#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}
class Transcript;

// Finds the popups under the running scene and writes which appeared and which went since the
// last look, by tag and class, a message box with its text and an event popup with its face. A popup is a
// layer (not a menu or scroll view) tagged with one of the popup tags, 100 to 121, 9876 (the battle's pause)
// or 99990 to 99999, anywhere in the tree, or a popup with one of the title's own tags (3, 122, 123, 132456).
class PopupWatcher {
public:
    void check(const eng::Node* scene, Transcript& transcript);
    // The tags of the popups that opened since the last call.
    std::vector<int> takeOpened();
    // A popup of that tag was open at the last look.
    bool isOpen(int tag) const;

private:
    struct Popup {
        // Only compared, never followed: the node may be gone by the next look.
        const eng::Node* node;
        int tag;
        std::string name;
        bool operator==(const Popup& other) const {
            return node == other.node && tag == other.tag && name == other.name;
        }
    };

    static void collect(const eng::Node* node, std::vector<Popup>& out);

    std::vector<Popup> open_;
    std::vector<int> opened_;
};
