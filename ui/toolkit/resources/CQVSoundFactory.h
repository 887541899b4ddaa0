#pragma once

#include "platform/system/services/ISoundPlayer.h"

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QAudioSink;
template <class T> class TNeverDestroyed;

// The program's six feedback sounds, read once from the bundle's "Sounds" folder (WAV,
// PCM) and played one at a time through Qt Multimedia: a new sound cuts off the one
// playing. Without an audio device the sounds are silent. The model plays them through
// ISoundPlayer once Install has run.
class CQVSoundFactory : public ISoundPlayer
{
public:
    // The first call reads the sounds; a missing or unreadable one ends the program.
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

    // A sound: its format and samples.
    struct SSound
    {
        QAudioFormat format;
        QByteArray samples;
    };
    // The samples of a PCM WAV file (8 or 16 bits, any rate and channels); nothing when the
    // file is missing or no such WAV file.
    static std::optional<SSound> ReadWave(const std::filesystem::path& path);

    static constexpr std::int32_t kSoundCount = 6;
    static const std::array<const char*, kSoundCount> kSoundFiles;

private:
    friend class TNeverDestroyed<CQVSoundFactory>;
    CQVSoundFactory();
    ~CQVSoundFactory() override;

    std::array<std::optional<SSound>, kSoundCount> mSounds;
    std::unique_ptr<QAudioSink> mSink;
    QBuffer mBuffer;
    std::int32_t mPlaying = -1;
};
