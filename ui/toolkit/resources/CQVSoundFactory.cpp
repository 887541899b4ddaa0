/*
 * Reads the feedback sounds from WAV files into memory and plays them through a single audio sink.
 * The constructor parses each file with ReadWave and keeps the result under the sound's id. Play
 * then loads the chosen samples into the shared buffer and starts a new sink that pulls from it,
 * so sink and buffer must be taken down and set up in a fixed order.
 */
#include "ui/toolkit/resources/CQVSoundFactory.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

#include <cstring>

namespace
{
// An empty function counts as sounds on, so Play tests it before calling it.
std::function<bool()>& SoundsOnQuery()
{
    static std::function<bool()> query;
    return query;
}

// Builds the number from its highest byte down: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
// The caller makes sure that the bytes lie within the array.
std::uint32_t ReadLE(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    }
    return value;
}
} // namespace

const std::array<const char*, CQVSoundFactory::kSoundCount> CQVSoundFactory::kSoundFiles = {
    "Snap.wav", "Unsnap.wav", "TapeSnap.wav", "TapeUnsnap.wav", "Rotate.wav", "About.wav"};

CQVSoundFactory& CQVSoundFactory::Instance()
{
    static TNeverDestroyed<CQVSoundFactory> factory;
    return *factory;
}

void CQVSoundFactory::Install()
{
    SoundPlayer::Install(&Instance());
}

void CQVSoundFactory::SetSoundsOnQuery(std::function<bool()> query)
{
    SoundsOnQuery() = std::move(query);
}

std::optional<CQVSoundFactory::SSound> CQVSoundFactory::ReadWave(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (path.empty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    SSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk is a 4-byte id, a 4-byte size and a body. Other ids are stepped over, and the
    // format may come before or after the samples.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qsizetype(ReadLE(bytes, at + 4, 4));
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than the file holds rejects the whole file, even when
        // format and samples were already found.
        if (size < 0 || body + size > bytes.size()) {
            return std::nullopt;
        }
        // At least 16 bytes are needed for the bit depth at offset 14 to lie inside the chunk.
        if (id == "fmt " && size >= 16) {
            const std::uint32_t encoding = ReadLE(bytes, body, 2);
            const std::uint32_t bits = ReadLE(bytes, body + 14, 2);
            if (encoding != 1 || (bits != 8 && bits != 16)) {
                return std::nullopt; // PCM only
            }
            sound.format.setChannelCount(int(ReadLE(bytes, body + 2, 2)));
            sound.format.setSampleRate(int(ReadLE(bytes, body + 4, 4)));
            sound.format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            haveFormat = sound.format.isValid();
        } else if (id == "data") {
            sound.samples = bytes.mid(body, size);
        }
        // Bodies are padded to an even length that the size leaves out: 5 bytes at 20 put the next
        // chunk at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || sound.samples.isEmpty()) {
        return std::nullopt;
    }
    return sound;
}

CQVSoundFactory::CQVSoundFactory()
{
    // The position in kSoundFiles is the sound's id, so the order of the names must match the ids.
    for (std::size_t id = 0; id < kSoundFiles.size(); ++id) {
        mSounds[id] = ReadWave(CQVBundle::Instance()->GetURLForResource(kSoundFiles[id], "Sounds"));
        CErr::CheckNull(mSounds[id] ? this : nullptr, __PRETTY_FUNCTION__, "Call to GetResource() failed");
    }
}

CQVSoundFactory::~CQVSoundFactory() = default;

bool CQVSoundFactory::IsLoaded(tQVSoundID sound) const
{
    return sound >= 0 && sound < kSoundCount && mSounds[std::size_t(sound)].has_value();
}

void CQVSoundFactory::Play(tQVSoundID sound)
{
    CErr::CheckNull(IsLoaded(sound) ? this : nullptr, __PRETTY_FUNCTION__, "Failed to retrieve sound handle");
    // With sounds off this returns before touching the sink, so a sound already playing runs on.
    if (!IsLoaded(sound) || (SoundsOnQuery() && !SoundsOnQuery()())) {
        return;
    }
    // The sound playing stops at once.
    if (mSink != nullptr) {
        // The sink reads from mBuffer, so it must be gone before the buffer is closed and
        // refilled.
        mSink->stop();
        mSink.reset();
    }
    // QBuffer refuses new data while it is open.
    mBuffer.close();
    // Set before the device check, so GetPlayingSound names this sound even when it stays silent.
    mPlaying = sound;
    const SSound& chosen = *mSounds[std::size_t(sound)];
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(chosen.format)) {
        return; // no audio device: silence
    }
    mBuffer.setData(chosen.samples);
    mBuffer.open(QIODevice::ReadOnly);
    mSink = std::make_unique<QAudioSink>(device, chosen.format);
    mSink->start(&mBuffer);
}

void CQVSoundFactory::SysBeep(std::int32_t duration)
{
    QApplication::beep();
}
