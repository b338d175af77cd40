// Every content-table loader, the achievement and tutorial tables, the local config, the country lists, the
// intro's script and the loading tips, fed a file made of the input: either the input's bytes as they are
// (what a corrupt or foreign file looks like) or the input enciphered with the data-file key (what a
// well-formed file with arbitrary content looks like).
#include "FuzzEnvironment.h"

#include "DataFileKey.h"
#include "app/BaseScene.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "net/GGEncryptManager.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "popups/social/CountryPopup.h"
#include "popups/social/SettingPopup.h"
#include "scenes/IntroScene.h"
#include "scenes/IntroScript.h"
#include "scenes/LoadingScene.h"
#include "scenes/LoadingTips.h"

#include <iterator>

namespace {

struct Table {
    const char* file;
    int (GGGameData::*load)();
};

constexpr Table kTables[] = {
    {"Data/ListString_EN.dat", &GGGameData::LoadStringData},
    {"Data/GameUpdateInfo_AOS.dat", &GGGameData::LoadGameUpdatInfo},
    {"Data/Filter_All.dat", &GGGameData::LoadFilter},
    {"Data/ListItem_All.dat", &GGGameData::LoadItemData},
    {"Data/ListSkill_All.dat", &GGGameData::LoadSkillData},
    {"Data/ListEnemy_All.dat", &GGGameData::LoadEnemyData},
    {"Data/UpgradeTable_Cannon.dat", &GGGameData::LoadCannonData},
    {"Data/UpgradeTable_Storage.dat", &GGGameData::LoadStorageData},
    {"Data/ListNewStageValue_All.dat", &GGGameData::LoadStageValueData},
    {"Data/ListNewStageDrop_All.dat", &GGGameData::LoadStageDropData},
    {"Data/ListLevel_All.dat", &GGGameData::LoadExpData},
    {"Data/ListMixXMan_All.dat", &GGGameData::LoadXManMixData},
    {"Data/HeroSkillInfo_All.dat", &GGGameData::LoadHeroSkillData},
    {"Data/ItemDiceRate_All.dat", &GGGameData::LoadItemDiceRate},
    {"Data/AdMobRate_All.dat", &GGGameData::LoadAdmobRate},
    {"Data/ListExtreamReward_All.dat", &GGGameData::LoadExtreamRewardData},
    {"Data/EventList_AOS.dat", &GGGameData::LoadEventData},
    // Read after the normal stages' values by the same loader, which the fixtures' file gets through.
    {"Data/ListEventStageValue_All.dat", &GGGameData::LoadStageValueData},
};
constexpr std::size_t kTableCount = std::size(kTables);

// The country lists, after the tables, the tutorial, the achievements and the config; then the intro's
// script and the loading tips.
struct CountryFile {
    const char* file;
    kCountryType kind;
};
constexpr CountryFile kCountryFiles[] = {{"Data/Country_Language.dat", kCountryLanguage},
                                         {"Data/Country_Nation.dat", kCountryNation}};
constexpr std::size_t kIntroSlot = kTableCount + 3 + std::size(kCountryFiles);
constexpr std::size_t kTipsSlot = kIntroSlot + 1;
constexpr std::size_t kSlotCount = kTipsSlot + 1;

// `frames` frames of the scene, then an empty scene, so the next input starts afresh.
void RunScene(eng::Scene* scene, int frames) {
    eng::Director& director = eng::Director::instance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    fuzzing::RunFrames(frames);
    director.replaceScene(eng::Scene::create());
    fuzzing::RunFrames(1);
}

void OpenOn(BaseScene* home, BasePopup* popup) {
    if (home && popup) {
        popup->setPosition(kPopupCenterX, kPopupCenterY);
        popup->SetParentType(home, POPUP_PARENT_SCENE);
        home->addChild(popup, kPopupZOrder);
    }
}

// The lists read afresh and shown as the player sees them: the settings popup (the account's language and
// nation looked up in them) under the picker of the list just written, every entry a cell.
void ReadCountryLists(kCountryType written) {
    CountryPopup::ReleaseCountryData();
    CountryPopup::LoadCountryData();
    eng::Scene* scene = BaseScene::scene();
    BaseScene* home =
        scene->getChildren().empty() ? nullptr : dynamic_cast<BaseScene*>(scene->getChildren().front());
    OpenOn(home, SettingPopup::create(eng::Size(960, 640)));
    OpenOn(home, CountryPopup::create(written));
    RunScene(scene, 20);
    CountryPopup::ReleaseCountryData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    fuzzing::InputReader input(data, size);
    const std::uint8_t which = input.Byte();
    const bool encipher = (input.Byte() & 1) != 0;
    const std::string_view rest = input.Rest();
    const std::string bytes =
        encipher ? GGEncryptManager::sharedEncrytManager()->Encrypt(std::string(rest), kDataFileKey)
                 : std::string(rest);

    const std::size_t slot = which % kSlotCount;
    GGGameData* game = GGGameData::sharedGameData();
    if (slot < kTableCount) {
        fuzzing::WriteResource(kTables[slot].file, bytes);
        (game->*kTables[slot].load)();
        // The lookups the screens make right after a load must hold on whatever was accepted.
        game->GetFilterStringCount();
    } else if (slot == kTableCount) {
        fuzzing::WriteResource("Data/Tutorial_All.dat", bytes);
        TutorialManager::GlobalInit();
        TutorialManager::GetInstance()->Initialize();
        TutorialManager::PurgeInstance();
    } else if (slot == kTableCount + 1) {
        fuzzing::WriteResource("Data/ListAchieve_All.dat", bytes);
        AchieveManager* achieves = AchieveManager::sharedAchieveManager();
        achieves->LoadListAchieveData();
        achieves->SetAchieveParam(
            AchieveParam{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        achieves->GetAchieveInfo("");
        achieves->RefreshAchieveNew();
    } else if (slot == kTableCount + 2) {
        // The config is a plain local file in the writable folder.
        fuzzing::WriteFile(eng::FileUtils::getInstance().getWritablePath() + "ClientConfig.txt", rest);
        game->LoadClientConfigFile();
    } else if (slot < kIntroSlot) {
        const CountryFile& country = kCountryFiles[slot - kTableCount - 3];
        fuzzing::WriteResource(country.file, bytes);
        ReadCountryLists(country.kind);
    } else if (slot == kIntroSlot) {
        // The intro plays whatever script was accepted, from its first cut on.
        fuzzing::WriteResource("Data/Intro_All.dat", bytes);
        IntroScript::Shared().Clear();
        RunScene(IntroScene::scene(), 200);
    } else {
        fuzzing::WriteResource("Data/Tip_All.dat", bytes);
        LoadingTips::Shared().Clear();
        RunScene(LoadingScene::scene(), 200);
    }
    return 0;
}
