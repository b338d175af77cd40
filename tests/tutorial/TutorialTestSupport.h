#pragma once

#include "DataFileKey.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "app/BaseScene.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "input/MenuItem.h"
#include "input/TouchDispatcher.h"
#include "java/JavaSide.h"
#include "java/StandInJavaSide.h"
#include "net/GGEncryptManager.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

#include <memory>
#include <string>
#include <vector>

namespace tutorial_test {

// Step ids of the fixture table (tests/fixtures/data/Tutorial_All.json), in file order.
enum FixtureStep : unsigned int {
    kStageFirstPicture = 201100001, // stage map, group 1: bobbing picture, dark colour backdrop
    kStageFirstLabel = 200200001,   //   and a label
    kStageGate = 208300002,         // group 2, passive: touch gate (150..250, 470..530)
    kStageGatePicture = 208100002,  //   and a picture
    kStageGauge = 209100003,        // group 3: a gauge (passive)
    kStageState32 = 200203201,      // state 32, listed before state 4
    kStageState4 = 200200401,
    kReadyIndex3 = 300200003, // the ready scene's index 3 comes before index 2
    kReadyIndex2 = 300200002,
    kPopupPicture = 1700100001,       // popup scene number 17, dark picture backdrop
    kResultUnsafePicture = 500100001, // result scene: a picture named "../secret.png"
    kResultAnimation = 500400001,     //   an animation without a sheet
    kResultLabel = 500200001,         //   and a label
    kLobbyLabel = 100200001,
};
inline constexpr std::size_t kFixtureSteps = 14;
inline constexpr int kStageKind = 2;

// The fixture's texts.
inline constexpr int kPictureText = 39900001;
inline constexpr int kLabelText = 39900002;
inline constexpr int kGaugeText = 39900003;
inline constexpr int kUnsafeText = 39900004;
inline constexpr int kAnimationText = 39900005;

// A scene layer of one kind, with one 100 x 60 button centred at (200, 500), under the gate.
class TutorialScene : public BaseScene {
public:
    static TutorialScene* make(int kind);
    void pressed(eng::Ref*) { ++presses; }
    void SetScrollActive(bool active) override { scrollActive = active; }

    int presses = 0;
    bool scrollActive = true;
};

// A writable folder of its own, the fixture table found through the search roots, the fixture's
// texts in the string table, a fresh tutorial manager and a stand-in Java side.
class TutorialTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A table of the given plain JSON put in the patch folder, where it wins over the fixture.
    void usePatchedTable(const std::string& json);
    TutorialManager& manager() { return *TutorialManager::GetInstance(); }
    // The save file's bytes; empty when it is missing.
    std::string saveFile() const;
    void writeSaveFile(const std::string& bytes) const;
    std::string flags() const;

    // `kind` running as the base scene (layer tag `tag`) after one frame, which hands a pending mask of 0
    // or more to the manager.
    TutorialScene* runScene(int kind, int pendingMask = -1, int tag = eng::Node::kInvalidTag);

    eng::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    void tap(eng::Vec2 at) {
        touches().touchesBegan({1}, {at});
        touches().touchesEnded({1}, {at});
    }

    testing_support::TempDir writable;
    std::shared_ptr<eng::StandInJavaSide> java;
};

// The base scene's overlay (the child at z-order 64), or null.
eng::Node* overlayOf(const eng::Node* base);
// The step ids carried by the overlay's nodes (under the item of a tap-through overlay), in order.
std::vector<unsigned int> overlayStepIds(const eng::Node* overlay);

} // namespace tutorial_test
