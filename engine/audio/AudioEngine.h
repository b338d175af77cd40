#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Music and sound effects. This build has no sound device: calls are recorded so that tests
// and the host can see what the game asked for, and files are only looked up.
//
// Paths are resource names, found through FileUtils. Each path is looked up once and the answer
// kept until the search roots or the writable folder change, so a play costs no file system call.
// A file that is not found is logged once and plays nothing; a play still records the call, and
// an effect still gets an id, which every later call accepts and ignores.
//
// The record keeps the most recent kKeptCalls calls and counts all of them, so that a long run
// does not grow it; after the first call, recording allocates nothing.
//
// There is one music track at a time. Headless tracks never end by themselves: music plays
// from playMusic until stopMusic (pauseMusic and resumeMusic in between), looping or not.
// Effect ids start at 1 and are never 0. An effect is loaded by its first preload or play
// and stays loaded until unloadEffect. Volumes are clamped to 0..1. Main thread only.
class AudioEngine {
public:
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        UnloadEffect,
        SetEffectsVolume,
        Count, // how many kinds there are, not a call
    };

    // One call; only the fields that the call takes are set.
    struct Call {
        Op op = Op::PlayEffect;
        std::string path;
        unsigned id = 0;
        bool loop = false;
        bool release = false;
        float volume = 0;
    };

    static constexpr std::size_t kKeptCalls = 4096;

    static AudioEngine& getInstance();

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    // `release` also drops the loaded track.
    void stopMusic(bool release = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    bool isEffectLoaded(const std::string& path) const { return loadedEffects_.count(path) > 0; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // The kept calls, oldest first.
    std::vector<Call> calls() const { return callsSince(0); }
    // The kept calls from call number `mark` on (a callCount() taken earlier), oldest first.
    std::vector<Call> callsSince(std::size_t mark) const;
    // Every call since the start or the last clearCalls, kept or not.
    std::size_t callCount() const { return callCount_; }
    std::size_t callCount(Op op) const { return opCounts_[static_cast<std::size_t>(op)]; }
    void clearCalls();
    // Back to the state of a fresh start: nothing playing or loaded, full volumes, no calls.
    void reset();

private:
    AudioEngine() = default;
    // The new record, for the caller to fill in.
    Call& record(Op op, const std::string& path = {});
    // True when the file is found; logs it the first time otherwise.
    bool findFile(const std::string& path);

    // Call number n lives in slot n mod kKeptCalls; the slots' texts keep their room.
    std::vector<Call> history_;
    std::size_t callCount_ = 0;
    std::array<std::size_t, static_cast<std::size_t>(Op::Count)> opCounts_{};
    // Whether each path looked up was found, for the search roots of `lookupGeneration_`.
    std::unordered_map<std::string, bool> found_;
    unsigned lookupGeneration_ = 0;
    std::set<std::string> loadedEffects_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

} // namespace eng
