#pragma once

#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CEditData.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

// What the program's end and a test's tear-down forget, so that the next start of the
// application object begins as the program does.
inline void ForgetProgramState()
{
    UDesktop::DeleteAdoptedWindows();
    CLayerPalette::DeleteInstance();
    CInfoWindow::ResetForTesting();
    CStatusBar::Instance().Reset();
    CCursorPosDisplay::Instance().Reset();
    CQVWindows::Instance().Reset();
    CToolMode::Instance().Reset();
    CJointSelector::Instance().Clear();
    CQVAppLocker::Instance().Reset();
    CQVUndoAttachment::DeleteInstance();
    CRailsetFolder::ResetInstance();
    CRailSet::TellDamageOncePerFile(false);
    EData.ResetForTesting();
    EData.edPrefs = nullptr;
    EData.edCanvas = nullptr;
    LCommander::SwitchTarget(nullptr);
    LCommander::SetDefaultCommander(nullptr);
    UReanimator::SetResources(nullptr);
    URegistrar::Reset();
}
