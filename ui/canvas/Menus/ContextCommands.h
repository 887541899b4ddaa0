#pragma once

#include "platform/framework/FrameworkMessages.h"

// The commands of the contextual menus, which the application carries out.
enum : CommandT
{
    cmd_CMCutElement = 3100,
    cmd_CMCopyElement = 3101,
    cmd_CMPaste = 3102,
    cmd_CMDeleteElement = 3103,
    cmd_CMElementInfo = 3104,
    cmd_CMEditElement = 3105,
    cmd_CMShowInPalette = 3106,
    cmd_CMOrderToBack = 3107,
    cmd_CMOrderToFront = 3108,
    cmd_CMMoveDialog = 3109,
    cmd_CMRotateDialog = 3110,
    cmd_CMConnectByMoving = 3200,
    cmd_CMJoinWithFlexTrack = 3201,
    cmd_CMJoinWithTracks = 3202,
    cmd_CMDeletePolyPoint = 3300,
    cmd_CMInsertPolyPointBefore = 3301,
    cmd_CMInsertPolyPointAfter = 3302,
    cmd_CMPieceInfo = 3401,
    cmd_CMRailsetInfo = 2327,
    cmd_CMOpenInEditor = 3402,
    cmd_CMSampleWorksheet = 3403,
    cmd_CMLargeIconsOn = 3501,
    cmd_CMLargeIconsOff = 3502,
    cmd_CMToolbarShowFile = 3503,
    cmd_CMToolbarShowAttributes = 3508
};

// The toolbar's preferences its menu switches: the icon size, and the groups of buttons
// shown (commands cmd_CMToolbarShowFile to cmd_CMToolbarShowAttributes in this order).
inline constexpr const char* kToolbarLargeIconsKey = "QVToolbarLargeIcons";
inline constexpr const char* kToolbarGroupKeys[] = {"QVToolbarShowFile",     "QVToolbarShowView",
                                                    "QVToolbarShowEdit",     "QVToolbarShowTools",
                                                    "QVToolbarShowElements", "QVToolbarShowAttributes"};
