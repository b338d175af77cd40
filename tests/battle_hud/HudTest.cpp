/*
 * Builds a battle on fixture data for tests of the battle interface and clears it afterwards.
 * SetUp writes placeholder sprite sheets, with frame names from two local helpers, then loads the
 * tables and empties the account. A test fills that account, for instance through OwnSkill, and
 * only then calls StartBattle. The account belongs to the shared game data, so TearDown empties
 * the same maps again.
 */
#include "HudTest.h"
#include "BattleScene.h"

#include "BattleFixtureData.h"
#include "PlaceholderSheet.h"

#include "battle/GGStageManager.h"
#include "battle/GGUnitManager.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"
#include "resources/LabelTTF.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

std::vector<std::string> PlayUiFrames() {
    std::vector<std::string> names;
    for (const char* name :
         {"play_board_01",      "play_board_02",      "play_board_03",      "play_board_04",
          "play_board_05",      "play_hpbar_01",      "play_hpbar_02",      "play_mpbar_01",
          "play_mpbar_02",      "play_pgbar_01",      "play_pgbar_02",      "play_enemyicon_01",
          "play_button_stop_n", "play_button_stop_c", "play_button_item_n", "play_button_item_c",
          "play_button_item_d", "play_button_x_n",    "play_button_x_c",    "play_xbar_n"}) {
        names.push_back(std::string(name) + ".png");
    }
    // Three heroes times three states give nine names, such as "play_button_kangskill_n.png".
    for (const char* hero : {"kang", "you", "lee"}) {
        for (const char* state : {"_n", "_c", "_d"}) {
            names.push_back(std::string("play_button_") + hero + "skill" + state + ".png");
        }
    }
    return names;
}

// Both ends are included: 0 to 19 gives twenty names, 1 to 11 gives eleven. The format must take
// exactly one int.
std::vector<std::string> NumberedFrames(const char* format, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        // snprintf cuts a name after 39 characters instead of overrunning; the longest one used
        // here has 19.
        char name[40];
        std::snprintf(name, sizeof(name), format, i);
        names.push_back(name);
    }
    return names;
}

} // namespace

void HudTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(writable.path());
    files.setSearchRoots({FIXTURE_DATA_ROOT});
    WriteSheet("UI1/Play/play_ui_packing.plist", PlayUiFrames());
    std::vector<std::string> xmanThumbs = NumberedFrames("xman_thumb_%02d_a.png", 0, 19);
    const std::vector<std::string> inactive = NumberedFrames("xman_thumb_%02d_d.png", 0, 19);
    // Both states belong to one sheet, so the lists are joined into 40 frames and written with a
    // single call.
    xmanThumbs.insert(xmanThumbs.end(), inactive.begin(), inactive.end());
    WriteSheet("BasicUI/xman_thumb_packing.plist", xmanThumbs);
    WriteSheet("BasicUI/item_thumb_packing.plist", NumberedFrames("item_thumb_%02d.png", 1, 11));

    testing_support::LoadBattleFixtureData();
    // Emptied after the fixture load, so nothing the load may leave in these maps reaches a test.
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.XManTrainingIdx = 0;
    account.SkillInfoMap.clear();
    account.ItemInfoMap.clear();
    account.XmanInfoMap.clear();
    account.StageInfoMap.clear();
}

void HudTest::TearDown() {
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.SkillInfoMap.clear();
    account.ItemInfoMap.clear();
    account.XmanInfoMap.clear();
    account.StageInfoMap.clear();
    testing_support::ClearBattleState();
    EngineTest::TearDown();
}

PlayScene* HudTest::StartBattle(int stageKind, int stageKey) {
    return testing_support::RunBattleScene(stageKind, stageKey);
}

void HudTest::OwnSkill(int owner, int type, int level) {
    SkillInfo skill;
    skill.SkillBaseIdx = GGGameData::GetSkillBaseIndexByTypeNum(owner, type);
    skill.SkillLevel = level;
    GGGameData::sharedGameData()->SetAccountSkillInfo(skill);
}

std::string HudTest::TextOf(const eng::Node* node) {
    const auto* label = dynamic_cast<const eng::LabelTTF*>(node);
    // The cast gives null for a null node as well as for another node type, so both end up as "".
    return label ? label->getString() : std::string();
}

void HudTest::WriteSheet(const std::string& name, const std::vector<std::string>& frames) {
    testing_support::WritePlaceholderSheet(writable.path(), name, frames);
}
