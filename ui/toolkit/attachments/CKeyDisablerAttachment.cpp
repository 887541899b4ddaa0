/*
 * Answers each key press by stopping the host from handling it and sounding a beep through the
 * installed sound player.
 */
#include "ui/toolkit/attachments/CKeyDisablerAttachment.h"

#include "platform/system/services/ISoundPlayer.h"

namespace
{
constexpr std::int32_t kRefusedKeyBeepTicks = 50;
} // namespace

CKeyDisablerAttachment::CKeyDisablerAttachment(LCommander* commander)
    : LAttachment(msg_KeyPress, true), mCommander(commander)
{
}

void CKeyDisablerAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    SetExecuteHost(false);
    SoundPlayer::Get().SysBeep(kRefusedKeyBeepTicks);
}
