/*
 * Drives the sound manager with category, index and volume values and checks what reaches the
 * audio engine, mainly by reading back the list of calls the engine records. The fixture resets
 * the engine, writes full volumes into the account and lets the manager read them through init(),
 * so a test starts with sound on and an empty call list. The manager, the account, the engine and
 * the file search roots are shared by the whole process, so a test that changes one must reset or
 * restore it. Playing is recorded even when the sound file is absent; loaded and playing states
 * need real files, which ProvideSoundFiles creates.
 */
#include "EngineTest.h"
#include "TempDir.h"

#include "app/GGSoundManager.h"
#include "app/ResourceTables.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "platform/FileUtils.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Op = eng::AudioEngine::Op;

eng::AudioEngine& audio() {
    return eng::AudioEngine::getInstance();
}

// Sound settings as the client configuration leaves them in the account.
struct SoundSettings {
    std::uint8_t bgmOn;
    float bgmVolume;
    std::uint8_t effectOn;
    float effectVolume;
};

// Rebuilds the shared audio state before each test, because the engine and the manager outlive the
// fixture object.
class SoundManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio().reset();
        ApplySettings({1, 1.0f, 1, 1.0f});
        // Whatever init() sent to the engine is dropped here, so that tests which expect an empty
        // call list or an exact count see only their own calls.
        audio().clearCalls();
    }

    void TearDown() override {
        // Without ProvideSoundFiles savedRoots_ is still empty, and restoring it would leave the
        // engine with no search roots at all.
        if (rootsChanged_) {
            eng::FileUtils::getInstance().setSearchRoots(savedRoots_);
        }
        EngineTest::TearDown();
    }

    // The sound files are not in the repo; the audio engine plays and loads only files it finds.
    void ProvideSoundFiles(std::initializer_list<const char*> names) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        for (const char* name : names) {
            const std::string path = soundRoot_.file(name);
            // The path up to its last slash is the folder to create: Sound/ogg/Play2/GetCacha.ogg
            // needs Sound/ogg/Play2 under the temporary root.
            files.createDirectory(path.substr(0, path.rfind('/')));
            // The content is only the three letters "ogg"; being found is enough for the engine to
            // count a sound as loaded or playing. A failed assertion leaves this helper alone, not
            // the calling test, and the search roots then stay unchanged.
            ASSERT_TRUE(files.writeFileAtomically(path, "ogg"));
        }
        // Call this helper at most once per test: a second call would save the list that already
        // holds the temporary folder, and TearDown would restore that one.
        savedRoots_ = files.getSearchRoots();
        std::vector<std::string> roots = savedRoots_;
        // The temporary folder goes first so that its files win, and the old roots stay behind it
        // for everything else.
        roots.insert(roots.begin(), soundRoot_.path());
        files.setSearchRoots(roots);
        rootsChanged_ = true;
    }

    // The account fields must be filled before init(), which copies the volumes from them; a field
    // changed afterwards has no effect on the engine until init() runs again.
    void ApplySettings(const SoundSettings& settings) {
        AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
        account.BGMOn = settings.bgmOn;
        account.BGMVolume = settings.bgmVolume;
        account.EffectOn = settings.effectOn;
        account.EffecVolume = settings.effectVolume;
        sound().init();
    }

    static GGSoundManager& sound() { return *GGSoundManager::sharedSoundManager(); }

    // Returns copies in the order the calls were made, so a result stays usable after clearCalls()
    // or reset().
    static std::vector<eng::AudioEngine::Call> callsOf(Op op) {
        std::vector<eng::AudioEngine::Call> found;
        for (const auto& call : audio().calls()) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }

    // Keeps order and duplicates, so comparing with an expected list also checks the sequence of
    // loads and that no file is loaded twice.
    static std::vector<std::string> pathsOf(Op op) {
        std::vector<std::string> paths;
        for (const auto& call : callsOf(op)) {
            paths.push_back(call.path);
        }
        return paths;
    }

private:
    // Destroyed only after TearDown has run, so the search roots never name a folder that is
    // already gone.
    testing_support::TempDir soundRoot_;
    std::vector<std::string> savedRoots_;
    bool rootsChanged_ = false;
};

// One effect request. The path is what the engine must receive, or null in the cases where nothing
// may be played.
struct EffCase {
    _kSoundEffCategory category;
    int index;
    const char* path;
};

// The cases include the first and the last index of each category: UI ends at 24, Pub at 9, Play
// at 115, Result at 8 and Xman at 65. A table entry carries its own subfolder, which is why Play
// index 60 lies under Play2.
TEST_F(SoundManagerTest, EveryCategoryPlaysItsTableEntryUnderTheSoundFolder) {
    const EffCase cases[] = {
        {kSoundEffCategory_UI, 0, "Sound/ogg/UI/botton_001.ogg"},
        {kSoundEffCategory_UI, 6, "Sound/ogg/UI/pick botton_001.ogg"},
        {kSoundEffCategory_UI, 24, "Sound/ogg/UI/Success_bell.ogg"},
        {kSoundEffCategory_Pub, 0, "Sound/ogg/Pub/Ch_kim_pubidle.ogg"},
        {kSoundEffCategory_Pub, 9, "Sound/ogg/Pub/Ch_goat_pubevent.ogg"},
        {kSoundEffCategory_Play, 0, "Sound/ogg/Play/Sd_play_explosion_01.ogg"},
        {kSoundEffCategory_Play, 60, "Sound/ogg/Play2/GetCacha.ogg"},
        {kSoundEffCategory_Play, 115, "Sound/ogg/Play2/Ch_leeType5_attack_a.ogg"},
        {kSoundEffCategory_Result, 0, "Sound/ogg/Result/Sd_end_event_01_003(Victory).ogg"},
        {kSoundEffCategory_Result, 8, "Sound/ogg/Result/firework_04.ogg"},
        {kSoundEffCategory_Xman, 0, "Sound/ogg/Xman/Ch_pumpkinhead_attack_a.ogg"},
        {kSoundEffCategory_Xman, 65, "Sound/ogg/Xman/Ch_noton_die.ogg"},
    };
    for (const EffCase& c : cases) {
        SCOPED_TRACE(c.path);
        audio().clearCalls();
        // Odd indices loop and even ones do not, so both values of the flag are seen to pass
        // through: index 9 loops, index 60 plays once.
        const bool loop = c.index % 2 == 1;
        const unsigned id = sound().PlayEff(c.category, c.index, loop);
        const auto plays = callsOf(Op::PlayEffect);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].path, c.path);
        EXPECT_EQ(plays[0].loop, loop);
        // The id is the engine's own handle, handed back unchanged for later pause, resume and
        // stop calls. Zero is kept for "nothing was played", so a real play must never give it.
        EXPECT_NE(id, 0u);
        EXPECT_EQ(id, plays[0].id);
    }
}

// Track 4 is the last valid one, since 5 is refused. Stopping must also ask the engine to release
// the music, not merely to silence it.
TEST_F(SoundManagerTest, MusicPlaysItsTrackLoopingOrOnce) {
    sound().PlayBGM(1, true);
    sound().PlayBGM(4, false);
    const auto plays = callsOf(Op::PlayMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "Sound/ogg/BGM/Sd_map_bgm_01.ogg");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[1].path, "Sound/ogg/BGM/Sd_play_bgm_03.ogg");
    EXPECT_FALSE(plays[1].loop);

    sound().StopBGM();
    const auto stops = callsOf(Op::StopMusic);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(stops[0].release);
}

// Each index is the first one past an end of its table, and categories -1 and 5 lie on either side
// of the five valid ones, so an off-by-one in a bounds check shows up here.
TEST_F(SoundManagerTest, NumbersOutsideTheTablesPlayNothingAndSayWhy) {
    const EffCase cases[] = {
        {static_cast<_kSoundEffCategory>(5), 0, nullptr},
        {static_cast<_kSoundEffCategory>(-1), 0, nullptr},
        {kSoundEffCategory_UI, -1, nullptr},
        {kSoundEffCategory_UI, 25, nullptr},
        {kSoundEffCategory_Pub, 10, nullptr},
        {kSoundEffCategory_Play, 116, nullptr},
        {kSoundEffCategory_Result, 9, nullptr},
        {kSoundEffCategory_Xman, 66, nullptr},
    };
    for (const EffCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.category << " index " << c.index);
        // Cleared for each case, otherwise the line logged for an earlier case would satisfy the
        // check for a later one.
        eng::Log::clear();
        EXPECT_EQ(sound().PlayEff(c.category, c.index, false), 0u);
        EXPECT_TRUE(eng::Log::contains("GGSoundManager"));
    }
    sound().PlayBGM(-1, true);
    sound().PlayBGM(5, true);
    // Covers the effect loop and both music requests, as nothing has cleared the list since SetUp.
    EXPECT_TRUE(audio().calls().empty());
}

// The volumes are copied as they stand; an off switch with a volume above 0 still sounds.
TEST_F(SoundManagerTest, InitCopiesTheAccountVolumesWhateverTheSwitches) {
    struct Case {
        // Input for the account, followed by the volumes the engine must report after init().
        SoundSettings settings;
        float musicVolume;
        float effectVolume;
    };
    const Case cases[] = {
        {{1, 1.0f, 1, 1.0f}, 1.0f, 1.0f},
        {{0, 1.0f, 1, 1.0f}, 1.0f, 1.0f},
        {{1, 1.0f, 0, 1.0f}, 1.0f, 1.0f},
        {{0, 0.0f, 0, 0.0f}, 0.0f, 0.0f},
        {{1, 0.0f, 1, 0.0f}, 0.0f, 0.0f},
        {{1, 0.5f, 1, 0.25f}, 0.5f, 0.25f},
        // A hand-edited file: the volumes are read within 0..1.
        {{1, 7.0f, 1, -2.0f}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicVolume << " effects " << c.effectVolume);
        // Clears the plays of the previous case, so the counts below belong to this one; other
        // calls that init() may cause are left out by the filter on Op.
        audio().reset();
        ApplySettings(c.settings);
        EXPECT_FLOAT_EQ(audio().getMusicVolume(), c.musicVolume);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.effectVolume);

        sound().PlayBGM(0, true);
        const unsigned id = sound().PlayEff(kSoundEffCategory_UI, 0, false);
        // Only a volume of 0 suppresses a play, whatever the switch says. With {0, 1.0f} the music
        // call is made; an effect volume of -2 is read as 0, so no effect call is made and the id
        // is 0.
        EXPECT_EQ(callsOf(Op::PlayMusic).size(), c.musicVolume > 0 ? 1u : 0u);
        EXPECT_EQ(callsOf(Op::PlayEffect).size(), c.effectVolume > 0 ? 1u : 0u);
        EXPECT_EQ(id != 0, c.effectVolume > 0);
    }
}

TEST_F(SoundManagerTest, VolumeChangesReachTheAudioEngineAtOnce) {
    sound().SetBGMVolume(0.3f);
    sound().SetEffVolume(0.6f);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.6f);
}

TEST_F(SoundManagerTest, RequestsMadeWhileSilentAreDroppedNotDeferred) {
    // The file has to exist, or isMusicPlaying() would be false for want of a file and the check
    // below would prove nothing.
    ProvideSoundFiles({"Sound/ogg/BGM/Sd_map_bgm_01.ogg"});
    sound().SetBGMVolume(0);
    sound().SetEffVolume(0);
    sound().PlayBGM(1, true);
    EXPECT_EQ(sound().PlayEff(kSoundEffCategory_UI, 0, true), 0u);

    // Raising the volume must not start the looping music or effect asked for while silent;
    // callers have to ask again.
    sound().SetBGMVolume(1);
    sound().SetEffVolume(1);
    EXPECT_TRUE(callsOf(Op::PlayMusic).empty());
    EXPECT_TRUE(callsOf(Op::PlayEffect).empty());
    EXPECT_FALSE(audio().isMusicPlaying());

    // The same request now plays, which shows that volume alone held it back before.
    sound().PlayBGM(1, true);
    EXPECT_TRUE(audio().isMusicPlaying());
}

// A kind maps to a block of the X-Man table: 55 loads entries 10 to 12, 66 loads 43 to 46. Kinds
// 40 and 72 have no block and load nothing.
TEST_F(SoundManagerTest, XmanKindsPreloadTheirOwnSoundRange) {
    struct Case {
        _kAnimChar kind;
        int first;
        int last; // inclusive; below first: nothing
    };
    const Case cases[] = {
        {static_cast<_kAnimChar>(52), 0, 2},   {static_cast<_kAnimChar>(55), 10, 12},
        {static_cast<_kAnimChar>(66), 43, 46}, {static_cast<_kAnimChar>(71), 62, 65},
        {static_cast<_kAnimChar>(40), 0, -1},  {static_cast<_kAnimChar>(72), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        audio().reset();
        sound().PreLoadEffIndex(c.kind);
        std::vector<std::string> expected;
        for (int i = c.first; i <= c.last; ++i) {
            // Built from the same name table the manager uses, so this checks the range and the
            // path form but not the names; the literal list after the loop pins those for kind 66.
            expected.push_back(std::string("Sound/ogg/") + SoundEffXmanNames[i] + ".ogg");
        }
        EXPECT_EQ(pathsOf(Op::PreloadEffect), expected);
    }
    audio().reset();
    sound().PreLoadEffIndex(static_cast<_kAnimChar>(66));
    EXPECT_EQ(pathsOf(Op::PreloadEffect),
              (std::vector<std::string>{
                  "Sound/ogg/Xman/Ch_ravensark_attack_a.ogg", "Sound/ogg/Xman/Ch_ravensark_attack_b.ogg",
                  "Sound/ogg/Xman/Ch_ravensark_die.ogg", "Sound/ogg/Xman/Ch_ravensark_weapon_spin.ogg"}));
}

TEST_F(SoundManagerTest, XmanRangesLoadFirstToEndExclusiveWithinTheTable) {
    // The end is exclusive, so 3 to 5 loads entries 3 and 4 only.
    sound().PreLoadEffIndex(3, 5);
    EXPECT_EQ(pathsOf(Op::PreloadEffect), (std::vector<std::string>{"Sound/ogg/Xman/Ch_minimi_move.ogg",
                                                                    "Sound/ogg/Xman/Ch_minimi_die.ogg"}));
    audio().clearCalls();
    // A range whose end lies before its start is empty for loading and unloading alike.
    sound().PreLoadEffIndex(5, 3);
    sound().UnLoadEffIndex(5, 3);
    EXPECT_TRUE(audio().calls().empty());

    // The battle's teardown releases every X-Man sound.
    sound().UnLoadEffIndex(0, 66);
    // Entries 0 to 65 make 66 releases, requested although none of these sounds was loaded.
    EXPECT_EQ(pathsOf(Op::UnloadEffect).size(), 66u);

    // Indices past either end are skipped, not read.
    audio().clearCalls();
    eng::Log::clear();
    // Of -2, -1 and 0 only entry 0 is loaded, and of 64 to 69 only 64 and 65 are released.
    sound().PreLoadEffIndex(-2, 1);
    sound().UnLoadEffIndex(64, 70);
    EXPECT_EQ(pathsOf(Op::PreloadEffect),
              (std::vector<std::string>{"Sound/ogg/Xman/Ch_pumpkinhead_attack_a.ogg"}));
    EXPECT_EQ(pathsOf(Op::UnloadEffect), (std::vector<std::string>{"Sound/ogg/Xman/Ch_noton_attack_b.ogg",
                                                                   "Sound/ogg/Xman/Ch_noton_die.ogg"}));
    EXPECT_TRUE(eng::Log::contains("GGSoundManager"));
}

TEST_F(SoundManagerTest, UnloadingACategoryReleasesWhatPlayingLoaded) {
    ProvideSoundFiles({"Sound/ogg/Play2/GetCacha.ogg"});
    sound().PlayEff(kSoundEffCategory_Play, 60, false);
    sound().PlayEff(kSoundEffCategory_Pub, 3, false);
    sound().PlayEff(kSoundEffCategory_Result, 2, false);
    ASSERT_TRUE(audio().isEffectLoaded("Sound/ogg/Play2/GetCacha.ogg"));

    sound().UnLoadEffPlay();
    // Unloading walks the whole Play table, so there are 116 requests although a single sound had
    // been loaded.
    EXPECT_EQ(pathsOf(Op::UnloadEffect).size(), 116u);
    EXPECT_FALSE(audio().isEffectLoaded("Sound/ogg/Play2/GetCacha.ogg"));

    audio().clearCalls();
    sound().UnLoadEffPub();
    sound().UnLoadEffResult();
    EXPECT_EQ(pathsOf(Op::UnloadEffect).size(), 10u + 9u);
    for (const std::string& path : pathsOf(Op::UnloadEffect)) {
        // rfind with position 0 matches only at the start, so each path must carry the full folder
        // prefix and not be the bare table name.
        EXPECT_EQ(path.rfind("Sound/ogg/", 0), 0u) << path;
    }

    // A later play loads the sound again from its file.
    sound().PlayEff(kSoundEffCategory_Play, 60, false);
    EXPECT_TRUE(audio().isEffectLoaded("Sound/ogg/Play2/GetCacha.ogg"));
}

TEST_F(SoundManagerTest, PauseResumeAndStopReachTheAudioEngine) {
    const unsigned id = sound().PlayEff(kSoundEffCategory_Play, 1, true);
    audio().clearCalls();
    struct Case {
        // Lambdas without captures convert to this plain function pointer; those that act on all
        // sounds ignore the id.
        void (*act)(GGSoundManager&, unsigned);
        Op op;
    };
    const Case cases[] = {
        {[](GGSoundManager& s, unsigned) { s.PauseBGM(); }, Op::PauseMusic},
        {[](GGSoundManager& s, unsigned) { s.ResumeBGM(); }, Op::ResumeMusic},
        {[](GGSoundManager& s, unsigned) { s.PauseAllEff(); }, Op::PauseAllEffects},
        {[](GGSoundManager& s, unsigned) { s.ResumeAllEff(); }, Op::ResumeAllEffects},
        {[](GGSoundManager& s, unsigned) { s.StopAllEff(); }, Op::StopAllEffects},
        {[](GGSoundManager& s, unsigned i) { s.PauseEff(i); }, Op::PauseEffect},
        {[](GGSoundManager& s, unsigned i) { s.ResumeEff(i); }, Op::ResumeEffect},
        {[](GGSoundManager& s, unsigned i) { s.StopEff(i); }, Op::StopEffect},
    };
    for (const Case& c : cases) {
        audio().clearCalls();
        c.act(sound(), id);
        // Exactly one engine call per action, so an extra or missing call fails along with a wrong
        // one.
        ASSERT_EQ(audio().calls().size(), 1u);
        EXPECT_EQ(audio().calls()[0].op, c.op);
    }
    // The list still holds the call of the last case, so that case must be one that takes an id,
    // here StopEff.
    EXPECT_EQ(audio().calls()[0].id, id);
}

} // namespace
