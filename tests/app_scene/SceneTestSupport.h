#pragma once

#include "EngineTest.h"
#include "TempDir.h"
#include "app/BaseScene.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/GGHttpCommunicator.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "platform/PlatformManager.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline constexpr const char* kPlatformClass = "com/Platform/PlatformManager";

// A scene layer of any kind that counts what the base hands it.
class ProbeScene : public BaseScene {
public:
    // A running-ready layer of that kind; with a main menu unless told otherwise.
    static ProbeScene* make(int kind, bool mainMenu = true) {
        auto* layer = new ProbeScene();
        layer->SceneKind = kind;
        if (!layer->init() || (mainMenu && !layer->AddMainMenu())) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    void Update(float) override { ++updates; }
    void DidEnterBackground() override {
        ++backgrounds;
        BaseScene::DidEnterBackground();
    }
    void WillEnterForeground() override {
        ++foregrounds;
        BaseScene::WillEnterForeground();
    }
    void OnTouchesBegan(const eng::TouchSet&, eng::Event*) override { ++touches; }
    void OnTouchesMoved(const eng::TouchSet&, eng::Event*) override { ++touches; }
    void OnTouchesEnded(const eng::TouchSet&, eng::Event*) override { ++touches; }

    int updates = 0;
    int touches = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

// A fresh director and stand-in Java side, a new account and stage choice, an empty pending list, no tutorial
// manager, silent audio records; every HTTP send is collected.
class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        PlatformManager::sharedPlatformManager()->ScheduleUpdate(0);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        savedRoots = files.getSearchRoots();
        savedWritable = files.getWritablePath();
        files.setWritablePath(writable.path());
        writeTopBarSheet();
        GGGameData::sharedGameData()->m_AccountInfo = AccountInfo();
        GGGameData::sharedGameData()->Clear();
        GGHttpCommunicator::sharedHttpCommunicator()->init();
        TutorialManager::PurgeInstance();
        eng::AudioEngine::getInstance().reset();
        GGSoundManager::sharedSoundManager()->init();
        eng::HttpClient::getInstance().setSendObserver(
            [this](const eng::HttpRequest& request) { sentUrls.push_back(request.getUrl()); });
    }

    void TearDown() override {
        director().reset();
        eng::FileUtils::getInstance().setSearchRoots(savedRoots);
        eng::FileUtils::getInstance().setWritablePath(savedWritable);
        // Replies still on their way must not reach the next test's scenes.
        drainReplies();
        eng::HttpClient::getInstance().setSendObserver(nullptr);
        TutorialManager::PurgeInstance();
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }

    // Runs `layer` as the only child of a new running scene, with its tag, up to its first scene update:
    // two frames, as the first only starts the update's timer.
    template <class T> T* run(T* layer, int tag = eng::Node::kInvalidTag) {
        layer->setTag(tag);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        frames(2);
        return layer;
    }

    // A tutorial manager over the fixture table, with its save file in a folder of the test's own.
    void loadTutorials() {
        eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
        TutorialManager::GlobalInit();
        ASSERT_EQ(TutorialManager::GetInstance()->Initialize(), 1);
    }

    // A stage-map layer (kind 2) running with the fixture's first stage-map step shown over it.
    ProbeScene* runWithTutorialShown() {
        loadTutorials();
        ProbeScene* scene = run(ProbeScene::make(2));
        EXPECT_TRUE(TutorialManager::GetInstance()->IsTutorial());
        return scene;
    }

    // The top bar's and the standard popup button's pictures as a patched sheet (the art is not in the repo;
    // its texture becomes a placeholder).
    void writeTopBarSheet() {
        static const char* const kFrames[] = {
            "common_new.png",           "common_lvbar_01_n.png",    "common_lvbar_01_c.png",
            "common_lvbargauge_01.png", "common_namebar_01.png",    "common01_button_10_n.png",
            "common01_button_10_c.png", "common01_button_10_d.png", "common01_button_06_n.png",
            "common01_button_06_c.png", "common01_button_06_d.png", "common_button_08_n.png",
            "common_button_08_c.png",   "common_button_08_d.png",
        };
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                            "<key>frames</key>\n<dict>\n";
        for (const char* frame : kFrames) {
            plist += std::string("<key>") + frame +
                     "</key><dict><key>frame</key><string>{{0,0},{80,60}}</string><key>offset</key>"
                     "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                     "<string>{80,60}</string></dict>\n";
        }
        plist += "</dict>\n</dict>\n</plist>\n";
        eng::FileUtils& files = eng::FileUtils::getInstance();
        const std::string folder = writable.path() + "Resources/BasicUI/";
        ASSERT_TRUE(files.createDirectory(folder));
        ASSERT_TRUE(files.writeFileAtomically(folder + "common_button_packing.plist", plist));
    }

    // Frames, until the condition holds or a few wall-clock seconds have gone by (replies come from
    // another thread).
    bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    void drainReplies() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (eng::HttpClient::getInstance().undeliveredReplies() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            frames(1);
        }
    }

    int sendsOf(const std::string& operation) const {
        return static_cast<int>(std::count_if(sentUrls.begin(), sentUrls.end(), [&](const std::string& url) {
            return url.find(operation) != std::string::npos;
        }));
    }

    int javaCallsOf(const std::string& method) const {
        return static_cast<int>(java->callsOf(kPlatformClass, method).size());
    }

    int audioCallsOf(eng::AudioEngine::Op op) const {
        return static_cast<int>(eng::AudioEngine::getInstance().callCount(op));
    }

    static int childrenTagged(const eng::Node* parent, int tag) {
        const auto& children = parent->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(),
                                              [tag](const eng::Node* n) { return n->getTag() == tag; }));
    }

    static AccountInfo& account() { return GGGameData::sharedGameData()->m_AccountInfo; }

    std::shared_ptr<eng::StandInJavaSide> java;
    std::vector<std::string> sentUrls;
    testing_support::TempDir writable;
    std::vector<std::string> savedRoots;
    std::string savedWritable;
};
