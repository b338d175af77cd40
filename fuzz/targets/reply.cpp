// Server replies: every reply handler of fuzz/replies/, fed an arbitrary body (JSON or not) while a scene
// runs. An input "<handler name>\n<body>" names its handler; any other input picks one by its first byte.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "base/Director.h"
#include "nodes/Scene.h"

namespace {

// A lobby-type scene, so the error popups have their home and the top bar its labels.
BaseScene* RunFreshScene() {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = BaseScene::scene();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    fuzzing::RunFrames(1);
    return scene->getChildren().empty() ? nullptr : dynamic_cast<BaseScene*>(scene->getChildren().front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    std::string_view body;
    const fuzzing::ReplyHandler handler =
        fuzzing::PickReplyHandler(std::string_view(reinterpret_cast<const char*>(data), size), body);
    BaseScene* scene = RunFreshScene();
    if (!handler || !scene) {
        return 0;
    }
    handler(scene, body);
    // Popups opened by the reply settle, and the next input starts from a fresh scene.
    fuzzing::RunFrames(2);
    return 0;
}
