/*
 * Calls the entry points that Java uses as plain functions, passing null for the JNI environment
 * and class, and checks what reaches the engine behind them. Load and first init come first: the
 * VM pointer is stored, then an application is created and its title scene launched. A later init
 * keeps both and reloads textures. The remaining tests send keys, touches, frames and pause or
 * resume calls, and read the result from a recording layer, the director's frame count or a
 * counting application. The application instance is process-wide state, so the init test needs
 * none to exist when it starts.
 */
#include "app/NativeEntry.h"
#include "JavaTestSupport.h"
#include "app/AppDelegate.h"
#include "base/View.h"
#include "java/JniEnvironment.h"
#include "java/RendererNatives.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/NotificationCenter.h"
#include "resources/TextureCache.h"
#include "scenes/TitleScene.h"

#include <fstream>

namespace {

// A PNG signature and IHDR chunk: all the texture cache reads of an image.
void writePngHeader(const std::string& path, int width, int height) {
    // Binary mode keeps the signature's carriage return and line feed bytes as they are on
    // platforms that translate line ends in text mode.
    std::ofstream out(path, std::ios::binary);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(signature), sizeof signature);
    for (int value : {width, height}) {
        // PNG stores integers with the highest byte first, so a width of 16 is written as 0, 0, 0,
        // 16.
        const unsigned char bytes[] = {
            static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    // Width and height fill 8 of the 13 bytes the chunk length announces. Five more complete the
    // chunk data, and the last four take the place of its checksum, left at zero.
    const unsigned char rest[9] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

// Derives from Ref so that it can be registered as an observer. The count is raised by the lambda
// registered with it, not by a method of its own.
class ForegroundObserver : public eng::Ref {
public:
    int posts = 0;
};

TEST(LoadHook, StoresTheVmAndAnswersJni14) {
    int notAVm = 0;
    // The address of a local integer serves as a pointer that can be compared but must not be
    // called through.
    JavaVM* vm = reinterpret_cast<JavaVM*>(&notAVm);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    EXPECT_EQ(eng::JniEnvironment::getJavaVM(), vm);
    // The stored pointer would dangle once the local goes out of scope, and later code would
    // believe that a VM is present.
    eng::JniEnvironment::setJavaVM(nullptr);
}

// The only test that calls native-init: the application object it makes lives for the process.
TEST_F(JavaSideTest, NativeInitLaunchesOnFirstCallAndLaterOnlyRestoresTheDrawingState) {
    ASSERT_EQ(eng::Application::getInstance(), nullptr) << "another test left an application object";
    const std::string image = eng::FileUtils::getInstance().getWritablePath() + "native-init-test.png";
    // The starting size differs from the one written later in both dimensions, so a reload shows
    // in the texture itself.
    writePngHeader(image, 16, 8);
    eng::Texture2D* texture = eng::TextureCache::instance().addImage(image);
    ASSERT_NE(texture, nullptr);
    ForegroundObserver observer;
    eng::NotificationCenter::getInstance().addObserver(&observer, "event_come_to_foreground",
                                                       [&observer](eng::Ref*) { ++observer.posts; });

    Java_org_castle_engine_GameRenderer_nativeInit(nullptr, nullptr, 1280, 720);
    auto* app = dynamic_cast<AppDelegate*>(eng::Application::getInstance());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(director().getView().getFrameSize().width, 1280);
    EXPECT_EQ(director().getView().getFrameSize().height, 720);
    // The frame is 1280 wide while the scene works in design units, 960 wide.
    EXPECT_EQ(director().getWinSize().width, 960);
    eng::Scene* first = director().getRunningScene();
    ASSERT_NE(first, nullptr);
    // The title scene is the first child of the running scene, not the running scene itself.
    EXPECT_NE(dynamic_cast<TitleScene*>(first->getChildren().at(0)), nullptr);
    EXPECT_EQ(observer.posts, 0);
    frames(3);

    // Same path, new size: a texture still reporting 16 by 8 after the next call would mean that
    // it was not read again.
    writePngHeader(image, 32, 24);
    // 800 by 600 differs from the first call's size, so the unchanged 1280 by 720 below shows that
    // a later init leaves the view alone.
    Java_org_castle_engine_GameRenderer_nativeInit(nullptr, nullptr, 800, 600);

    EXPECT_EQ(observer.posts, 1);
    EXPECT_EQ(eng::Application::getInstance(), app) << "no second application object";
    EXPECT_EQ(director().getRunningScene(), first) << "no relaunch";
    EXPECT_EQ(director().getView().getFrameSize().width, 1280);
    EXPECT_EQ(texture->getPixelsWide(), 32) << "cached textures are reloaded";
    EXPECT_EQ(texture->getPixelsHigh(), 24);

    // The observer and the lambda's captured reference both point into this stack frame, so they
    // must be unregistered before the test returns.
    eng::NotificationCenter::getInstance().removeAllObservers(&observer);
    eng::FileUtils::getInstance().removeFile(image);
}

// Funnels the four touch phases into one list, so a test reads the locations in order of arrival,
// whatever phase brought them.
class RecordingLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(RecordingLayer)
    void onBackKey() override { ++backKeys; }
    void touchesBegan(const eng::TouchSet& touches, eng::Event*) override { record(touches); }
    void touchesMoved(const eng::TouchSet& touches, eng::Event*) override { record(touches); }
    void touchesEnded(const eng::TouchSet& touches, eng::Event*) override { record(touches); }
    void touchesCancelled(const eng::TouchSet& touches, eng::Event*) override { record(touches); }

    int backKeys = 0;
    std::vector<eng::Vec2> locations;

private:
    void record(const eng::TouchSet& touches) {
        for (eng::Touch* touch : touches) {
            locations.push_back(touch->getLocation());
        }
    }
};

class RendererNativesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Against a design size of 960 by 640 this frame scales x by 3/4 and y by 8/9, so a mix-up
        // of the two axes changes the results.
        director().getView().setFrameSize(1280, 720);
        eng::Scene* scene = eng::Scene::create();
        layer = RecordingLayer::create();
        layer->setKeypadEnabled(true);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        director().runWithScene(scene);
    }

    RecordingLayer* layer = nullptr;
};

TEST_F(RendererNativesTest, BackKeyReachesTheKeypadOtherKeysAreLeftToJava) {
    // The return value tells the caller whether the key was taken. Code 4 is taken as back; 82 is
    // refused and must leave the count at 1.
    EXPECT_TRUE(Java_org_castle_engine_GameRenderer_nativeKeyDown(nullptr, nullptr, 4));
    EXPECT_EQ(layer->backKeys, 1);
    EXPECT_FALSE(Java_org_castle_engine_GameRenderer_nativeKeyDown(nullptr, nullptr, 82));
    EXPECT_EQ(layer->backKeys, 1);
}

TEST_F(RendererNativesTest, TouchesArriveInDesignUnitsWithYUp) {
    // The arguments after the two nulls are touch id, x and y in frame pixels, with y measured
    // from the top. The centre (640, 360) becomes (480, 320), and the top left corner becomes (0,
    // 640).
    Java_org_castle_engine_GameRenderer_nativeTouchesBegin(nullptr, nullptr, 0, 640, 360);
    Java_org_castle_engine_GameRenderer_nativeTouchesMove(nullptr, nullptr, 0, 0, 0);
    Java_org_castle_engine_GameRenderer_nativeTouchesEnd(nullptr, nullptr, 0, 1280, 720);
    // A second id covers the cancel path. For (128, 72), x is 128 * 3/4 = 96 and y is 640 - 72 *
    // 8/9 = 576.
    Java_org_castle_engine_GameRenderer_nativeTouchesBegin(nullptr, nullptr, 1, 128, 72);
    Java_org_castle_engine_GameRenderer_nativeTouchesCancel(nullptr, nullptr, 1, 128, 72);

    ASSERT_EQ(layer->locations.size(), 5u);
    EXPECT_EQ(layer->locations[0], eng::Vec2(480, 320));
    EXPECT_EQ(layer->locations[1], eng::Vec2(0, 640));
    EXPECT_EQ(layer->locations[2], eng::Vec2(960, 0));
    EXPECT_EQ(layer->locations[3], eng::Vec2(96, 576));
    EXPECT_EQ(layer->locations[4], eng::Vec2(96, 576));
}

TEST_F(RendererNativesTest, RenderRunsOneFrame) {
    const unsigned long before = director().getFrameCount();
    Java_org_castle_engine_GameRenderer_nativeRender(nullptr, nullptr);
    EXPECT_EQ(director().getFrameCount(), before + 1);
}

// Counts the lifecycle calls per object, so that with two applications alive a test can tell which
// one was reached.
class CountingApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int getCurrentLanguage() override { return 0; }
    int backgrounds = 0;
    int foregrounds = 0;
};

TEST(RendererLifecycle, PauseAndResumeReachTheNewestApplicationObject) {
    CountingApplication older;
    {
        CountingApplication app;
        Java_org_castle_engine_GameRenderer_nativeOnPause(nullptr, nullptr);
        Java_org_castle_engine_GameRenderer_nativeOnResume(nullptr, nullptr);
        // One pause against two resumes gives unequal counts, so swapped handlers would not pass.
        Java_org_castle_engine_GameRenderer_nativeOnResume(nullptr, nullptr);
        EXPECT_EQ(app.backgrounds, 1);
        EXPECT_EQ(app.foregrounds, 2);
    }
    // Destroying the inner application at the end of the block makes the older one current again.
    EXPECT_EQ(eng::Application::getInstance(), &older);
    Java_org_castle_engine_GameRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_EQ(older.backgrounds, 1);
}

} // namespace
