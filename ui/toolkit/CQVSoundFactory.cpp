/*
 * Loads the feedback sounds into QSoundEffect objects when Instance is first called and plays them
 * by id, which is an index into kSoundFiles. Install passes the object to SoundPlayer. Before
 * starting a sound, Play asks an optional query whether sounds are on.
 */
#include "ui/toolkit/CQVSoundFactory.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace
{
// Held outside the factory object, so that the query can be set without constructing the factory
// and loading its sounds.
std::function<bool()>& SoundsOnQuery()
{
    static std::function<bool()> query;
    return query;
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

CQVSoundFactory::CQVSoundFactory()
{
    for (std::size_t id = 0; id < kSoundFiles.size(); ++id) {
        std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(kSoundFiles[id], "Sounds");
        CErr::CheckNull(path.empty() ? nullptr : this, __PRETTY_FUNCTION__, "Call to GetResource() failed");
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        mSounds[id] = std::move(effect);
    }
}

CQVSoundFactory::~CQVSoundFactory() = default;

bool CQVSoundFactory::IsLoaded(tQVSoundID sound) const
{
    return sound >= 0 && sound < kSoundCount && mSounds[std::size_t(sound)] != nullptr;
}

void CQVSoundFactory::Play(tQVSoundID sound)
{
    CErr::CheckNull(IsLoaded(sound) ? this : nullptr, __PRETTY_FUNCTION__, "Failed to retrieve sound handle");
    // An empty query counts as sounds on. When the query says off, the return comes before the
    // stop below, so a sound already playing runs on to its end.
    if (!IsLoaded(sound) || (SoundsOnQuery() && !SoundsOnQuery()())) {
        return;
    }
    // mPlaying is not reset when a sound finishes, so this may stop one that has already ended.
    // Asking for the same sound again restarts it.
    if (mPlaying >= 0) {
        mSounds[std::size_t(mPlaying)]->stop();
    }
    mSounds[std::size_t(sound)]->play();
    mPlaying = sound;
}

void CQVSoundFactory::SysBeep(std::int32_t duration)
{
    QApplication::beep();
}
