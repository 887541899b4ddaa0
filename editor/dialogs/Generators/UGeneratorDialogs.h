#pragma once

#include "platform/system/MacTypes.h"

class CCompositeItemGeometry;
class CMacroLine;
class CMacroPoly;
class LCommander;

// The generator dialogs by the element type a new-element command makes, for the main
// window's element operations. The rectangle and line generators belong to the application,
// which passes them in.
class UGeneratorDialogs
{
public:
    // Element types with a generator: 3 polygon, 8 crossing, 9 turnout, 10 three-way turnout,
    // 11 curved turnout, 12 turntable, 13 transfer table.
    static bool HasGenerator(SInt32 type);
    // Runs the type's dialog into first (and second for a turnout of both hands: wantSecond
    // tells); false when it was cancelled or the type has no generator.
    static bool RunGenerator(LCommander* application, CMacroPoly& polygons, SInt32 type, CCompositeItemGeometry& first,
                             CCompositeItemGeometry& second, bool& wantSecond);
    // The rectangle and line dialogs appending to an element; false when cancelled.
    static bool AppendPolygon(LCommander* application, CMacroPoly& polygons, CCompositeItemGeometry& element);
    static bool AppendLine(LCommander* application, CMacroLine& lines, CCompositeItemGeometry& element);
};
