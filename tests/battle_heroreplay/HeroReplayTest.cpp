/*
 * Starts, drives and reads castle battles for tests that press the heroes' skill buttons. SetUp
 * writes placeholder sheets into a temporary folder, Start equips the heroes through the replay's
 * prepare hook and runs past the countdown, and RunTo then feeds in the inputs that Press and Call
 * build. The static readers look up the current layer or the shared game data on each call, so
 * they hold no pointer across a restart. Stop empties the shared managers between battles.
 */
#include "HeroReplayTest.h"

#include "HeroAccount.h"

#include "app/GGMenu.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitEnemyI.h"
#include "battle/GGUnitEnemyJ.h"
#include "battle/GGUnitKang.h"
#include "battle/GGUnitLee.h"
#include "battle/GGUnitManager.h"
#include "battle/GGUnitYou.h"
#include "battle/HeroFrames.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"
#include "input/MenuItem.h"
#include "platform/FileUtils.h"

using testing_support::BattleReplay;
using testing_support::ReplayInput;

namespace {

// Gives null when there is no layer, no skill menu or no such button, which lets ButtonEnabled and
// CoolingDown answer false.
eng::MenuItem* Button(int tag) {
    PlayScene* play = BattleReplay::Layer();
    return play && play->skillMenu ? dynamic_cast<eng::MenuItem*>(play->skillMenu->getChildByTag(tag))
                                   : nullptr;
}

} // namespace

void HeroReplayTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    testing_support::WriteSkillBoardSheet(writable.path());
    testing_support::WriteHeroSheets(writable.path());
}

void HeroReplayTest::TearDown() {
    Stop();
    // FileUtils is shared by the whole process, so the fixture root is taken out again before
    // other tests run.
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

PlayScene* HeroReplayTest::Start(int kangType, int youType, int leeType) {
    // Burst state belongs to the classes, not to a unit; left over from one battle, it could
    // change how the next one plays.
    GGUnitEnemyI::ResetBurst();
    GGUnitEnemyJ::ResetBurst();
    BattleReplay::Options options;
    options.stageKind = kStageKind_FirstArea;
    options.stageKey = kCastle;
    options.prepare = [=](GGGameData& data) {
        // Drops skills owned from an earlier Start; otherwise a hero passed as type 0 could still
        // own one.
        data.m_AccountInfo.SkillInfoMap.clear();
        testing_support::EquipHeroes(data, kangType, youType, leeType);
    };
    if (!replay.Start(options)) {
        return nullptr;
    }
    replay.Run(kPlayStarted, {});
    return BattleReplay::Layer();
}

// Also runs with no battle up: tests call it before their first Start, and TearDown calls it once
// more.
void HeroReplayTest::Stop() {
    director().reset();
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
}

void HeroReplayTest::RunTo(int lastFrame, const std::vector<ReplayInput>& inputs) {
    replay.Run(lastFrame, inputs);
}

GGUnit* HeroReplayTest::HeroOf(int tag) {
    PlayScene* play = BattleReplay::Layer();
    if (!play) {
        return nullptr;
    }
    switch (tag) {
    case HeroFrames::kTagKangButton:
        return play->kang;
    case HeroFrames::kTagYouButton:
        return play->you;
    case HeroFrames::kTagLeeButton:
        return play->lee;
    default:
        return nullptr;
    }
}

bool HeroReplayTest::ButtonEnabled(int tag) {
    const eng::MenuItem* button = Button(tag);
    return button && button->isEnabled();
}

bool HeroReplayTest::CoolingDown(int tag) {
    const eng::MenuItem* button = Button(tag);
    return button && button->getChildByTag(HeroFrames::kTagCoolTimeOverlay);
}

int HeroReplayTest::UseCount(int tag) {
    const PlayInfo& info = GGGameData::sharedGameData()->m_PlayInfo;
    const int uses[] = {info.UseKangSkillCount, info.UseYouSkillCount, info.UseLeeSkillCount};
    // Tags run on from Kang's, so 139, 140 and 141 give 0, 1 and 2; the tag has to be one of those
    // three.
    return uses[tag - HeroFrames::kTagKangButton];
}

float HeroReplayTest::Mana() {
    return GGGameData::sharedGameData()->GetCurManaValue();
}

void HeroReplayTest::SetMana(float mana) {
    GGGameData::sharedGameData()->SetCurManaValue(mana);
}

ReplayInput HeroReplayTest::Press(int frame, int tag) {
    ReplayInput press;
    press.frame = frame;
    press.kind = ReplayInput::Kind::Press;
    press.tag = tag;
    return press;
}

ReplayInput HeroReplayTest::Call(int frame, std::function<void(PlayScene&)> call) {
    ReplayInput input;
    input.frame = frame;
    input.kind = ReplayInput::Kind::Call;
    input.call = std::move(call);
    return input;
}
