/*
 * A control with default control values, drawn by its implementation.
 */
#include "platform/framework/LSeparatorLine.h"

LSeparatorLine::LSeparatorLine(const SPaneInfo& paneInfo, const SSeparatorLineInfo& info)
    : LControlPane(paneInfo, SControlInfo{}, info.impID)
{
}
