#include "HeroFieldTest.h"

#include "app/GGMenu.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnit.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "data/SkillInfo.h"
#include "input/MenuItem.h"
#include "platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The skill board, its buttons and the cool-time overlay as 40 x 40 placeholder frames in the patch folder.
void WriteSkillBoardSheet(const std::string& writable) {
    std::vector<std::string> frames = {"play_board_01.png", "play_board_02.png",
                                       "play_board_03.png", "play_board_04.png",
                                       "play_board_05.png", "play_button_cooltime_01.png"};
    for (const char* hero : {"kang", "you", "lee"}) {
        for (const char* state : {"_n", "_c", "_d"}) {
            frames.push_back(std::string("play_button_") + hero + "skill" + state + ".png");
        }
    }
    const std::filesystem::path path =
        std::filesystem::path(writable) / "Resources" / "UI1/Play/play_ui_packing.plist";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 0;
    for (const std::string& frame : frames) {
        out << "<key>" << frame << "</key>\n<dict>\n<key>frame</key>\n<string>{{" << x
            << ",0},{40,40}}</string>\n<key>offset</key>\n<string>{0,0}</string>\n<key>rotated</key>\n<false/"
               ">\n"
            << "<key>sourceSize</key>\n<string>{40,40}</string>\n</dict>\n";
        x += 40;
    }
    out << "</dict>\n</dict>\n</plist>\n";
}

// The countdown of 3 s is over after 193 frames.
constexpr int kPlayStarted = 200;

void Own(GGGameData& data, int owner, int type) {
    if (type <= 0) {
        return;
    }
    SkillInfo skill;
    skill.SkillBaseIdx = GGGameData::GetSkillBaseIndexByTypeNum(owner, type);
    skill.SkillLevel = 1;
    data.SetAccountSkillInfo(skill);
}

} // namespace

void HeroFieldTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils::getInstance().setWritablePath(writable.path());
    eng::FileUtils::getInstance().setSearchRoots({FIXTURE_DATA_ROOT});
    WriteSkillBoardSheet(writable.path());
}

void HeroFieldTest::TearDown() {
    director().reset();
    GGUnitManager::sharedUnitManager()->Clear();
    GGStageManager::sharedStageManager()->Clear();
    GGGameData* data = GGGameData::sharedGameData();
    data->StageKind = kStageKind_None;
    data->PlayState = kPlayState_Idle;
    eng::FileUtils::getInstance().setSearchRoots({});
    EngineTest::TearDown();
}

PlayScene* HeroFieldTest::Start(int kangType, int youType, int leeType) {
    testing_support::BattleReplay::Options options;
    options.stageKey = 4;
    options.prepare = [=](GGGameData& data) {
        data.m_AccountInfo.KangSkill = kangType;
        data.m_AccountInfo.YouSkill = youType;
        data.m_AccountInfo.LeeSkill = leeType;
        Own(data, kSkillOwner_Kang, kangType);
        Own(data, kSkillOwner_You, youType);
        Own(data, kSkillOwner_Lee, leeType);
    };
    if (!replay.Start(options)) {
        return nullptr;
    }
    replay.Run(kPlayStarted, {});
    layer = testing_support::BattleReplay::Layer();
    return layer;
}

void HeroFieldTest::Run(int frames) {
    replay.Run(replay.Frame() + frames, {});
}

GGUnit* HeroFieldTest::Place(_kAnimChar kind, eng::Vec2 at, float hp, _kAnimState state) {
    GGUnit* unit = GGUnitManager::sharedUnitManager()->AddEnemy(kind, state, true, 0, 0, false);
    EXPECT_NE(nullptr, unit);
    if (!unit) {
        return nullptr;
    }
    unit->SetLifeWithHPBar(hp, hp);
    unit->setContentSize(eng::Size(40, 40));
    unit->setPosition(at);
    return unit;
}

int HeroFieldTest::CountTagged(int tag) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    int count = 0;
    if (play) {
        for (const eng::Node* child : play->getChildren()) {
            count += child->getTag() == tag ? 1 : 0;
        }
    }
    return count;
}

bool HeroFieldTest::ButtonEnabled(int tag) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    const auto* button = play && play->skillMenu
                             ? dynamic_cast<const eng::MenuItem*>(play->skillMenu->getChildByTag(tag))
                             : nullptr;
    return button && button->isEnabled();
}

void HeroFieldTest::SetButton(int tag, bool on) {
    PlayScene* play = testing_support::BattleReplay::Layer();
    auto* button =
        play && play->skillMenu ? dynamic_cast<eng::MenuItem*>(play->skillMenu->getChildByTag(tag)) : nullptr;
    if (button) {
        button->setEnabled(on);
    }
}

ListSkillData HeroFieldTest::Record(int mana, float coolTime) {
    ListSkillData skill;
    skill.ManaUse = mana;
    skill.CoolTime = coolTime;
    skill.Damage = 30;
    skill.DamageWeight = 100;
    skill.DamageInterval = 0.5f;
    skill.DamageRepeat = 2;
    skill.DamageDuration = 1.5f;
    skill.KnockBackDuration = 0.3f;
    skill.KnockBackDistance = 20;
    return skill;
}
