/*
 * Fakes and fixture behind the battle effect tests. SetUp builds a running scene with a fake
 * battle layer and installs a fake unit registry; effects under test call these, and the fakes log
 * the calls for the test to check. LoadEffect writes a sprite sheet into a temporary resource
 * folder and then has the animation manager cache it. The manager, file search roots, play state
 * and installed registry are shared between tests, so TearDown resets them.
 */
#include "EffectTestSupport.h"

#include "app/GGAnimationManager.h"
#include "app/ResourceTables.h"
#include "battle/EffAnimTrace.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

void FakeBattleLayer::AddTraceEffAnim(EffAnimTrace* eff) {
    // The list holds a reference, so a tracing effect outlives its removal from the layer until
    // RemoveTraceEffAnim is called.
    traces.emplace_back(eff);
    calls.push_back("add trace");
}

void FakeBattleLayer::RemoveTraceEffAnim(EffAnimTrace* eff) {
    // Dropping the entry may release the last reference, so eff must not be used after this. An
    // effect that is not listed changes nothing, but the call is still logged.
    traces.erase(std::remove_if(traces.begin(), traces.end(),
                                [eff](const eng::RefPtr<EffAnimTrace>& held) { return held.get() == eff; }),
                 traces.end());
    calls.push_back("remove trace");
}

void FakeBattleLayer::RemoveAllienceWeapon(EffAnim* weapon) {
    weapon->stopAllActions();
    // May destroy the weapon unless the caller holds a reference, so this comes after the last use
    // of it.
    weapon->removeFromParent(true);
    calls.push_back("remove weapon");
}

GGUnit* FakeUnits::CollisionUnit(eng::Node*, bool) {
    ++areaTests;
    // A test has to set both hit and unit.unit: a hit with a null unit reads as a miss.
    return hit ? unit.unit : nullptr;
}

GGUnit* FakeUnits::CollisionUnit(eng::Node*, long id) {
    unitTests.push_back(id);
    return hit && id == unit.id ? unit.unit : nullptr;
}

bool FakeUnits::FindTargetUnit(int fromId, Target* target) {
    // Logged before the outcome is known, so failed searches count too; on failure the target is
    // left untouched.
    searches.push_back(fromId);
    if (!hasUnit) {
        return false;
    }
    *target = unit;
    return true;
}

void EffectTest::SetUp() {
    EngineTest::SetUp();
    // Saved before the roots are replaced, so TearDown can put them back.
    savedRoots_ = eng::FileUtils::getInstance().getSearchRoots();
    eng::FileUtils::getInstance().setSearchRoots({resources.path()});
    GGAnimationManager::sharedAnimationManager()->ClearEffAnimation();
    // Tracing missiles stand still in any other play state.
    GGGameData::sharedGameData()->PlayState = kPlayState_Play;

    eng::Scene* scene = eng::Scene::create();
    layer = FakeBattleLayer::create();
    layer->setTag(1006);
    scene->addChild(layer);
    director().runWithScene(scene);
    frames(1);
    EffUnitQuery::Install(&units);
}

void EffectTest::TearDown() {
    // The registry is a member of this fixture, so it must be uninstalled before the fixture is
    // destroyed.
    EffUnitQuery::Install(nullptr);
    GGAnimationManager::sharedAnimationManager()->ClearEffAnimation();
    GGGameData::sharedGameData()->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots(savedRoots_);
    EngineTest::TearDown();
}

void EffectTest::WriteSheet(const std::string& path, const std::vector<SheetFrame>& frames) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "<key>frames</key>\n<dict>\n";
    float x = 0;
    char entry[512];
    for (const SheetFrame& frame : frames) {
        // Sizes are written as whole numbers, dropping any fraction, and names go in unescaped.
        std::snprintf(entry, sizeof entry,
                      "<key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>0</integer>"
                      "<key>width</key><integer>%d</integer><key>height</key><integer>%d</integer></dict>\n",
                      frame.name.c_str(), static_cast<int>(x), static_cast<int>(frame.width),
                      static_cast<int>(frame.height));
        text += entry;
        // Frames lie side by side in one row: widths 40, 40, 40 start at x = 0, 40 and 80.
        x += frame.width;
    }
    text += "</dict>\n</dict>\n</plist>\n";
    const std::string full = resources.file(path);
    eng::FileUtils::getInstance().createDirectory(full.substr(0, full.rfind('/')));
    // The temporary stream closes at the end of this statement, so the sheet is complete on disk
    // before anything loads it.
    std::ofstream(full) << text;
}

void EffectTest::LoadEffect(int effect, int frameCount, float seconds, float width, float height) {
    const std::string name = AnimEffNames[effect];
    std::vector<SheetFrame> frames;
    char frameName[128];
    for (int i = 1; i <= frameCount; ++i) {
        std::snprintf(frameName, sizeof frameName, "%s_%02d.png", name.c_str(), i);
        frames.push_back({frameName, width, height});
    }
    // Effects numbered 73 and up are looked for in a subfolder of their own.
    WriteSheet(std::string(effect >= 73 ? "Eff/XmanEff/" : "Eff/") + name + ".plist", frames);
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_EQ(1, GGAnimationManager::sharedAnimationManager()->LoadEffAnim(static_cast<_kAnimEff>(effect),
                                                                           frameCount, seconds));
}
