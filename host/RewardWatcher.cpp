/*
 * Searches the running scene's node tree for a reward popup and a result scene and writes their
 * label texts once per showing. The watcher is polled: it remembers what it has reported and
 * forgets it when the card or the result scene is gone, so the next one is reported again.
 */
#include "RewardWatcher.h"

#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "scenes/ResultScene.h"
#include "scenes/RewardPopup.h"

#include <string>

namespace {

// Depth first, testing a child before its descendants. The starting node itself is not tested, and
// null finds nothing.
template <class T> const T* findIn(const eng::Node* node) {
    if (!node) {
        return nullptr;
    }
    for (const eng::Node* child : node->getChildren()) {
        if (const auto* found = dynamic_cast<const T*>(child)) {
            return found;
        }
        if (const T* found = findIn<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The texts of the visible labels under the node, in tree order, each quoted; buttons' captions left out.
std::string labelTexts(const eng::Node& node) {
    std::string texts;
    for (const eng::Node* child : node.getChildren()) {
        // Skipping here drops the whole subtree, so a visible label below a hidden node or inside
        // a button is not read either.
        if (!child->isVisible() || dynamic_cast<const eng::MenuItem*>(child)) {
            continue;
        }
        if (const auto* label = dynamic_cast<const eng::LabelTTF*>(child)) {
            texts += " \"" + label->getString() + "\"";
        }
        texts += labelTexts(*child);
    }
    return texts;
}

// The result panel's revealed nodes (their own text or the texts under them), in tree order.
std::string revealedTexts(const eng::Node& node) {
    std::string texts;
    for (const eng::Node* child : node.getChildren()) {
        // Nodes without the tag are only searched further; their own text is left out. Below a
        // tagged node that is no label, labelTexts takes over and needs no further tags.
        if (child->getTag() != ResultScene::kTagRevealNode) {
            texts += revealedTexts(*child);
        } else if (const auto* label = dynamic_cast<const eng::LabelTTF*>(child)) {
            texts += " \"" + label->getString() + "\"";
        } else {
            texts += labelTexts(*child);
        }
    }
    return texts;
}

} // namespace

void RewardWatcher::check(const eng::Node* scene, Transcript& transcript) {
    const RewardPopup* popup = findIn<RewardPopup>(scene);
    const eng::Node* card = popup ? popup->GetRewardCard() : nullptr;
    if (!card) {
        // Forgetting the card matters because cards are told apart by address, and a later card
        // could be given the same one.
        shownCard_ = nullptr;
    } else if (card != shownCard_ && card->isVisibleInTree()) {
        transcript.write("reward card" + labelTexts(*card));
        shownCard_ = card;
    }
    const ResultScene* result = findIn<ResultScene>(scene);
    if (!result) {
        shownResult_ = false;
    } else if (!shownResult_ && result->IsRevealOver()) {
        transcript.write("result revealed stars " + std::to_string(result->GetStars()) + " total " +
                         std::to_string(result->GetTotal()) + ":" + revealedTexts(*result));
        shownResult_ = true;
    }
}
