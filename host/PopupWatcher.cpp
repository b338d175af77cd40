/*
 * Compares the popups found under the scene at each check with those of the check before and
 * writes the differences to the transcript, closings ahead of openings. A walk over the tree picks
 * popups by class and tag and describes each in one line. Tags of opened popups pile up until
 * takeOpened hands them over, while isOpen answers from the latest check alone.
 */
#include "PopupWatcher.h"

#include "NodeName.h"
#include "Transcript.h"
#include "app/BasePopup.h"
#include "app/MessagePopup.h"
#include "input/Menu.h"
#include "input/ScrollView.h"
#include "nodes/Layer.h"
#include "popups/social/NewEventPopup.h"
#include "resources/LabelTTF.h"
#include "scenes/TitleScene.h"
#include "scenes/XManCardSelectPopup.h"

#include <algorithm>

namespace {

bool isPopupTag(int tag) {
    // 117 to 121: the fusion, its confirmation and reveal, the shop's offers; 9876: the battle's pause popup.
    return (tag >= 100 && tag <= 121) || tag == 9876 || (tag >= 99990 && tag <= 99999);
}

bool isTitlePopupTag(int tag) {
    return tag == TitleScene::kTagNickname || tag == TitleScene::kTagGuestConfirm ||
           tag == TitleScene::kTagGoogleConfirm || tag == TitleScene::kTagPatchFailure;
}

bool isPopup(const eng::Node* node) {
    // The reward and card reveal has no tag of its own.
    if (dynamic_cast<const XManCardSelectPopup*>(node)) {
        return true;
    }
    // A node with one of the title's tags is settled here by its class and does not go on to the
    // layer test.
    if (isTitlePopupTag(node->getTag())) {
        return dynamic_cast<const BasePopup*>(node) != nullptr;
    }
    return isPopupTag(node->getTag()) && dynamic_cast<const eng::Layer*>(node) &&
           !dynamic_cast<const eng::Menu*>(node) && !dynamic_cast<const eng::ScrollView*>(node);
}

// The class, and for a message box the text the player reads, on one line.
std::string describe(const eng::Node& popup) {
    std::string name = NodeName(popup);
    if (const auto* event = dynamic_cast<const NewEventPopup*>(&popup)) {
        return name + " face " + std::to_string(event->GetType());
    }
    const auto* message = dynamic_cast<const MessagePopup*>(&popup);
    if (message && message->GetLabel()) {
        std::string text = message->GetLabel()->getString();
        std::replace(text.begin(), text.end(), '\n', ' ');
        name += " \"" + text + "\"";
    }
    return name;
}

} // namespace

void PopupWatcher::collect(const eng::Node* node, std::vector<Popup>& out) {
    for (const eng::Node* child : node->getChildren()) {
        if (isPopup(child)) {
            out.push_back({child, child->getTag(), describe(*child)});
        }
        // The walk also goes down into popups, so one nested in another is listed too, after its
        // parent.
        collect(child, out);
    }
}

void PopupWatcher::check(const eng::Node* scene, Transcript& transcript) {
    std::vector<Popup> now;
    // Without a scene the new list stays empty, and everything still open is written as closed.
    if (scene) {
        collect(scene, now);
    }
    for (const Popup& popup : open_) {
        // Equality covers node, tag and name, so a message box whose text changes is written as
        // closed and opened again.
        if (std::find(now.begin(), now.end(), popup) == now.end()) {
            transcript.write("popup closed " + std::to_string(popup.tag) + " " + popup.name);
        }
    }
    for (const Popup& popup : now) {
        if (std::find(open_.begin(), open_.end(), popup) == open_.end()) {
            transcript.write("popup opened " + std::to_string(popup.tag) + " " + popup.name);
            // A script expects popups by tag; the untagged reveal is only named.
            if (popup.tag != eng::Node::kInvalidTag) {
                opened_.push_back(popup.tag);
            }
        }
    }
    open_ = std::move(now);
}

std::vector<int> PopupWatcher::takeOpened() {
    std::vector<int> tags;
    // The swap empties the member, so a second call without a check in between returns nothing.
    tags.swap(opened_);
    return tags;
}

bool PopupWatcher::isOpen(int tag) const {
    return std::any_of(open_.begin(), open_.end(), [tag](const Popup& popup) { return popup.tag == tag; });
}
