#include "XFieldTest.h"

#include "battle/GGStageManager.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

namespace {

// The countdown of 3 s is over after 193 frames.
constexpr int kPlayStarted = 200;

} // namespace

void XFieldTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
}

void XFieldTest::TearDown() {
    director().reset();
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

PlayScene* XFieldTest::Start() {
    testing_support::BattleReplay::Options options;
    options.stageKey = 4;
    if (!replay.Start(options)) {
        return nullptr;
    }
    replay.Run(kPlayStarted, {});
    layer = testing_support::BattleReplay::Layer();
    return layer;
}

void XFieldTest::Run(int frames) {
    replay.Run(replay.Frame() + frames, {});
}

GGUnit* XFieldTest::PlaceEnemy(eng::Vec2 at) {
    GGUnit* unit =
        GGUnitManager::sharedUnitManager()->AddEnemy(kAnimChar_Enemy_A, kAnimState_Run, true, 0, 0, false);
    EXPECT_NE(nullptr, unit);
    if (unit) {
        unit->SetLifeWithHPBar(100000, 100000);
        unit->setContentSize(eng::Size(40, 40));
        unit->setPosition(at);
    }
    return unit;
}
