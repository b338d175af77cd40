#pragma once

#include "app/BaseScene.h"

namespace eng {
class FiniteTimeAction;
class MenuItem;
} // namespace eng
struct IntroAction;
struct IntroData;

// The intro cut-scenes (untagged layer, kind -1): the elements of a cut (pictures and typed-out text
// lines) appear one after another, each once the previous one's actions have finished; at the end of a
// cut the next button waits for a tap, and skip leaves at any time. At the end the player goes to the
// lobby, or to the stage map at castle 1 while the first castle has no star.
class IntroScene : public BaseScene {
public:
    IntroScene();
    ENG_CREATE_FUNC(IntroScene)
    // A new engine scene holding a new intro layer.
    static eng::Scene* scene();

    bool init() override;
    // An exit or restart message closed here has no effect.
    void NotifyFromChildPopup(eng::Node* popup) override;

    // A new node of the element (tagged with its id, running its actions and then OnFinishAnim), or null
    // when the element has no node to show.
    eng::Node* GetCutScene(const IntroData& element);
    // The element's node: a picture (kind 1) or a text revealed from the left (kind 2); null otherwise.
    eng::Node* GetSprite(const IntroData& element);
    // One action on the node; null for a type that does nothing.
    eng::FiniteTimeAction* GetAction(eng::Node* node, const IntroAction& action);
    // An element's actions have finished: the next one of its cut appears, or the cut is complete.
    void OnFinishAnim(eng::Node* node);

    void menuNextCallBack(eng::Ref* sender);
    void menuStartCallBack(eng::Ref* sender);
    // To the lobby, or to the stage map while castle 1 has no star.
    void MoveNextScene();

    std::string describe() const override { return "IntroScene"; }

private:
    // Shows the element of that show in the intro and cut of `id`; an element that has no node is passed
    // over, and where the cut has no further element the next button appears, leading to the next cut.
    void ShowFrom(unsigned id, unsigned show);

    eng::Node* m_pCutLayer = nullptr;
    eng::MenuItem* m_pNextButton = nullptr;
    // The first element of the cut the next button leads to.
    unsigned m_nextCut = 0;
};
