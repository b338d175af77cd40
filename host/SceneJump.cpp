/*
 * Maps scene names to functions that build the matching transition scene. Both public calls look
 * names up in the same table, so a name reported as known can also be built, and a new row serves
 * both.
 */
#include "SceneJump.h"

#include "app/EmptyScene.h"
#include "scenes/ExtremeSelectScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ResultScene.h"
#include "scenes/TitleScene.h"

#include <utility>

namespace {

using Maker = eng::Scene* (*)();

// Gives the different scene types one function signature, so the table can hold them as plain
// pointers.
template <class T> eng::Scene* transition() { return EmptyScene<T>::scene(); }

constexpr std::pair<const char*, Maker> kScenes[] = {
    {"TitleScene", transition<TitleScene>},
    {"PubScene", transition<PubScene>},
    {"NewStageSelectScene", transition<NewStageSelectScene>},
    {"ReadyScene", transition<ReadyScene>},
    {"ResultScene", transition<ResultScene>},
    {"ExtremeSelectScene", transition<ExtremeSelectScene>},
};

Maker find(const std::string& name) {
    for (const auto& [sceneName, maker] : kScenes) {
        // Compares the text exactly, including upper and lower case.
        if (name == sceneName) {
            return maker;
        }
    }
    return nullptr;
}

} // namespace

bool SceneJump::isKnown(const std::string& name) { return find(name) != nullptr; }

// Builds the scene only now, when it is asked for; an unknown name gives null.
eng::Scene* SceneJump::transitionTo(const std::string& name) {
    const Maker maker = find(name);
    return maker ? maker() : nullptr;
}
