/*
 * Records audio requests in a ring of slots and keeps the small state that the getters report:
 * music flags, loaded effects and volumes. A request goes through record, which hands back its
 * slot for the remaining fields, and preloads and plays also go through findFile, which remembers
 * each answer. Nothing here produces sound, so the flags change just by these calls.
 */
#include "audio/AudioEngine.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>

namespace eng {
namespace {

// Longer than every sound path of the game.
constexpr std::size_t kPathRoom = 64;

} // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

// Takes the next slot of the ring and clears its fields, since it may still hold an older call.
// The reference points into history_, so fill it in at once: the slot is reused after kKeptCalls
// more calls, and reset() frees it.
AudioEngine::Call& AudioEngine::record(Op op, const std::string& path) {
    if (history_.empty()) {
        // Room for the usual path, once, so that recording allocates nothing from the first call on.
        history_.resize(kKeptCalls);
        for (Call& slot : history_) {
            slot.path.reserve(kPathRoom);
        }
    }
    // Calls are numbered from 0, so call 4096 lands in slot 0 and overwrites the oldest one.
    Call& call = history_[callCount_ % kKeptCalls];
    call.op = op;
    // Assigning reuses the slot's reserved text; a path longer than the reserve makes that slot
    // grow.
    call.path.assign(path);
    call.id = 0;
    call.loop = false;
    call.release = false;
    call.volume = 0;
    ++callCount_;
    ++opCounts_[static_cast<std::size_t>(op)];
    return call;
}

std::vector<AudioEngine::Call> AudioEngine::callsSince(std::size_t mark) const {
    std::vector<Call> kept;
    // After 5000 calls the oldest one kept is number 904, so a mark of 0 yields calls 904 to 4999.
    // A mark at or past the count yields an empty list.
    const std::size_t oldest = callCount_ > kKeptCalls ? callCount_ - kKeptCalls : 0;
    for (std::size_t n = std::max(mark, oldest); n < callCount_; ++n) {
        kept.push_back(history_[n % kKeptCalls]);
    }
    return kept;
}

// Numbering restarts at 0, so marks taken earlier no longer fit. The slots keep their memory and
// old contents, which callsSince cannot reach while the count is 0.
void AudioEngine::clearCalls() {
    callCount_ = 0;
    opCounts_.fill(0);
}

bool AudioEngine::findFile(const std::string& path) {
    const FileUtils& files = FileUtils::getInstance();
    // A new generation means that paths may resolve differently, so both kinds of answer are
    // dropped.
    if (lookupGeneration_ != files.getLookupGeneration()) {
        lookupGeneration_ = files.getLookupGeneration();
        found_.clear();
    }
    const auto known = found_.find(path);
    if (known != found_.end()) {
        return known->second;
    }
    const bool found = files.isFileExist(path);
    // Misses are remembered too: a file that appears later is not noticed until the generation
    // changes.
    found_.emplace(path, found);
    if (!found) {
        Log::printf("AudioEngine: sound file %s not found", path.c_str());
    }
    return found;
}

void AudioEngine::preloadMusic(const std::string& path) {
    record(Op::PreloadMusic, path);
    findFile(path);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    record(Op::PlayMusic, path).loop = loop;
    // A missing file also ends the track that was playing, since the flag is overwritten with
    // false.
    musicPlaying_ = findFile(path);
    musicPaused_ = false;
}

void AudioEngine::stopMusic(bool release) {
    record(Op::StopMusic).release = release;
    musicPlaying_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseMusic() {
    record(Op::PauseMusic);
    // Pausing with no music playing leaves the paused flag off.
    musicPaused_ = musicPlaying_;
}

void AudioEngine::resumeMusic() {
    record(Op::ResumeMusic);
    musicPaused_ = false;
}

void AudioEngine::setMusicVolume(float volume) {
    // Clamped before it is recorded, so a request for 1.5 shows up in the record as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(Op::SetMusicVolume).volume = musicVolume_;
}

void AudioEngine::preloadEffect(const std::string& path) {
    record(Op::PreloadEffect, path);
    if (findFile(path)) {
        loadedEffects_.insert(path);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const unsigned id = nextEffectId_++;
    Call& call = record(Op::PlayEffect, path);
    call.id = id;
    call.loop = loop;
    if (findFile(path)) {
        loadedEffects_.insert(path);
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record(Op::StopEffect).id = id;
}

void AudioEngine::pauseEffect(unsigned id) {
    record(Op::PauseEffect).id = id;
}

void AudioEngine::resumeEffect(unsigned id) {
    record(Op::ResumeEffect).id = id;
}

void AudioEngine::pauseAllEffects() {
    record(Op::PauseAllEffects);
}

void AudioEngine::resumeAllEffects() {
    record(Op::ResumeAllEffects);
}

void AudioEngine::stopAllEffects() {
    record(Op::StopAllEffects);
}

void AudioEngine::unloadEffect(const std::string& path) {
    record(Op::UnloadEffect, path);
    loadedEffects_.erase(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(Op::SetEffectsVolume).volume = effectsVolume_;
}

// Replaces the whole state with a new engine's, so effect ids start at 1 again and the next call
// allocates the ring anew.
void AudioEngine::reset() {
    *this = AudioEngine();
}

} // namespace eng
