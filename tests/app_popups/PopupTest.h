#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include "app/BasePopup.h"
#include "app/BaseScene.h"
#include "app/GGMenu.h"
#include "app/PopupDelegate.h"
#include "base/Create.h"
#include "data/GGGameData.h"
#include "input/KeypadDispatcher.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/GGHttpCommunicator.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

#include <memory>
#include <string>
#include <vector>

// What the popups of a test told their opener, in order.
struct PopupEvents {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
};

// A scene that records the popups it is told about and keeps their closing results. Tagged as the
// title scene so that its network watchdog stays out of the tests; it answers NotifyFromChildPopup
// itself, so closing a restart or exit message neither restarts nor ends anything here.
class ProbeScene : public BaseScene {
public:
    static ProbeScene* create(PopupEvents* events) {
        ProbeScene* scene = eng::createAutoreleased<ProbeScene>();
        if (scene) {
            scene->events_ = events;
        }
        return scene;
    }
    bool init() override {
        SceneKind = 0;
        if (!BaseScene::init()) {
            return false;
        }
        setTag(kSceneLayerTitle);
        m_pMainMenu = GGMenu::create();
        addChild(m_pMainMenu);
        return true;
    }
    void NotifyFromChildPopup(eng::Node* popup) override {
        auto* base = dynamic_cast<BasePopup*>(popup);
        events_->add("notify " + std::to_string(popup->getTag()) + " result " +
                     std::to_string(base ? base->GetResult() : 0));
    }

private:
    PopupEvents* events_ = nullptr;
};

// A delegate that writes down what it hears, with the popup's result at that moment.
class RecordingDelegate : public PopupDelegate {
public:
    explicit RecordingDelegate(PopupEvents& events) : events_(events) {}
    void DelegateClosePopup(eng::Ref*) override { note("close"); }
    void DelegateClosePopupWithOK(eng::Ref*) override { note("OK"); }
    void DelegateClosePopupWithCANCEL(eng::Ref*) override { note("CANCEL"); }
    void DelegateClosePopupWithYES(eng::Ref*) override { note("YES"); }
    void DelegateClosePopupWithNO(eng::Ref*) override { note("NO"); }

private:
    void note(const std::string& what) {
        const bool attached = watched && watched->getParent();
        events_.add(what + " result " + std::to_string(watched ? watched->GetResult() : 0) +
                    (attached ? " attached" : " detached"));
    }

public:
    // The popup whose result and attachment the notes show.
    const BasePopup* watched = nullptr;

private:
    PopupEvents& events_;
};

// An engine test with the popup sheets in a search root (placeholder textures), a stand-in Java side,
// a reset communicator and a running probe scene.
class PopupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        java = std::make_shared<eng::StandInJavaSide>();
        eng::JavaSide::install(java);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        savedRoots_ = files.getSearchRoots();
        files.setWritablePath(dir_.file("writable/"));
        files.setSearchRoots({dir_.path()});
        WriteSheet("BasicUI/common_button_packing.plist",
                   {"common_button_08_n.png", "common_button_08_c.png", "common_button_08_d.png",
                    "common_xbutton_n.png", "common_xbutton_c.png"});
        WriteSheet("BasicUI/popup_button_packing.plist",
                   {"popup_xbutton_mold.png", "popup_small_01.png", "popup_small_02.png", "popup_frame.png"});
        GGGameData::sharedGameData()->m_mapStringData.clear();
        GGHttpCommunicator::sharedHttpCommunicator()->init();

        scene = ProbeScene::create(&events);
        eng::Scene* root = eng::Scene::create();
        root->addChild(scene);
        director().runWithScene(root);
        frames(1);
    }

    void TearDown() override {
        director().reset();
        GGGameData::sharedGameData()->m_mapStringData.clear();
        eng::FileUtils::getInstance().setSearchRoots(savedRoots_);
        eng::JavaSide::install(nullptr);
        EngineTest::TearDown();
    }

    // A text row, so that labels and captions of the id can be made.
    static void AddString(int id, const std::string& text) {
        ListStringData row;
        row.Index = static_cast<unsigned>(id);
        row.String = text;
        row.FontSize = 20;
        row.TextColorR = row.TextColorG = row.TextColorB = row.TextColorA = 255;
        GGGameData::sharedGameData()->m_mapStringData[id] = row;
    }

    // Opens a popup the way openers do: centred, attached, added at z-order 63.
    static void Open(BasePopup* popup, eng::Node* parent, PopupParentType type) {
        popup->setPosition(kPopupCenterX, kPopupCenterY);
        popup->SetParentType(parent, type);
        parent->addChild(popup, kPopupZOrder);
    }

    void BackKey() { director().getKeypadDispatcher().dispatchBackKey(); }

    // The first LabelTTF among the node's children, or null.
    static eng::LabelTTF* LabelIn(const eng::Node* node) {
        for (eng::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child)) {
                return label;
            }
        }
        return nullptr;
    }

    int JavaCallCount(const std::string& method) const {
        return static_cast<int>(java->callsOf("com/Platform/PlatformManager", method).size());
    }

    std::shared_ptr<eng::StandInJavaSide> java;
    PopupEvents events;
    ProbeScene* scene = nullptr;

private:
    void WriteSheet(const std::string& name, const std::vector<std::string>& frameNames) {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
                            "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
        for (const std::string& frame : frameNames) {
            plist += "<key>" + frame +
                     "</key>\n<dict><key>frame</key><string>{{0,0},{40,30}}</string><key>offset</key>"
                     "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                     "<string>{40,30}</string></dict>\n";
        }
        plist += "</dict>\n</dict>\n</plist>\n";
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.createDirectory(dir_.file("BasicUI"));
        ASSERT_TRUE(files.writeFileAtomically(dir_.file(name), plist));
    }

    testing_support::TempDir dir_;
    std::vector<std::string> savedRoots_;
};
