/*
 * Picks the generator dialog for an element type number and passes the caller's elements through
 * to it. HasGenerator and RunGenerator must agree on the types, and two further entry points run
 * the polygon and line dialogs directly.
 */
#include "editor/dialogs/Generators/UGeneratorDialogs.h"

#include "editor/dialogs/Generators/CShapeDialogs.h"
#include "editor/dialogs/Generators/CTableDialogs.h"
#include "editor/dialogs/Generators/CTurnoutDialogs.h"

namespace
{
// The callers pass these numbers in as element types, so they cannot be renumbered here alone.
enum : SInt32
{
    kPolygon = 3,
    kCrossing = 8,
    kTurnout = 9,
    kThreeWayTurnout = 10,
    kCurvedTurnout = 11,
    kTurntable = 12,
    kTransferTable = 13
};
} // namespace

bool UGeneratorDialogs::HasGenerator(SInt32 type)
{
    // Relies on 8 to 13 being without a gap: 3 and 10 pass, 5 and 14 do not.
    return type == kPolygon || (type >= kCrossing && type <= kTransferTable);
}

bool UGeneratorDialogs::RunGenerator(LCommander* application, CMacroPoly& polygons, SInt32 type,
                                     CCompositeItemGeometry& first, CCompositeItemGeometry& second, bool& wantSecond)
{
    // Only the plain and curved turnouts pass this flag on; for the other types it stays false and
    // second is left untouched.
    wantSecond = false;
    switch (type) {
    case kPolygon:
        return CPolyDialog::CreateElement(application, polygons, first);
    case kCrossing:
        return CCrossingDialog::CreateElement(application, first);
    case kTurnout:
        return CLRTurnoutDialog::CreateElement(application, first, second, wantSecond);
    case kThreeWayTurnout:
        return CTTurnoutDialog::CreateElement(application, first);
    case kCurvedTurnout:
        return CCTurnoutDialog::CreateElement(application, first, second, wantSecond);
    case kTurntable:
        return CTurntableDialog::CreateElement(application, first);
    case kTransferTable:
        return CTFTableDialog::CreateElement(application, first);
    default:
        // The caller cannot tell this from a cancelled dialog; HasGenerator answers that question
        // beforehand.
        return false;
    }
}

bool UGeneratorDialogs::AppendPolygon(LCommander* application, CMacroPoly& polygons, CCompositeItemGeometry& element)
{
    return CPolyDialog::CreateElement(application, polygons, element);
}

// The line generator is reached only this way, as no type in RunGenerator leads to it.
bool UGeneratorDialogs::AppendLine(LCommander* application, CMacroLine& lines, CCompositeItemGeometry& element)
{
    return CLineDialog::CreateElement(application, lines, element);
}
