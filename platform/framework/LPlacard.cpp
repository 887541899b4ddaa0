/*
 * Passes a control subpane, built from the placard's title, text traits and implementation ID, to
 * the base view.
 */
#include "platform/framework/LPlacard.h"

#include "platform/framework/LControlSubPane.h"

LPlacard::LPlacard(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPlacardInfo& info)
    : LControlView(paneInfo, viewInfo,
                   std::make_unique<LControlSubPane>(paneInfo, info.impID, info.title, info.textTraitsID))
{
}
