/*
 * Builds one line from the gem, gold and Bulra labels of the scene's BaseScene layer and writes it
 * when it differs from the previous call's line.
 */
#include "TopBarWatcher.h"

#include "SceneLayer.h"
#include "app/BaseScene.h"
#include "nodes/Node.h"
#include "resources/LabelTTF.h"

namespace {

std::string textOf(const eng::LabelTTF* label) { return label ? label->getString() : "-"; }

} // namespace

void TopBarWatcher::check(const eng::Node* scene, Transcript& transcript) {
    const BaseScene* layer = SceneLayer<BaseScene>(scene);
    std::string shown;
    if (layer && layer->m_pBulraLabel) {
        shown = "top bar gem " + textOf(layer->m_pGemLabel) + " gold " + textOf(layer->m_pGoldLabel) + " bulra " +
                textOf(layer->m_pBulraLabel);
    }
    if (shown != shown_ && !shown.empty()) {
        transcript.write(shown);
    }
    // An empty line is stored too, so unchanged counts are written again when the bar returns.
    shown_ = shown;
}
