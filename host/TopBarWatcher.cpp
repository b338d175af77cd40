#include "TopBarWatcher.h"

#include "app/BaseScene.h"
#include "nodes/Node.h"
#include "resources/LabelTTF.h"

namespace {

std::string textOf(const eng::LabelTTF* label) { return label ? label->getString() : "-"; }

const BaseScene* sceneLayerOf(const eng::Node* scene) {
    if (!scene) {
        return nullptr;
    }
    for (const eng::Node* child : scene->getChildren()) {
        if (const auto* layer = dynamic_cast<const BaseScene*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

} // namespace

void TopBarWatcher::check(const eng::Node* scene, Transcript& transcript) {
    const BaseScene* layer = sceneLayerOf(scene);
    std::string shown;
    if (layer && layer->m_pBulraLabel) {
        shown = "top bar gem " + textOf(layer->m_pGemLabel) + " gold " + textOf(layer->m_pGoldLabel) + " bulra " +
                textOf(layer->m_pBulraLabel);
    }
    if (shown != shown_ && !shown.empty()) {
        transcript.write(shown);
    }
    shown_ = shown;
}
