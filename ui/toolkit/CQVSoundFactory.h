#pragma once

#include "platform/system/services/ISoundPlayer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QSoundEffect;
template <class T> class TNeverDestroyed;

// The program's six feedback sounds, loaded once from the bundle's "Sounds" folder (WAV)
// and played one at a time: a new sound cuts off the one playing. Without an audio device
// the sounds are silent. The model plays them through ISoundPlayer once Install has run.
class CQVSoundFactory : public ISoundPlayer
{
public:
    // The first call loads the sounds; a missing one ends the program.
    static CQVSoundFactory& Instance();
    static void Install();

    // Plays the sound when sounds are on; an id outside the six ends the program.
    void Play(tQVSoundID sound) override;
    void SysBeep(std::int32_t duration) override;

    // Whether the user has sounds on (the preference); on until the program says otherwise.
    static void SetSoundsOnQuery(std::function<bool()> query);

    // The sound started last, or -1.
    std::int32_t GetPlayingSound() const { return mPlaying; }
    bool IsLoaded(tQVSoundID sound) const;

    static constexpr std::int32_t kSoundCount = 6;
    static const std::array<const char*, kSoundCount> kSoundFiles;

private:
    friend class TNeverDestroyed<CQVSoundFactory>;
    CQVSoundFactory();
    ~CQVSoundFactory() override;

    std::array<std::unique_ptr<QSoundEffect>, kSoundCount> mSounds;
    std::int32_t mPlaying = -1;
};
