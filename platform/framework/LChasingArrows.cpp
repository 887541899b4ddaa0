/*
 * Builds a pane with no value message and a fixed value of 0.
 */
#include "platform/framework/LChasingArrows.h"

LChasingArrows::LChasingArrows(const SPaneInfo& paneInfo, const SChasingArrowsInfo& info)
    : LControlPane(paneInfo, SControlInfo{}, info.impID)
{
}
