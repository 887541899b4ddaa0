/*
 * Registers the toolkit's classes first and then those of the canvas, by calling each one's own
 * registration in turn, so that a single call covers them.
 */
#include "ui/canvas/UCanvasClasses.h"

#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/toolkit/UToolkitClasses.h"

void UCanvasClasses::RegisterClasses()
{
    UToolkitClasses::RegisterClasses();
    UWorksheetWindow::RegisterClasses();
    CCIGBrowser::RegisterClass();
    CCIGPane::RegisterClass();
    CLayerListControl::RegisterClass();
    CQVCMAttachment::RegisterClass();
}
