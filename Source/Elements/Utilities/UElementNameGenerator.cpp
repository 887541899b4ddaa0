/*
 * Builds the text shown for an element along two separate paths. Generic shapes are sorted by
 * kind, their millimetre measures are converted to the caller's unit, and the numbers are put into
 * a text looked up by key. Library pieces take the other path: one overload only decides where the
 * prefix setting and separator come from, then hands them to the other, which joins the strings.
 * Nothing is stored between calls, but the deciding overload reads the shared EData, so its answer
 * changes with the open worksheet.
 */
#include "Source/Elements/Utilities/UElementNameGenerator.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Preferences/CQVPrefs.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"

namespace
{

// Component 0 of another type gives null after the alert, so callers test the result before using
// it.
const CPolyBIG* PolyOf(const CCompositeItemGeometry* e)
{
    const auto* poly = dynamic_cast<const CPolyBIG*>(e->GetBIGAtIndex(0));
    if (!poly) {
        VKUAlerts::ShowInternalError("Sorry, the given item doesn't contain a polygon component");
    }
    return poly;
}
} // namespace

// The kinds are tested in a fixed order and the first match decides.
std::string UElementNameGenerator::GetGenericGraphicElementName(SInt32 lengthUnit, const CCompositeItemGeometry* e)
{
    const std::string unit = UUnits::GetUnitStr(lengthUnit, true);
    if (UElementInspector::IsTextElement(e)) {
        return VKUStr::GetCStrFromIndString(kTextName);
    }
    if (UElementInspector::IsCircleElement(e)) {
        const auto* oval = dynamic_cast<const COvalBIG*>(e->GetBIGAtIndex(0));
        if (!oval) {
            VKUAlerts::ShowInternalError("Sorry, the given item doesn't contain a circle component");
            return std::string();
        }
        // Only the x radius is read, so this name relies on both radii of a circle being equal.
        return VKUStr::FormatIndString(kCircleName, UUnits::MM2Unit(lengthUnit, oval->GetRadX()), unit.c_str());
    }
    if (UElementInspector::IsRectElement(e)) {
        const CPolyBIG* poly = PolyOf(e);
        if (!poly) {
            return std::string();
        }
        // Point 2 is the corner opposite point 0: the width and the height.
        const std::vector<CPoint>& points = poly->GetPoints();
        // With two points or fewer a default point is used instead of reading past the end. The
        // coordinates are taken as they are, so they equal the sides only while point 0 lies at
        // the origin: (0,0), (200,0), (200,100) gives 200 by 100.
        const CPoint corner = points.size() > 2 ? points[2] : CPoint();
        return VKUStr::FormatIndString(kRectangleName, UUnits::MM2Unit(lengthUnit, corner.x),
                                       UUnits::MM2Unit(lengthUnit, corner.y), unit.c_str());
    }
    if (UElementInspector::IsPolyElement(e) || UElementInspector::IsLineElement(e)) {
        const CPolyBIG* poly = PolyOf(e);
        if (!poly) {
            return std::string();
        }
        const int points = poly->GetNumberOfPoints();
        // The count is used twice: here to choose between the general and the one-point text, then
        // below as the number in it.
        const STextKey item = UElementInspector::IsPolyElement(e)
                                  ? VKUStr::ForCount(kPolygonName, kOnePointPolygonName, points)
                                  : VKUStr::ForCount(kLineName, kOnePointLineName, points);
        return VKUStr::FormatIndString(item, points);
    }
    return "???";
}

std::string UElementNameGenerator::GetGenericFlexElementName(SInt32 lengthUnit, double maxLength)
{
    // The temporary unit string lives until the end of this full expression; keeping only its
    // c_str() in a variable beforehand would leave a dangling pointer.
    return VKUStr::FormatIndString(kFlexName, UUnits::MM2Unit(lengthUnit, maxLength),
                                   UUnits::GetUnitStr(lengthUnit, true).c_str());
}

std::string UElementNameGenerator::GetPrefixedElementName(const CCompositeItemGeometry* e)
{
    // An open worksheet overrides the preferences, so its labels follow its own settings.
    if (const CWorksheet* worksheet = EData.edWorksheet.get()) {
        return GetPrefixedElementName(e, worksheet->HasElementLabelFlag(CWorksheet::kShowPrefix),
                                      worksheet->Settings().nameInfixChar);
    }
    // The program's record holds the current settings; reading the store for every element
    // made a library of many pieces slow to show.
    if (const CQVPrefs* prefs = EData.edPrefs) {
        return GetPrefixedElementName(e, prefs->defaultWSShowPrefix, prefs->defaultElmNameInfixChar);
    }
    // Reached only with neither a worksheet nor a preferences record.
    const std::string& domain = Program::Identity().identifier;
    bool showPrefix = true;
    char separator = '-';
    VKUPrefsValue::ReadValue("QVDefaultWSShowPrefix", domain, showPrefix);
    VKUPrefsValue::ReadValue("QVDefaultElmNameInfixChar", domain, separator);
    return GetPrefixedElementName(e, showPrefix, separator);
}

std::string UElementNameGenerator::GetPrefixedElementName(const CCompositeItemGeometry* e, bool showPrefix,
                                                          char separator)
{
    // The overload above passes its element on unexamined, so this test covers null for both.
    if (!e) {
        return std::string();
    }
    // An empty prefix drops the separator too: prefix "AB", separator '-' and name "12" give
    // "AB-12", but without a prefix just "12".
    if (showPrefix && !e->GetPrefix().empty()) {
        return e->GetPrefix() + separator + e->GetName();
    }
    return e->GetName();
}
