/*
 * Builds a scene around one host layer and stores the kind before the base initialisation runs; if
 * no layer is created, the scene stays empty.
 */
#include "PopupHost.h"

#include "base/Create.h"
#include "nodes/Scene.h"

namespace result_test {

eng::Scene* PopupHost::scene(int kind) {
    eng::Scene* holder = eng::Scene::create();
    if (auto* layer = eng::createAutoreleased<PopupHost>(kind)) {
        holder->addChild(layer);
    }
    return holder;
}

bool PopupHost::init(int kind) {
    SceneKind = kind;
    return BaseScene::init() && AddMainMenu();
}

} // namespace result_test
