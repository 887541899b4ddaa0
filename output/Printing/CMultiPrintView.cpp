/*
 * Wraps the inherited drawing so that an exception of any type ends here with a beep instead of
 * reaching the caller.
 */
#include "output/Printing/CMultiPrintView.h"

#include "platform/system/services/ISoundPlayer.h"

CMultiPrintView::CMultiPrintView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo)
{
}

CMultiPrintView::~CMultiPrintView() = default;

void CMultiPrintView::Draw(const SRect32* updatePortRect)
{
    try {
        LView::Draw(updatePortRect);
    } catch (...) {
        SoundPlayer::Get().SysBeep(50);
    }
}
