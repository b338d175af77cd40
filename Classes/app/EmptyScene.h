#pragma once

#include "app/BaseScene.h"
#include "base/Director.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

// The layer every scene change after the first passes through: once it is on screen it gives back
// the previous scene's sprite frames and textures and only then builds the target scene T, so one
// scene's pictures are resident at a time. T offers a static scene() returning an engine scene with
// its layer.
//
// The transition layer has kind -1 and skips the base init: no frame update, no watchdog, no top
// bar, no back key.
template <class T> class EmptyScene : public BaseScene {
public:
    static EmptyScene* create() { return eng::createAutoreleased<EmptyScene>(); }

    // A new engine scene whose only child is a new transition layer.
    static eng::Scene* scene() { return MakeScene<EmptyScene>(); }

    bool init() override {
        SceneKind = -1;
        return true;
    }

    void onEnterTransitionDidFinish() override {
        eng::SpriteFrameCache::instance().removeUnusedSpriteFrames();
        eng::TextureCache::instance().removeAllTextures();
        BaseScene::onEnterTransitionDidFinish();
        if (eng::Scene* target = T::scene()) {
            eng::Director::instance().replaceScene(target);
        }
    }

    // The base teardown still runs from the base destructor.
    void destroy() override {}

    std::string describe() const override { return "EmptyScene"; }
};
