#pragma once

#include "platform/framework/TService.h"

#include <cstdint>

// The program's feedback sounds, by what they tell the user.
enum tQVSoundID : std::int32_t
{
    kSndSnap = 0,       // joints got connected
    kSndUnsnap = 1,     // joints got disconnected
    kSndTapeSnap = 2,   // the tape measure's end snapped to a joint
    kSndTapeUnsnap = 3, // the tape measure's end left its joint
    kSndRotate = 4,     // an element or the selection was turned by a command
    kSndAbout = 5       // the about box opened
};

// Feedback sounds and the system beep. The implementation decides whether sounds are on.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(tQVSoundID sound) = 0;
    // The system's alert sound; the duration is in ticks.
    virtual void SysBeep(std::int32_t duration) = 0;
};

// Headless: records ("sound", "play" with the id, or "beep" with the duration), plays nothing.
class CHeadlessSoundPlayer : public ISoundPlayer
{
public:
    void Play(tQVSoundID sound) override;
    void SysBeep(std::int32_t duration) override;
};

using SoundPlayer = TService<ISoundPlayer, CHeadlessSoundPlayer>;
