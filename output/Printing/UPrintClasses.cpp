/*
 * Registers a maker function for each pane class the printout's layout can hold, so this has to
 * run before such a layout is built. Views that need nothing beyond their pane and view info share
 * one template, while the captions register themselves.
 */
#include "output/Printing/UPrintClasses.h"

#include "output/Printing/CBigFatCIGPrintView.h"
#include "output/Printing/CHiResWSCaption.h"
#include "output/Printing/CMultiPrintView.h"
#include "output/Printing/CQVPrintout.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "ui/toolkit/drawing/LCaption.h"

namespace
{
template <class View> void RegisterView(ClassIDT classID)
{
    // The empty list declares no attributes of the view's own; a class that needs some cannot use
    // this template.
    URegistrar::RegisterViewClass(classID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<View>(object.paneInfo, UReanimator::ViewInfoOf(object));
    });
}
} // namespace

void UPrintClasses::RegisterClasses()
{
    RegisterView<LPrintout>(LPrintout::kClassID);
    RegisterView<LHiResPrintout>(LHiResPrintout::kClassID);
    RegisterView<CQVPrintout>(CQVPrintout::kClassID);
    RegisterView<CBigFatCIGPrintView>(CBigFatCIGPrintView::kClassID);
    RegisterView<CMultiPrintView>(CMultiPrintView::kClassID);
    LCaption::RegisterClass();
    CHiResWSCaption::RegisterClass();
}
