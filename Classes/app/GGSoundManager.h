#pragma once

#include "app/ResourceEnums.h"

#include <string>

// The module's only way to sound: a music number or an effect category and index becomes the file
// "Sound/ogg/" + name + ".ogg" of the name tables, played at the player's two volumes through the
// engine's audio engine. A volume of 0 is sound off: a request made then is dropped, not kept for
// later. Numbers and indices outside their table play nothing and log one line. Main thread only.
class GGSoundManager {
public:
    // Created and initialised on the first call, kept until the process ends.
    static GGSoundManager* sharedSoundManager();

    virtual ~GGSoundManager() = default;
    GGSoundManager(const GGSoundManager&) = delete;
    GGSoundManager& operator=(const GGSoundManager&) = delete;

    // Takes both volumes from the account's sound settings (0 while a switch is off) and applies them.
    void init();

    void SetBGMVolume(float volume);
    void SetEffVolume(float volume);

    // Music 0 to 4 (BgmNames), looping or once.
    void PlayBGM(int index, bool loop);
    void PauseBGM();
    void ResumeBGM();
    // Stops the music and releases it.
    void StopBGM();

    // The audio engine's id of the effect, or 0 when nothing was played.
    unsigned PlayEff(_kSoundEffCategory category, int index, bool loop);
    void StopEff(unsigned soundId);
    void PauseEff(unsigned soundId);
    void ResumeEff(unsigned soundId);
    void PauseAllEff();
    void ResumeAllEff();
    void StopAllEff();

    // X-Man sounds of one X-Man kind (52 to 71); other kinds do nothing.
    void PreLoadEffIndex(_kAnimChar kind);
    // X-Man sounds first .. end - 1; nothing when end < first.
    void PreLoadEffIndex(int first, int end);
    void UnLoadEffIndex(int first, int end);
    // Does nothing: X-Man sounds are unloaded all together by range when the battle ends.
    void UnLoadEffIndex(_kAnimChar kind);

    void PreLoadBGM();
    // Whole categories: interface, lobby, battle and result sounds.
    void PreLoadEffCommon();
    void PreLoadEffPub();
    void PreLoadEffPlay();
    void PreLoadEffResult();
    void UnLoadEffCommon();
    void UnLoadEffPub();
    void UnLoadEffPlay();
    void UnLoadEffResult();

private:
    GGSoundManager() = default;

    // "Sound/ogg/" + name + ".ogg" of a music number or an effect, the same path for play, preload and
    // unload; empty, with a log line, when the number or the category and index name no sound.
    static const std::string& BGMPath(int index);
    static const std::string& EffPath(_kSoundEffCategory category, int index);

    void PreLoadCategory(_kSoundEffCategory category);
    void UnLoadCategory(_kSoundEffCategory category);

    float m_fBGMVolume = 1;
    float m_fEffVolume = 1;
};
