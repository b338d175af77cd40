/*
 * Loads the enemies, scenery and doors of one battle and answers questions about them. SetStage
 * clears the last stage, picks a loader by mode, then loads animations and scenery. Campaign,
 * event and training stages fill quest_ from one file entry with several waves; combo and extreme
 * stages fill block_ from kStageWaveCount entries of one wave each. HandOverNewExtreamWave moves
 * through the block, and the block getters answer for the entry just before its cursor.
 */
#include "battle/GGStageManager.h"

#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/ResourceTables.h"
#include "base/Random.h"
#include "battle/GGUnit.h"
#include "battle/PlayScene.h"
#include "battle/StageFileReader.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "resources/Sprite.h"

#include <cstdio>
#include <json/value.h>

namespace {

constexpr const char* kNormalFile = "Data/Stage/NewStage_Normal.dat";
constexpr const char* kHardFile = "Data/Stage/NewStage_Hard.dat";
constexpr const char* kEventFile = "Data/Stage/EventStage_01.dat";
constexpr const char* kTrainingFile = "Data/Stage/XManTrainingStage_01.dat";
constexpr const char* kComboFile = "Data/Stage/ComboStage_All.dat";
constexpr int kHardKeyBase = 1000;
// This is the first event key itself, so subtracting it gives index 0. kHardKeyBase lies one below
// the first hard key and needs a further - 1.
constexpr int kEventKeyBase = 20001;
// Each extreme file holds a hundred waves, one entry per wave.
constexpr int kExtremeWavesPerFile = 100;

// The elevator castle's night fires and decoration.
constexpr _kAnimEff kNightFire = kAnimEff_Fx_fire_01;
constexpr _kAnimEff kNightDeco = kAnimEff_Fx_stagedeco_02;
constexpr int kElevatorCastle = 4;

// These modes take their waves from block_, the others from quest_.
bool IsBlockMode(int kind) {
    return kind == kStageKind_Extreme || kind == kStageKind_Combo;
}

// Modes that play on the first stage's scenery, always at night.
bool IsSpecialMode(int kind) {
    return kind == kStageKind_Extreme || kind == kStageKind_Event || kind == kStageKind_Training ||
           kind == kStageKind_Combo;
}

bool IsEnemyKind(int kind) {
    // The getters rely on this test before they index the enemy arrays with kind - 1.
    return kind >= kAnimChar_Enemy_A && kind <= kAnimChar_Enemy_N;
}

std::string StagePathOf(int kind, bool night) {
    if (IsSpecialMode(kind)) {
        return "Stage/01/";
    }
    // Tested before the area range, so this castle gets one folder without a day or night part.
    if (kind == kStageKind_Door) {
        return "Stage/07/";
    }
    if (kind >= kStageKind_FirstArea && kind <= kStageKind_LastArea) {
        char path[32];
        // An area kind of 4 at night gives "Stage/04/night/".
        std::snprintf(path, sizeof path, "Stage/%02d/%s/", kind, night ? "night" : "day");
        return path;
    }
    return std::string();
}

int CountEnemies(const EnemyWaveList (&waves)[kStageWaveCount]) {
    int count = 0;
    for (const EnemyWaveList& wave : waves) {
        count += static_cast<int>(wave.size());
    }
    return count;
}

} // namespace

GGStageManager* GGStageManager::sharedStageManager() {
    static GGStageManager* const manager = new GGStageManager();
    return manager;
}

GGStageManager::GGStageManager() {
    Clear();
}

void GGStageManager::destroy() {
    Clear();
}

// Returns false when the mode's loader fails; scene_, stageKind_ and night_ are changed by then,
// but no enemy animations or scenery are loaded. For the night rule below, key 15 gives 14 / 10 =
// 1, which is odd and so night; key 25 gives 2, which is day.
bool GGStageManager::SetStage(PlayScene* scene, int stageKind, int stageKey) {
    // Has to run before the members change, because Clear() reads the old stageKind_ and night_ to
    // decide which effects to unload.
    Clear();
    scene_ = scene;
    stageKind_ = stageKind;
    // Keys 11 to 20, 31 to 40, ... (and their hard twins) are night stages.
    night_ = ((stageKey - 1) / 10) % 2 != 0 || IsSpecialMode(stageKind);
    stagePath_ = StagePathOf(stageKind, night_);
    // The same condition as in Clear(); the two must stay alike so that what is loaded here is
    // unloaded there.
    if (stageKind == kElevatorCastle && night_) {
        GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
        anims->LoadEffAnim(kNightFire, 8, 0.4f);
        anims->LoadEffAnim(kNightDeco, 8, 1.2f);
    }

    bool loaded = false;
    switch (stageKind) {
    case kStageKind_Extreme:
        loaded = LoadEnemyForNewExtream(StartExtremeWave());
        break;
    case kStageKind_Event:
        // Event key 20003 reads entry 2; the training keys below count from 1.
        loaded = LoadQuest(QuestFile{kEventFile, true, false}, stageKey - kEventKeyBase);
        break;
    case kStageKind_Training:
        loaded = LoadQuest(QuestFile{kTrainingFile, false, false}, stageKey - 1);
        break;
    case kStageKind_Combo:
        loaded = LoadEnemyForComboStage(stageKey - 1);
        break;
    default:
        loaded = LoadEnemyForStage(stageKey);
        break;
    }
    if (!loaded) {
        GGCommonUtil::LOG("Stage %d of mode %d did not load", stageKey, stageKind);
        return false;
    }
    // Follows the loader because, outside the block modes, it picks the enemy kinds by the HP just
    // read.
    LoadEnemyAnimsForNewExtream();
    // Each battle's drum roll and sky start afresh.
    drumReplay_ = 0;
    cloudTimer_ = 0;
    LoadStageBG();
    LoadStageDeco();
    return true;
}

void GGStageManager::Clear() {
    GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
    for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
        anims->UnloadEnemyAnimations(kind);
    }
    if (stageKind_ == kElevatorCastle && night_) {
        anims->UnLoadEffAnimation(kNightFire);
        anims->UnLoadEffAnimation(kNightDeco);
    }
    ClearScenery();
    scene_ = nullptr;
    stageKind_ = 0;
    night_ = false;
    // Only the wave lists of quest_ are emptied here. Its other values stay until the next
    // LoadQuest, and block_ stays until the next ResetBlock.
    for (EnemyWaveList& wave : quest_.WaveList) {
        wave.clear();
    }
    doors_.Clear();
}

int GGStageManager::StartExtremeWave() const {
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // A continue (bought or earned) goes on from the wave last reached.
    return account.ExtremeContinueKind < 0 ? account.LastExtreamWave : account.ExtreamStartWave;
}

// --- campaign, event and training loaders ---

GGStageManager::CampaignEntry GGStageManager::CampaignEntryOf(int key) {
    // Key 7 gives index 6 of the normal file and key 1007 gives index 6 of the hard one. Key 1000
    // still counts as normal.
    const bool hard = key > kHardKeyBase;
    return CampaignEntry{hard ? kHardFile : kNormalFile, (hard ? key - kHardKeyBase : key) - 1};
}

bool GGStageManager::LoadEnemyForStage(int key) {
    const CampaignEntry entry = CampaignEntryOf(key);
    return LoadQuest(QuestFile{entry.file, true, true}, entry.index);
}

// Reads the file into `out` and leaves quest_ alone, so a loaded stage is not disturbed. A missing
// entry still returns true, with an empty preview; false means that the file could not be read.
bool GGStageManager::ReadCastlePreview(int castle, CastlePreview& out) {
    out = CastlePreview();
    const CampaignEntry campaign = CampaignEntryOf(castle);
    Json::Value root;
    if (!StageFileReader::ReadDocument(campaign.file, root)) {
        return false;
    }
    const Json::Value* entry = StageFileReader::Entry(root, campaign.index);
    if (!entry) {
        GGCommonUtil::LOG("No stage entry %d in %s", campaign.index, campaign.file);
        return true;
    }
    for (int wave = 1; wave <= CastlePreview::kPreviewWaves; ++wave) {
        const std::string key = "Wave" + std::to_string(wave);
        StageFileReader::ReadWaveLetters(JsonRead::Member(*entry, key.c_str()), out.EnemyLetters);
    }
    StageFileReader::ReadMission(*entry, out.Mission);
    return true;
}

// The file and the entry are looked up before quest_ is touched, so a failure there leaves its
// values as they were. A stage without waves fails only after they have been replaced.
bool GGStageManager::LoadQuest(const QuestFile& file, int index) {
    Json::Value root;
    if (!StageFileReader::ReadDocument(file.name, root)) {
        return false;
    }
    const Json::Value* entry = StageFileReader::Entry(root, index);
    if (!entry) {
        GGCommonUtil::LOG("No stage entry %d in %s", index, file.name);
        return false;
    }
    // The stage holds its own entry only: no spawn interval past its waves, no mission where the
    // mode reads none (a time mission left from the last stage would end a training battle).
    quest_ = QuestData();
    quest_.Num = JsonRead::Int(*entry, "Num");
    quest_.RewardPoint = JsonRead::Int(*entry, "RewardPoint");
    quest_.Extra_Bird_Count = JsonRead::Int(*entry, "Extra_Bird_Count");
    quest_.InvisibleA_Rate = JsonRead::Int(*entry, "InvisibleA_Rate");
    quest_.SuperA_Rate = JsonRead::Int(*entry, "SuperA_Rate");
    StageFileReader::ReadEnemyValues(*entry, quest_.Enemy);
    // A stage without a single wave would be won as soon as it starts.
    if (ReadQuestWaves(*entry) == 0) {
        GGCommonUtil::LOG("Stage entry %d in %s has no waves", index, file.name);
        return false;
    }
    if (file.mission) {
        StageFileReader::ReadMission(*entry, quest_.Mission);
    }
    quest_.ClimbPass = JsonRead::Bool(*entry, "ClimbPass");
    // Only the door castle's battle layer has doors; other castles' floor values are ignored.
    if (file.floors && stageKind_ == kStageKind_Door) {
        InitPetraDoor(JsonRead::Int(*entry, "Floor01"), JsonRead::Int(*entry, "Floor02"),
                      JsonRead::Int(*entry, "Floor03"), JsonRead::Int(*entry, "Floor04"));
    }
    return true;
}

// Reads Wave1, Wave2 and so on into slots 0, 1 and so on, and returns how many were read. If Wave3
// is missing the result is 2 and Wave4 is not looked at. The count is also stored in the game
// data, even when it is 0.
int GGStageManager::ReadQuestWaves(const Json::Value& entry) {
    const auto letters = [this](const std::string& letter) { return GetAnimCharByEnemyType(letter); };
    int waves = 0;
    for (; waves < kStageWaveCount; ++waves) {
        const std::string key = "Wave" + std::to_string(waves + 1);
        if (!StageFileReader::ReadWave(JsonRead::Member(entry, key.c_str()), letters, quest_.GenDelay[waves],
                                       quest_.WaveList[waves])) {
            break;
        }
    }
    // The first missing wave ends the stage.
    GGGameData::sharedGameData()->m_StageWaveCount = waves;
    return waves;
}

// --- combo and extreme blocks ---

void GGStageManager::ResetBlock(int wave, int cursor) {
    block_ = NewExtreamStageData();
    extremeWave_ = wave;
    blockCursor_ = cursor;
}

bool GGStageManager::LoadEnemyForComboStage(int index) {
    ResetBlock(1, 0);
    // Each combo stage takes kStageWaveCount entries in a row, so index 2 starts at entry 2 *
    // kStageWaveCount.
    return LoadBlock(kComboFile, index * kStageWaveCount);
}

// Loads the whole block that contains `wave` and sets the cursor on that wave, so a run can resume
// in the middle of a block. Were kStageWaveCount 10, wave 123 would give fromZero 122, cursor 2,
// file number 2 and first entry 120 - 100 = 20.
bool GGStageManager::LoadEnemyForNewExtream(int wave) {
    // -1 reloads at the next wave once a block is used up, which is always a block's first wave.
    const bool next = wave == -1;
    wave = next ? extremeWave_ : wave;
    // A wave below 1 would start the block before its first entry.
    wave = wave < 1 ? 1 : wave;
    const int fromZero = wave - 1;
    ResetBlock(wave, next ? 0 : fromZero % kStageWaveCount);
    char file[64];
    std::snprintf(file, sizeof file, "Data/Stage/NewExtreamStage_%02d.dat",
                  fromZero / kExtremeWavesPerFile + 1);
    // The start of the block within its file. This needs a kStageWaveCount that divides 100: with
    // 30, wave 101 would give 90 - 100 = -10.
    const int first = kStageWaveCount * (fromZero / kStageWaveCount) -
                      kExtremeWavesPerFile * (fromZero / kExtremeWavesPerFile);
    return LoadBlock(file, first);
}

// Expects a block fresh from ResetBlock. Block entry c comes from file entry first + c, whose
// enemies stand under Wave1. Only a missing file or first entry is a failure; the cursor is
// already set by then, so callers must check the result before handing over waves.
bool GGStageManager::LoadBlock(const std::string& file, int first) {
    Json::Value root;
    if (!StageFileReader::ReadDocument(file, root)) {
        return false;
    }
    if (!StageFileReader::Entry(root, first)) {
        GGCommonUtil::LOG("No stage entry %d in %s", first, file.c_str());
        return false;
    }
    const auto letters = [this](const std::string& letter) { return GetAnimCharByEnemyType(letter); };
    for (int c = 0; c < kStageWaveCount; ++c) {
        const Json::Value* found = StageFileReader::Entry(root, first + c);
        // Entries missing at the end of the file read as empty waves.
        const Json::Value& entry = found ? *found : Json::Value::nullSingleton();
        block_.XmanPoint[c] = JsonRead::Int(entry, "XmanPoint");
        block_.Xman_level[c] = JsonRead::Int(entry, "Xman_level");
        block_.Extra_Bird_Count[c] = JsonRead::Int(entry, "Extra_Bird_Count");
        block_.InvisibleA_Rate[c] = JsonRead::Int(entry, "InvisibleA_Rate");
        block_.SuperA_Rate[c] = JsonRead::Int(entry, "SuperA_Rate");
        StageFileReader::ReadEnemyValues(entry, block_.Enemy[c]);
        StageFileReader::ReadWave(JsonRead::Member(entry, "Wave1"), letters, block_.GenDelay[c],
                                  block_.WaveList[c]);
    }
    // The block modes do not reload quest_, so a ClimbPass left by an earlier stage has to be
    // switched off here.
    quest_.ClimbPass = false;
    return true;
}

// Appends the next wave to `out`, keeping what is already there. Once the block is used up it
// returns false and leaves both outputs alone; extremeWave_ then stands at the first wave of the
// next block, ready for LoadEnemyForNewExtream(-1).
bool GGStageManager::HandOverNewExtreamWave(EnemyWaveList* out, float* genDelay) {
    if (blockCursor_ < 0 || blockCursor_ >= kStageWaveCount) {
        return false;
    }
    out->insert(out->end(), block_.WaveList[blockCursor_].begin(), block_.WaveList[blockCursor_].end());
    *genDelay = block_.GenDelay[blockCursor_];
    // Moved together, so from here on the block getters answer for the wave just handed over.
    ++blockCursor_;
    ++extremeWave_;
    return true;
}

// The entry before the cursor, or -1 at cursor 0. After resuming at cursor 3 it gives entry 2 even
// before a hand-over, which works because the whole block is loaded.
int GGStageManager::LastHandedOver() const {
    return blockCursor_ >= 1 && blockCursor_ <= kStageWaveCount ? blockCursor_ - 1 : -1;
}

// Falls back to 100 when no entry lies before the cursor or the kind is outside A to N. The three
// getters below follow the same rule with their own fallbacks.
float GGStageManager::GetNewExtreamEnemyHP(int kind) const {
    const int c = LastHandedOver();
    return c >= 0 && IsEnemyKind(kind) ? block_.Enemy[c].HP[kind - 1] : 100.0f;
}

float GGStageManager::GetNewExtreamEnemyAP(int kind) const {
    const int c = LastHandedOver();
    return c >= 0 && IsEnemyKind(kind) ? block_.Enemy[c].AP[kind - 1] : 100.0f;
}

float GGStageManager::GetNewExtreamEnemySpeed(int kind) const {
    const int c = LastHandedOver();
    return c >= 0 && IsEnemyKind(kind) ? block_.Enemy[c].Speed[kind - 1] : 30.0f;
}

float GGStageManager::GetNewExtreamEnemyAttackRate(int kind) const {
    const int c = LastHandedOver();
    return c >= 0 && IsEnemyKind(kind) ? block_.Enemy[c].AttackRate[kind - 1] : 100.0f;
}

bool GGStageManager::GetNewExtreamEnemyRevive(int kind) const {
    const int c = LastHandedOver();
    return c >= 0 && IsEnemyKind(kind) && block_.Enemy[c].Revive[kind - 1];
}

int GGStageManager::GetNewExtreamXmanLevel() const {
    const int c = LastHandedOver();
    return c >= 0 ? block_.Xman_level[c] : 5;
}

int GGStageManager::GetNewExtreamExtraBirdSpawn() const {
    const int c = LastHandedOver();
    return c >= 0 ? block_.Extra_Bird_Count[c] : 0;
}

bool GGStageManager::IsAppearXmanForNew() const {
    const int c = LastHandedOver();
    return c >= 0 && block_.XmanPoint[c] > 0;
}

int GGStageManager::GetNewExtreamInvARate() const {
    const int c = LastHandedOver();
    return c >= 0 ? block_.InvisibleA_Rate[c] : 0;
}

int GGStageManager::GetNewExtreamSuperARate() const {
    const int c = LastHandedOver();
    return c >= 0 ? block_.SuperA_Rate[c] : 0;
}

// Counts the whole block, including waves already handed over, since handing over copies the lists
// and does not empty them.
int GGStageManager::GetComoboStageTotalEnemysCount() const {
    return CountEnemies(block_.WaveList);
}

// --- campaign values ---

float GGStageManager::GetEnemyHP(int kind) const {
    // The fallback is 0, not 100 as in the block getter; LoadEnemyAnimsForNewExtream takes an HP
    // of 0 to mean that the stage does not use the kind.
    return IsEnemyKind(kind) ? quest_.Enemy.HP[kind - 1] : 0.0f;
}

float GGStageManager::GetEnemyAP(int kind) const {
    return IsEnemyKind(kind) ? quest_.Enemy.AP[kind - 1] : 0.0f;
}

float GGStageManager::GetEnemySpeed(int kind) const {
    return IsEnemyKind(kind) ? quest_.Enemy.Speed[kind - 1] : 0.0f;
}

float GGStageManager::GetEnemyAttackRate(int kind) const {
    return IsEnemyKind(kind) ? quest_.Enemy.AttackRate[kind - 1] : 0.0f;
}

bool GGStageManager::GetEnemyRevive(int kind) const {
    return IsEnemyKind(kind) && quest_.Enemy.Revive[kind - 1];
}

float GGStageManager::GetGenDelay(int /*stage*/, int wave) const {
    // Waves count from 0 here. The stage argument is ignored because quest_ holds a single stage.
    return wave >= 0 && wave < kStageWaveCount ? quest_.GenDelay[wave] : 0.0f;
}

const MissionData* GGStageManager::GetMissionData(int /*quest*/) const {
    // Points into quest_, so it is not null, but the contents change with the next stage loaded.
    return &quest_.Mission;
}

void GGStageManager::CopyEnemyWaveList(int /*stage*/, int wave, EnemyWaveList* out) const {
    if (wave < 0 || wave >= kStageWaveCount) {
        return;
    }
    // Appends to `out`; a wave out of range leaves the list as it was.
    out->insert(out->end(), quest_.WaveList[wave].begin(), quest_.WaveList[wave].end());
}

int GGStageManager::GetQuestTotalEnemysCount(int /*quest*/) const {
    return CountEnemies(quest_.WaveList);
}

// --- letters, animations, doors ---

_kAnimChar GGStageManager::GetAnimCharByEnemyType(const std::string& letter) const {
    if (letter == "RandomDragon") {
        // Rolled while the waves are being read, so the loaded list holds a definite kind and
        // another load may give a different one.
        const auto dragon = static_cast<_kAnimChar>(kAnimChar_Enemy_G + eng::Random::next() % 4);
        GGCommonUtil::LOG("RandomDragon : %s", AnimCharNames[dragon]);
        return dragon;
    }
    // 'C' gives kAnimChar_Enemy_A + 2. Lower-case letters, longer strings and letters past the
    // last kind end up undefined.
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] < 'A' + kStageEnemyKindCount) {
        return static_cast<_kAnimChar>(kAnimChar_Enemy_A + (letter[0] - 'A'));
    }
    return kAnimChar_UnDefined;
}

void GGStageManager::LoadEnemyAnimsForNewExtream() const {
    GGAnimationManager* anims = GGAnimationManager::sharedAnimationManager();
    // The block modes load their kinds without looking at HP, because later blocks are read during
    // the run and LoadEnemyForNewExtream loads no animations itself.
    for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
        // Enemy N never comes in the block modes.
        const bool wanted = IsBlockMode(stageKind_) ? kind != kAnimChar_Enemy_N : GetEnemyHP(kind) > 0;
        if (wanted) {
            anims->LoadEnemyAnimations(kind);
        }
    }
}

void GGStageManager::InitPetraDoor(int floor1, int floor2, int floor3, int floor4) {
    const int values[PetraDoors::kFloorCount] = {floor1, floor2, floor3, floor4};
    for (int floor = 1; floor <= PetraDoors::kFloorCount; ++floor) {
        doors_.OpenFloor(floor, values[floor - 1]);
        // Without a scene nothing is hidden, but doors_ has already taken the floor's value.
        for (int door = 1; scene_ && door <= PetraDoors::DoorCount(floor); ++door) {
            if (doors_.IsOpen(floor, door)) {
                scene_->HidePetraDoor(floor, door);
            }
        }
    }
}
