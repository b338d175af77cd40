/*
 * Checks the transition scene that stands between an old scene and a target: it lets the old one
 * go, purges the texture and sprite frame caches and only then builds the target, which runs a
 * frame later. The target notes what the caches hold as it is built, and the tests read that
 * record afterwards. The record and the release counter are globals, reset before each test. The
 * last two tests follow the shared list of pending requests, which the transition's teardown
 * empties.
 */
#include "SceneTestSupport.h"

#include "GameServer.h"
#include "app/EmptyScene.h"
#include "app/SceneLifecycle.h"
#include "base/RefPtr.h"
#include "input/KeypadDispatcher.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"

namespace {

const std::string kSheet = std::string(FIXTURE_DIR) + "/engine/sheet.plist";
const std::string kLooseImage = "transition-purge-probe.png";

// What the caches held when the target scene started to build.
struct TargetRecord {
    // The three cache flags start as the opposite of what the tests expect, so a record that was
    // never filled in fails them.
    int built = 0;
    bool looseTexturePresent = true;
    bool unusedFramePresent = true;
    bool heldFramePresent = false;
    // The target's init sends this when set.
    std::function<void(eng::Node*)> onInit;
};
// The target's scene() is static and takes no arguments, so its results and the hook pass through
// this global.
TargetRecord g_target;

class TargetLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(TargetLayer)
    static eng::Scene* scene() {
        ++g_target.built;
        // The caches are read before the target creates anything, so its own resources cannot
        // change the result.
        g_target.looseTexturePresent = eng::TextureCache::instance().textureForKey(kLooseImage) != nullptr;
        g_target.unusedFramePresent =
            eng::SpriteFrameCache::instance().spriteFrameByName("broken.png") != nullptr;
        g_target.heldFramePresent =
            eng::SpriteFrameCache::instance().spriteFrameByName("hero_01.png") != nullptr;
        eng::Scene* holder = eng::Scene::create();
        TargetLayer* layer = create();
        holder->addChild(layer);
        // Runs while the transition is still the running scene, so whatever the hook sends or adds
        // exists before the transition is torn down.
        if (g_target.onInit) {
            g_target.onInit(layer);
        }
        return holder;
    }

    void Response(eng::HttpClient*, eng::HttpResponse* response) {
        // EndResponse closes the request under its id and returns the body, which is kept for the
        // test to search.
        replyBody =
            GGHttpCommunicator::sharedHttpCommunicator()->EndResponse(API_REFRESH_BULRA, response, false);
        ++replies;
    }

    int replies = 0;
    std::string replyBody;
};

// The scene that runs before the change; its destructor tells when the director let it go.
class OldLayer : public ProbeScene {
public:
    ~OldLayer() override { ++released; }
    // Static, because the count is read after the object itself is gone.
    static int released;
};
int OldLayer::released = 0;

class TransitionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fresh record also drops the previous test's hook, which may hold references to that
        // test's local variables.
        g_target = TargetRecord();
        OldLayer::released = 0;
    }

    // An old scene holding one sprite of the sheet, with a loose texture in the cache as well.
    void runOldScene() {
        ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet));
        ASSERT_NE(eng::TextureCache::instance().addImage(kLooseImage), nullptr);
        // Built by hand instead of with ProbeScene::make, which would not create this class and so
        // would not count its release.
        auto* old = new OldLayer();
        old->SceneKind = 1;
        ASSERT_TRUE(old->init());
        old->autorelease();
        old->addChild(eng::Sprite::createWithSpriteFrameName("hero_01.png"));
        run(old);
    }
};

TEST_F(TransitionTest, PurgesTheCachesBeforeTheTargetIsBuilt) {
    runOldScene();
    // The test's own reference keeps the transition readable after the director drops it, and
    // makes a count of 1 mean that nobody else holds it.
    eng::RefPtr<eng::Scene> transition(EmptyScene<TargetLayer>::scene());
    EXPECT_EQ(g_target.built, 0) << "making the transition builds nothing yet";
    director().replaceScene(transition.get());

    // One frame covers the whole change: the old scene is released, the caches are purged and the
    // target is built, while the transition is still the running scene.
    frames(1);
    EXPECT_EQ(g_target.built, 1);
    EXPECT_FALSE(g_target.looseTexturePresent);
    EXPECT_FALSE(g_target.unusedFramePresent);
    EXPECT_EQ(OldLayer::released, 1) << "the old scene goes when the transition comes";
    EXPECT_EQ(director().getRunningScene(), transition.get());
    EXPECT_GT(transition->referenceCount(), 1u);

    frames(1);
    EXPECT_NE(director().getRunningScene(), transition.get());
    EXPECT_NE(dynamic_cast<TargetLayer*>(director().getRunningScene()->getChildren().at(0)), nullptr);
    EXPECT_EQ(transition->referenceCount(), 1u) << "the director let the transition go one frame later";
    EXPECT_EQ(g_target.built, 1);
}

TEST_F(TransitionTest, SpriteFramesStillInUseSurviveThePurge) {
    runOldScene();
    // The old scene's sprite is released with it, so a frame only survives when held across the change.
    eng::RefPtr<eng::Sprite> keeper(eng::Sprite::createWithSpriteFrameName("hero_01.png"));
    director().replaceScene(EmptyScene<TargetLayer>::scene());
    frames(1);
    // The keeper still uses hero_01.png, so that frame stays; nothing uses broken.png, so it goes.
    EXPECT_TRUE(g_target.heldFramePresent);
    EXPECT_FALSE(g_target.unusedFramePresent);
}

TEST_F(TransitionTest, TheTransitionLayerIsInertAndItsTeardownEmptiesThePendingList) {
    g_target.onInit = [](eng::Node*) {
        GGHttpCommunicator::sharedHttpCommunicator()->AddSendAPI(
            kHTTPSendInfo{API_REFRESH_BULRA, "http://127.0.0.1:1/refresh_bulra.do", nullptr, nullptr});
    };
    runOldScene();
    // Uses create() and its own holder instead of scene(), to have the layer itself for the checks
    // below.
    EmptyScene<TargetLayer>* layer = EmptyScene<TargetLayer>::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->SceneKind, -1);
    eng::Scene* holder = eng::Scene::create();
    holder->addChild(layer);
    director().replaceScene(holder);

    frames(1);
    EXPECT_EQ(layer->m_pGemLabel, nullptr);
    EXPECT_TRUE(layer->m_vExtraMenu.empty());
    EXPECT_FALSE(layer->isKeypadEnabled()) << "no back key";
    EXPECT_FALSE(layer->isScheduled(&BaseScene::OnUpdate));
    EXPECT_FALSE(layer->isScheduled(&BaseScene::CheckNetwork));
    ForwardToSceneLayer(holder, true);
    EXPECT_FALSE(director().isPaused()) << "the app's move to the background skips it";
    // The entry was added as the target was built and is still there while the transition runs.
    // The next frame replaces the transition, and its teardown clears the list.
    EXPECT_TRUE(GGHttpCommunicator::sharedHttpCommunicator()->IsPending(API_REFRESH_BULRA));

    frames(1);
    EXPECT_FALSE(GGHttpCommunicator::sharedHttpCommunicator()->IsPending(API_REFRESH_BULRA));
}

TEST_F(TransitionTest, ARequestOfTheTargetsInitIsStillAnswered) {
    testing_support::GameServer server;
    ASSERT_TRUE(server.start());
    server.setState("Bulra", 2);
    server.setState("FreeBulra", 0);
    GGHttpCommunicator::sharedHttpCommunicator()->SetBaseURL(server.baseUrl());
    TargetLayer* target = nullptr;
    // The transition builds the target itself, so the hook is where the test gets hold of the
    // layer. The captured locals are still alive when it runs, inside the first frame.
    g_target.onInit = [&target, &server](eng::Node* layer) {
        target = static_cast<TargetLayer*>(layer);
        GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(
            API_REFRESH_BULRA, server.baseUrl() + "refresh_bulra.do?uidx=1", &TargetLayer::Response, target,
            false);
    };
    runOldScene();
    director().replaceScene(EmptyScene<TargetLayer>::scene());
    frames(1);
    ASSERT_NE(target, nullptr);
    // The reply arrives in wall-clock time, so frames run until it is there. The pending list is
    // emptied in the meantime when the transition goes, and the callback must reach the target all
    // the same.
    ASSERT_TRUE(framesUntil([&] { return target->replies == 1; }));
    EXPECT_NE(target->replyBody.find("\"Bulra\""), std::string::npos);
    server.stop();
}

} // namespace
