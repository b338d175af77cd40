#include "audio/AudioEngine.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>

namespace eng {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::Call& AudioEngine::record(Op op, const std::string& path) {
    Call& call = calls_.emplace_back();
    call.op = op;
    call.path = path;
    return call;
}

bool AudioEngine::findFile(const std::string& path) const {
    if (FileUtils::getInstance().isFileExist(path)) {
        return true;
    }
    Log::printf("AudioEngine: sound file %s not found", path.c_str());
    return false;
}

void AudioEngine::preloadMusic(const std::string& path) {
    record(Op::PreloadMusic, path);
    findFile(path);
}

void AudioEngine::playMusic(const std::string& path, bool loop) {
    record(Op::PlayMusic, path).loop = loop;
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
    musicPaused_ = musicPlaying_;
}

void AudioEngine::resumeMusic() {
    record(Op::ResumeMusic);
    musicPaused_ = false;
}

void AudioEngine::setMusicVolume(float volume) {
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

void AudioEngine::reset() {
    *this = AudioEngine();
}

} // namespace eng
