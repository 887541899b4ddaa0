#include "ui/canvas/UCanvasClasses.h"

#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/HeightProfile/CHeightProfilePane.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Painters/COverlayPane.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/UToolkitClasses.h"

void UCanvasClasses::RegisterClasses()
{
    UToolkitClasses::RegisterClasses();
    COverlayPane::RegisterClass();
    CRulerPane::RegisterClass();
    CHeightProfilePane::RegisterClass();
    CCIGBrowser::RegisterClass();
    CLayerListControl::RegisterClass();
    CQVCMAttachment::RegisterClass();
}
