/*
 * Adds no behaviour of its own: construction passes straight to CURLPushButton.
 */
#include "ui/toolkit/CSmartURLCtrl.h"

CSmartURLCtrl::CSmartURLCtrl(const SPaneInfo& paneInfo, const SPushButtonInfo& info) : CURLPushButton(paneInfo, info)
{
}
