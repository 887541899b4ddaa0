#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"
#include "platform/system/services/IToolTip.h"

#include <string>

void CHeadlessStatusText::Print(const std::string& text)
{
    CServiceRecorder::Instance().Record({"status", "print", "", text});
}

void CHeadlessSoundPlayer::Play(tQVSoundID sound)
{
    CServiceRecorder::Instance().Record({"sound", "play", "", std::to_string(sound)});
}

void CHeadlessSoundPlayer::SysBeep(std::int32_t duration)
{
    CServiceRecorder::Instance().Record({"sound", "beep", "", std::to_string(duration)});
}

void CHeadlessToolTip::ShowTag(std::int32_t h, std::int32_t v, const std::string& text)
{
    CServiceRecorder::Instance().Record({"tooltip", "show", std::to_string(h) + " " + std::to_string(v), text});
}
