#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <string>
#include <vector>

class CBasicItemGeometry;
class CCompositeItemGeometry;

// What the drawing tools share: new shapes in the current line thickness, the status line and
// the beep, and lengths in the preferred unit.
class UToolSupport
{
public:
    // An element of the one component, nameless, in the current line thickness.
    static std::unique_ptr<CCompositeItemGeometry> NewShape(std::unique_ptr<CBasicItemGeometry> component);
    static std::unique_ptr<CCompositeItemGeometry> NewPolyShape(const std::vector<CPoint>& points, SInt32 subType,
                                                                bool closed);
    // Item of the program's text list on the status line.
    static void ShowStatus(STextKey text);
    static void Beep();
    // "12.5 mm" in the preferred unit.
    static std::string UnitText(double mm);
};
