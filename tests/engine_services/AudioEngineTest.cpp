/*
 * Plays sounds through the shared AudioEngine and checks its state and the record it keeps of the
 * calls made to it. A temporary folder is the sole search root and holds one sound file, so
 * whether a name is found depends on the test alone. The record is read in three ways: calls() for
 * the kept entries, callCount() for totals and callsSince() for the entries after a given total.
 * Engine and search roots are both shared state, so the fixture resets the one and restores the
 * other.
 */
#include "EngineTest.h"
#include "TempDir.h"

#include "audio/AudioEngine.h"
#include "platform/FileUtils.h"

#include <filesystem>
#include <fstream>

namespace {

using eng::AudioEngine;
using Op = eng::AudioEngine::Op;

class AudioEngineTest : public testing_support::EngineTest {
protected:
    // The roots are saved before they are replaced, and the sound file exists before the engine is
    // reset, so each test starts with an empty record and a folder that is ready to be searched.
    void SetUp() override {
        EngineTest::SetUp();
        savedRoots = eng::FileUtils::getInstance().getSearchRoots();
        std::filesystem::create_directories(package.file("Sound/ogg/UI"));
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything looks for it. Its content is three letters of text, which is enough because the
        // tests depend on the file being there and not on its sound.
        std::ofstream(package.file(kPresent)) << "ogg";
        eng::FileUtils::getInstance().setSearchRoots({package.path()});
        audio().reset();
    }
    void TearDown() override {
        audio().reset();
        eng::FileUtils::getInstance().setSearchRoots(savedRoots);
        EngineTest::TearDown();
    }
    AudioEngine& audio() { return AudioEngine::getInstance(); }
    // Reduces the record to its kinds of call so that a whole sequence can be compared at once. It
    // goes to the singleton directly because audio() is not a const method.
    std::vector<Op> ops() const {
        std::vector<Op> result;
        for (const auto& call : AudioEngine::getInstance().calls()) {
            result.push_back(call.op);
        }
        return result;
    }

    static constexpr const char* kPresent = "Sound/ogg/UI/botton_001.ogg";
    static constexpr const char* kMissing = "Sound/ogg/UI/none.ogg";
    testing_support::TempDir package;
    std::vector<std::string> savedRoots;
};

TEST_F(AudioEngineTest, EffectsGetDistinctNonZeroIdsAndAreRecorded) {
    const unsigned first = audio().playEffect(kPresent, false);
    // A missing file still yields an id and an entry in the record, so callers can't tell from the
    // id whether the sound was found.
    const unsigned second = audio().playEffect(kMissing, true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    ASSERT_EQ(audio().calls().size(), 2u);
    const AudioEngine::Call call = audio().calls()[1];
    EXPECT_EQ(call.op, Op::PlayEffect);
    EXPECT_EQ(call.path, kMissing);
    EXPECT_EQ(call.id, second);
    EXPECT_TRUE(call.loop);

    audio().clearCalls();
    EXPECT_TRUE(audio().calls().empty());
}

int LinesNaming(const std::string& path) {
    int lines = 0;
    for (const auto& line : eng::Log::lines()) {
        // The comparison adds 0 or 1, so a line that names the path twice still counts once.
        lines += line.find(path) != std::string::npos;
    }
    return lines;
}

TEST_F(AudioEngineTest, AMissingFileIsLoggedOnceWhateverPlaysIt) {
    audio().playEffect(kPresent);
    EXPECT_TRUE(eng::Log::lines().empty());

    audio().playEffect(kMissing);
    audio().preloadEffect(kMissing);
    audio().playMusic(kMissing, true);
    audio().playEffect(kMissing);
    EXPECT_EQ(LinesNaming(kMissing), 1);
    EXPECT_FALSE(audio().isEffectLoaded(kMissing));
    EXPECT_FALSE(audio().isMusicPlaying());
    // One play of the present file and four calls for the missing one: failed calls are counted as
    // well.
    EXPECT_EQ(audio().callCount(), 5u);
}

// Each name is looked up once: a file that goes away is still taken as there, until the folders
// searched change and the names are looked up again.
TEST_F(AudioEngineTest, ANameIsLookedUpOnceUntilTheSearchRootsChange) {
    audio().playMusic(kPresent, false);
    audio().playEffect(kMissing);
    // The two files now swap roles on disk: the one found before is gone, and the one not found
    // before exists. The answers up to the next change of roots must still follow the first
    // lookups.
    std::filesystem::remove(package.file(kPresent));
    std::ofstream(package.file(kMissing)) << "ogg";
    audio().playMusic(kPresent, false);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().playEffect(kMissing);
    EXPECT_FALSE(audio().isEffectLoaded(kMissing));

    // Setting the same folder again is enough to drop the remembered lookups; the list does not
    // have to differ.
    eng::FileUtils::getInstance().setSearchRoots({package.path()});
    audio().playMusic(kPresent, false);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(LinesNaming(kPresent), 1);
    audio().playEffect(kMissing);
    EXPECT_TRUE(audio().isEffectLoaded(kMissing));
}

// A long run keeps only the most recent calls, oldest first, and counts them all.
TEST_F(AudioEngineTest, TheRecordKeepsTheRecentCallsAndCountsTheRest) {
    // Each round makes two calls, so the run makes 2 * kKeptCalls + 20 of them and the oldest must
    // fall out of the record.
    const std::size_t total = AudioEngine::kKeptCalls + 10;
    std::vector<unsigned> ids;
    for (std::size_t i = 0; i < total; ++i) {
        ids.push_back(audio().playEffect(kPresent));
        audio().stopEffect(ids.back());
    }
    EXPECT_EQ(audio().callCount(), 2 * total);
    EXPECT_EQ(audio().callCount(Op::PlayEffect), total);
    EXPECT_EQ(audio().callCount(Op::StopEffect), total);
    EXPECT_EQ(audio().callCount(Op::PauseMusic), 0u);

    const std::vector<AudioEngine::Call> kept = audio().calls();
    ASSERT_EQ(kept.size(), AudioEngine::kKeptCalls);
    // The kept entries are the last kKeptCalls / 2 rounds of play and stop. If kKeptCalls were
    // 100, there would be 110 rounds, and the first one kept would be round 110 - 50 = 60. This
    // index relies on kKeptCalls being even; with an odd number the record would start in the
    // middle of a round.
    EXPECT_EQ(kept.front().id, ids[total - AudioEngine::kKeptCalls / 2]);
    EXPECT_EQ(kept.back().op, Op::StopEffect);
    EXPECT_EQ(kept.back().id, ids.back());

    const std::size_t mark = audio().callCount();
    audio().pauseMusic();
    // The argument is a total counted from the first call, not a position among the kept entries.
    // One less than the mark therefore gives the last stop and the pause after it.
    const std::vector<AudioEngine::Call> since = audio().callsSince(mark - 1);
    ASSERT_EQ(since.size(), 2u);
    EXPECT_EQ(since[0].id, ids.back());
    EXPECT_EQ(since[1].op, Op::PauseMusic);
    EXPECT_EQ(since[1].id, 0u);
    EXPECT_TRUE(since[1].path.empty());
    // Asking from the very start gives no more than what is still kept.
    EXPECT_EQ(audio().callsSince(0).size(), AudioEngine::kKeptCalls);

    // Clearing resets the totals too, including those per kind, so a mark taken earlier no longer
    // fits.
    audio().clearCalls();
    EXPECT_EQ(audio().callCount(), 0u);
    EXPECT_EQ(audio().callCount(Op::PlayEffect), 0u);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(AudioEngineTest, UnloadedEffectIsLoadedAgainByItsNextPlay) {
    audio().preloadEffect(kPresent);
    EXPECT_TRUE(audio().isEffectLoaded(kPresent));
    audio().unloadEffect(kPresent);
    EXPECT_FALSE(audio().isEffectLoaded(kPresent));
    audio().playEffect(kPresent);
    EXPECT_TRUE(audio().isEffectLoaded(kPresent));
}

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedAndPauseHoldsIt) {
    audio().playMusic(kPresent, false);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic(true);
    EXPECT_FALSE(audio().isMusicPlaying());
    // After a stop there is nothing to resume: the call is recorded but the music stays silent.
    audio().resumeMusic();
    EXPECT_FALSE(audio().isMusicPlaying());

    EXPECT_EQ(ops(), (std::vector<Op>{Op::PlayMusic, Op::PauseMusic, Op::ResumeMusic, Op::StopMusic,
                                      Op::ResumeMusic}));
    EXPECT_FALSE(audio().calls()[0].loop);
    // The argument of stopMusic ends up in the release field of its entry, which is the fourth
    // one.
    EXPECT_TRUE(audio().calls()[3].release);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndRecorded) {
    audio().setMusicVolume(1.5f);
    audio().setEffectsVolume(-0.5f);
    EXPECT_EQ(audio().getMusicVolume(), 1.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    audio().setEffectsVolume(0.25f);
    ASSERT_EQ(ops(), (std::vector<Op>{Op::SetMusicVolume, Op::SetEffectsVolume, Op::SetEffectsVolume}));
    // The record holds the volume after clamping, 1.0 for the requested 1.5. The values compared
    // here are exact in binary, so plain equality works.
    EXPECT_EQ(audio().calls()[0].volume, 1.0f);
    EXPECT_EQ(audio().calls()[2].volume, 0.25f);
}

TEST_F(AudioEngineTest, EffectControlsAreRecordedWithTheirIds) {
    const unsigned id = audio().playEffect(kPresent, true);
    audio().pauseEffect(id);
    audio().resumeEffect(id);
    audio().stopEffect(id);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    EXPECT_EQ(ops(), (std::vector<Op>{Op::PlayEffect, Op::PauseEffect, Op::ResumeEffect, Op::StopEffect,
                                      Op::PauseAllEffects, Op::ResumeAllEffects, Op::StopAllEffects}));
    // Entries 1 to 3 are the pause, resume and stop of this one effect. Entry 0 is the play
    // itself, and the entries after 3 address all effects at once, so their ids are not compared.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(audio().calls()[i].id, id);
    }
}

} // namespace
