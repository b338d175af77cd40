/*
 * Turns sound numbers into file paths and passes them to the audio engine, behind checks of volume
 * and index. The paths are built once from the name tables and shared by playing, preloading and
 * unloading. The two volumes come from the account when the manager is first asked for, so the
 * game data must be available by then. A volume of 0 stops new sounds from starting but does not
 * hinder preloading.
 */
#include "app/GGSoundManager.h"

#include "app/GGCommonUtil.h"
#include "app/ResourceTables.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kSoundFolder = "Sound/ogg/";
const char* const kSoundExtension = ".ogg";

struct SoundTable {
    const char* const* names;
    int count;
};

// Indexed by _kSoundEffCategory.
const SoundTable kEffTables[kSoundEffCategoryCount] = {
    {SoundEffUiNames, kSoundEffUiCount},     {SoundEffPubNames, kSoundEffPubCount},
    {SoundEffPlayNames, kSoundEffPlayCount}, {SoundEffResultNames, kSoundEffResultCount},
    {SoundEffXmanNames, kSoundEffXmanCount},
};

// The X-Man sounds of each X-Man kind, first and last inclusive, kinds 52 to 71 in order.
struct XmanSoundRange {
    int first;
    int last;
};
constexpr int kFirstXmanKind = 52;
// The position in the list is the kind minus 52, so the order matters: kind 55 is slot 3 and has
// sounds 10 to 12. Sounds 9 and 42 belong to no range, so preloading by kind does not load them.
const XmanSoundRange kXmanSoundRanges[] = {
    {0, 2},   {3, 4},   {5, 8},   {10, 12}, {13, 15}, {16, 18}, {19, 20}, {21, 26}, {27, 28}, {29, 30},
    {31, 32}, {33, 35}, {36, 38}, {39, 41}, {43, 46}, {47, 50}, {51, 54}, {55, 57}, {58, 61}, {62, 65},
};
constexpr int kXmanKindCount = sizeof(kXmanSoundRanges) / sizeof(kXmanSoundRanges[0]);

std::string SoundPath(const char* name) {
    return std::string(kSoundFolder) + name + kSoundExtension;
}

std::vector<std::string> PathsOf(const char* const* names, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(SoundPath(names[i]));
    }
    return paths;
}

// Every sound's path, made once, so that a play builds no text.
struct SoundPaths {
    std::vector<std::string> music;
    std::vector<std::string> effects[kSoundEffCategoryCount];
};

// Built on the first call and never changed afterwards, so the references that BGMPath and EffPath
// return stay valid.
const SoundPaths& Paths() {
    static const SoundPaths paths = [] {
        SoundPaths made;
        made.music = PathsOf(BgmNames, kBgmCount);
        for (int category = 0; category < kSoundEffCategoryCount; ++category) {
            made.effects[category] = PathsOf(kEffTables[category].names, kEffTables[category].count);
        }
        return made;
    }();
    return paths;
}

// Lets the path functions return a reference even when they fail; callers test it with empty().
const std::string kNoPath;

// A saved volume outside 0..1 (or not a number) is read as the nearest end; NaN as off.
float ValidVolume(float volume) {
    // NaN fails the comparison and gives 0, as a negative volume does; 1.7 gives 1.
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

// Calls `use` with the path of each X-Man sound first .. end - 1 that the table has.
template <class Use> void ForEachXmanSound(int first, int end, Use use) {
    // The end is exclusive. With first -2 and end 3, the range is cut to sounds 0 to 2 and the cut
    // is logged. An empty range does nothing, and a range wholly outside the table is logged but
    // calls nothing.
    if (end < first) {
        return;
    }
    const int from = std::max(first, 0);
    const int to = std::min(end, kSoundEffXmanCount);
    if (from != first || to != end) {
        GGCommonUtil::LOG("GGSoundManager: X-Man sounds %d..%d cut to the table's 0..%d", first, end - 1,
                          kSoundEffXmanCount - 1);
    }
    for (int i = from; i < to; ++i) {
        use(Paths().effects[kSoundEffCategory_Xman][i]);
    }
}

} // namespace

GGSoundManager* GGSoundManager::sharedSoundManager() {
    // The settings are applied inside the initializer, so no caller gets the manager before its
    // volumes are set. The instance is never deleted.
    static GGSoundManager* instance = [] {
        auto* manager = new GGSoundManager();
        manager->init();
        return manager;
    }();
    return instance;
}

void GGSoundManager::init() {
    // The account is read only when this runs; a later change of its volumes has to come through
    // SetBGMVolume or SetEffVolume.
    const AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    // Sound off is a volume of 0 in the settings themselves; the on/off switches are the settings
    // popup's to keep in step, so they play no part here.
    SetBGMVolume(account.BGMVolume);
    SetEffVolume(account.EffecVolume);
}

void GGSoundManager::SetBGMVolume(float volume) {
    // The limited value is both stored and sent, so the engine and the checks for 0 in the play
    // methods work from the same number.
    m_fBGMVolume = ValidVolume(volume);
    eng::AudioEngine::getInstance().setMusicVolume(m_fBGMVolume);
}

void GGSoundManager::SetEffVolume(float volume) {
    m_fEffVolume = ValidVolume(volume);
    eng::AudioEngine::getInstance().setEffectsVolume(m_fEffVolume);
}

const std::string& GGSoundManager::BGMPath(int index) {
    if (index < 0 || index >= kBgmCount) {
        GGCommonUtil::LOG("GGSoundManager: no music %d", index);
        return kNoPath;
    }
    return Paths().music[index];
}

const std::string& GGSoundManager::EffPath(_kSoundEffCategory category, int index) {
    if (category < 0 || category >= kSoundEffCategoryCount) {
        GGCommonUtil::LOG("GGSoundManager: no sound category %d", static_cast<int>(category));
        return kNoPath;
    }
    // The category has to be checked first, because it picks the table whose count limits the
    // index.
    if (index < 0 || index >= kEffTables[category].count) {
        GGCommonUtil::LOG("GGSoundManager: no sound %d in category %d", index, static_cast<int>(category));
        return kNoPath;
    }
    return Paths().effects[category][index];
}

void GGSoundManager::PlayBGM(int index, bool loop) {
    // Comparing with exactly 0 is enough, because ValidVolume turns every off value into 0. A
    // request made while the music is off is dropped, not remembered, so the music has to be
    // requested again once the volume is raised.
    if (m_fBGMVolume == 0) {
        return;
    }
    const std::string& path = BGMPath(index);
    if (!path.empty()) {
        eng::AudioEngine::getInstance().playMusic(path, loop);
    }
}

void GGSoundManager::PauseBGM() {
    eng::AudioEngine::getInstance().pauseMusic();
}

void GGSoundManager::ResumeBGM() {
    eng::AudioEngine::getInstance().resumeMusic();
}

void GGSoundManager::StopBGM() {
    eng::AudioEngine::getInstance().stopMusic(true);
}

// Gives the engine's id for the sound, which StopEff, PauseEff and ResumeEff take. The result is
// 0, with nothing started, when effects are off or the sound does not exist. The volume is checked
// first, so a wrong index is logged only while effects are on.
unsigned GGSoundManager::PlayEff(_kSoundEffCategory category, int index, bool loop) {
    if (m_fEffVolume == 0) {
        return 0;
    }
    const std::string& path = EffPath(category, index);
    if (path.empty()) {
        return 0;
    }
    return eng::AudioEngine::getInstance().playEffect(path, loop);
}

void GGSoundManager::StopEff(unsigned soundId) {
    eng::AudioEngine::getInstance().stopEffect(soundId);
}

void GGSoundManager::PauseEff(unsigned soundId) {
    eng::AudioEngine::getInstance().pauseEffect(soundId);
}

void GGSoundManager::ResumeEff(unsigned soundId) {
    eng::AudioEngine::getInstance().resumeEffect(soundId);
}

void GGSoundManager::PauseAllEff() {
    eng::AudioEngine::getInstance().pauseAllEffects();
}

void GGSoundManager::ResumeAllEff() {
    eng::AudioEngine::getInstance().resumeAllEffects();
}

void GGSoundManager::StopAllEff() {
    eng::AudioEngine::getInstance().stopAllEffects();
}

void GGSoundManager::PreLoadEffIndex(_kAnimChar kind) {
    // Kinds outside 52 to 71 have no range and are passed over without a log line.
    const int slot = static_cast<int>(kind) - kFirstXmanKind;
    if (slot < 0 || slot >= kXmanKindCount) {
        return;
    }
    // The table's last sound is inclusive while the other overload takes an exclusive end, hence
    // the + 1: kind 54 has {5, 8} and passes 5 and 9, which loads sounds 5 to 8.
    PreLoadEffIndex(kXmanSoundRanges[slot].first, kXmanSoundRanges[slot].last + 1);
}

void GGSoundManager::PreLoadEffIndex(int first, int end) {
    ForEachXmanSound(first, end,
                     [](const std::string& path) { eng::AudioEngine::getInstance().preloadEffect(path); });
}

// Takes the same exclusive end as the preload by numbers, so the same pair of numbers releases
// what that call loaded.
void GGSoundManager::UnLoadEffIndex(int first, int end) {
    ForEachXmanSound(first, end,
                     [](const std::string& path) { eng::AudioEngine::getInstance().unloadEffect(path); });
}

void GGSoundManager::UnLoadEffIndex(_kAnimChar) {}

void GGSoundManager::PreLoadBGM() {
    for (int i = 0; i < kBgmCount; ++i) {
        eng::AudioEngine::getInstance().preloadMusic(BGMPath(i));
    }
}

// The category must be a valid one, since it indexes the table before EffPath checks it. The loop
// stops at the same count that EffPath tests, so each path it gets is a real one.
void GGSoundManager::PreLoadCategory(_kSoundEffCategory category) {
    for (int i = 0; i < kEffTables[category].count; ++i) {
        eng::AudioEngine::getInstance().preloadEffect(EffPath(category, i));
    }
}

void GGSoundManager::UnLoadCategory(_kSoundEffCategory category) {
    for (int i = 0; i < kEffTables[category].count; ++i) {
        eng::AudioEngine::getInstance().unloadEffect(EffPath(category, i));
    }
}

// The common effects are those of the UI category; UnLoadEffCommon releases the same set.
void GGSoundManager::PreLoadEffCommon() {
    PreLoadCategory(kSoundEffCategory_UI);
}

void GGSoundManager::PreLoadEffPub() {
    PreLoadCategory(kSoundEffCategory_Pub);
}

void GGSoundManager::PreLoadEffPlay() {
    PreLoadCategory(kSoundEffCategory_Play);
}

void GGSoundManager::PreLoadEffResult() {
    PreLoadCategory(kSoundEffCategory_Result);
}

void GGSoundManager::UnLoadEffCommon() {
    UnLoadCategory(kSoundEffCategory_UI);
}

void GGSoundManager::UnLoadEffPub() {
    UnLoadCategory(kSoundEffCategory_Pub);
}

void GGSoundManager::UnLoadEffPlay() {
    UnLoadCategory(kSoundEffCategory_Play);
}

void GGSoundManager::UnLoadEffResult() {
    UnLoadCategory(kSoundEffCategory_Result);
}
