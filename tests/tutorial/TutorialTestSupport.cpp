/*
 * Sets up the world the tutorial tests run in and reads results back from it. SetUp points file
 * access at a temporary folder and the fixture table, fills the string table and creates a fresh
 * manager, but leaves Initialize to the test. runScene then puts a layer from TutorialScene::make
 * in the director, and the overlay helpers look through its children.
 */
#include "TutorialTestSupport.h"

#include <algorithm>
#include <memory>

namespace tutorial_test {

namespace {

// With its 100 x 60 size the button covers 150..250 by 470..530, exactly the gate's area, so a tap
// the gate accepts also hits the button.
constexpr float kButtonX = 200;
constexpr float kButtonY = 500;

void addText(int id, const char* text) {
    ListStringData row;
    row.Index = static_cast<unsigned>(id);
    row.String = text;
    row.FontSize = 20;
    GGGameData::sharedGameData()->m_mapStringData[id] = row;
}

} // namespace

TutorialScene* TutorialScene::make(int kind) {
    auto* layer = new TutorialScene();
    layer->SceneKind = kind;
    if (!layer->init()) {
        // The layer is not yet autoreleased here, so a plain delete is right; on success
        // autorelease takes over and the caller must not delete it.
        delete layer;
        return nullptr;
    }
    auto* button = eng::MenuItem::create(layer, &TutorialScene::pressed);
    button->setContentSize(eng::Size(100, 60));
    button->setPosition(kButtonX, kButtonY);
    layer->m_pMainMenu = GGMenu::createWithItem(button);
    layer->m_pMainMenu->setPosition(0, 0);
    layer->addChild(layer->m_pMainMenu);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

void TutorialTest::SetUp() {
    EngineTest::SetUp();
    java = std::make_shared<eng::StandInJavaSide>();
    eng::JavaSide::install(java);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    GGGameData* data = GGGameData::sharedGameData();
    data->m_AccountInfo = AccountInfo();
    data->m_mapStringData.clear();
    addText(kPictureText, "tutorial_hand_01.png");
    addText(kLabelText, "Drag the cannon up");
    addText(kGaugeText, "tutorial_gauge_01.png");
    addText(kUnsafeText, "../secret.png");
    addText(kAnimationText, "tutorial_finger");
    TutorialManager::PurgeInstance();
    TutorialManager::GlobalInit();
}

void TutorialTest::TearDown() {
    // The director is reset first, so the layers go while the manager and the Java side still
    // exist.
    director().reset();
    TutorialManager::PurgeInstance();
    GGGameData::sharedGameData()->m_mapStringData.clear();
    eng::JavaSide::install(nullptr);
    EngineTest::TearDown();
}

void TutorialTest::usePatchedTable(const std::string& json) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string folder = writable.path() + "Resources/Data/";
    ASSERT_TRUE(files.createDirectory(folder));
    // The table is enciphered with the data file key because the manager reads its tables in that
    // form.
    const std::string enciphered = GGEncryptManager::sharedEncrytManager()->Encrypt(json, kDataFileKey);
    ASSERT_TRUE(files.writeFileAtomically(folder + "Tutorial_All.dat", enciphered));
}

std::string TutorialTest::saveFile() const {
    std::string bytes;
    // The result is not checked: a missing file simply leaves bytes empty.
    eng::FileUtils::getInstance().getFileData(writable.file("tutorialdata.sav"), bytes);
    return bytes;
}

void TutorialTest::writeSaveFile(const std::string& bytes) const {
    ASSERT_TRUE(eng::FileUtils::getInstance().writeFileAtomically(writable.file("tutorialdata.sav"), bytes));
}

std::string TutorialTest::flags() const {
    // The manager hands over a new[] array, which the unique_ptr frees after the text is copied.
    const std::unique_ptr<char[]> text(TutorialManager::GetInstance()->GetClearDataString());
    return text.get();
}

TutorialScene* TutorialTest::runScene(int kind, int pendingMask, int tag) {
    TutorialScene* layer = TutorialScene::make(kind);
    layer->setTag(tag);
    // Set before the scene runs, so that its first update already finds the mask.
    layer->m_nPendingTutorialMask = pendingMask;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    director().runWithScene(scene);
    frames(2); // the first only starts the scene update's timer
    return layer;
}

eng::Node* overlayOf(const eng::Node* base) {
    const auto& children = base->getChildren();
    auto found = std::find_if(children.begin(), children.end(),
                              [](const eng::Node* child) { return child->getZOrder() == 64; });
    return found == children.end() ? nullptr : *found;
}

std::vector<unsigned int> overlayStepIds(const eng::Node* overlay) {
    const eng::Node* holder = overlay;
    // A tap-through overlay keeps its nodes one level down, under the menu's item; a passive one
    // holds them directly. Each child adds one entry, a backdrop included.
    if (dynamic_cast<const GGMenu*>(overlay) && !overlay->getChildren().empty()) {
        holder = overlay->getChildren().front();
    }
    std::vector<unsigned int> ids;
    for (const eng::Node* node : holder->getChildren()) {
        ids.push_back(static_cast<unsigned int>(node->getTag()));
    }
    return ids;
}

} // namespace tutorial_test
