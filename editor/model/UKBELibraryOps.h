#pragma once

#include "platform/system/MacTypes.h"

#include <string>

class CCompositeItemGeometry;
class CRailSet;

// The library editor's operations on the open library as a whole that need no window:
// unique element names, the joint check after reading, importing another library, the
// library properties and reordering. A change they make is for the caller to mark (the
// library is then modified) and to show.
class UKBELibraryOps
{
public:
    // The longest name the editor stores (the field holds 31 characters).
    static constexpr std::size_t kMaxNameLength = 30;
    // Joints of two components closer than this are one joint (millimetres).
    static constexpr double kJointDistance = 1.0;
    // The largest radius (millimetres) and arc angle (degrees) of a curve, the same wherever
    // one is made: in the component fields and by the generators.
    static constexpr double kMaxCurveRadius = 30000.0;
    static constexpr double kMaxArcAngle = 90.0;

    // False, after the alert that names the limit, for a radius or arc angle beyond it.
    static bool CheckCurveRadius(double radius);
    static bool CheckArcAngle(double arcAngle);

    // The name, cut to kMaxNameLength, made unique in the library: "-" for an empty name,
    // and "*" appended while an element of that name exists (every element counts, the one
    // being named too). A name too long for the stars loses its end to them, so that the
    // stored name is unique as well (the old names were cut after the stars were added, to
    // a copy of the name they were to differ from). changed: the name was empty or stars
    // were added; stars come with an alert.
    static std::string GetUniqueElementName(const CRailSet& library, const std::string& name, bool& changed);
    // A name for a new element that no element of the library has, so that new elements of
    // one kind never share their default name: the name (cut to kMaxNameLength) when it is
    // free, else the name followed by " 2", " 3", ... (its end cut to make room). Free means
    // also as the names of both hands of a turnout (HandName with "/L" and "/R").
    static std::string GetFreeElementName(const CRailSet& library, const std::string& name);
    // The name of one hand of a turnout: the name followed by the suffix ("/L", "/R"), cut
    // so that the suffix always fits kMaxNameLength and two hands never share a name.
    static std::string HandName(const std::string& name, const std::string& suffix);
    // The same for an element of the library, among its other elements.
    static std::string GetUniqueNameForElement(const CRailSet& library, const CCompositeItemGeometry& element,
                                               bool& changed);
    // Disables the joint of the later component wherever joints of two components (both
    // allowed) lie within kJointDistance of each other, at the element's position, angle and
    // grade. True, after an alert, when any joint was disabled.
    static bool ValidateElementJoints(CCompositeItemGeometry& element);
    // After reading: every element's name made unique among the others, then the joint
    // check on every element. One alert names all renamed elements and one all elements
    // whose joints were disabled (the old check showed one alert per element). True when
    // anything changed.
    static bool ValidateRailset(CRailSet& library);

    // Whether the other library's elements can join the open one: the same model scale and
    // track gauges within 0.001 mm. Otherwise an alert says why and the result is false.
    static bool CanImport(const CRailSet& open, const CRailSet& other);
    // Import: when CanImport, the other library's names are made unique among themselves and
    // its joints checked, then copies of its elements are appended to the open library (which
    // can then hold two elements of one name) and an alert tells how many. The number
    // imported, or -1 when refused.
    static int ImportLibrary(CRailSet& open, CRailSet& other);

    // What the properties dialog hands over on OK: the texts as typed (Mac Roman) and the
    // items of its pop-ups.
    struct tLibraryProperties
    {
        std::string author;
        std::string manufacturer;
        std::string url1;
        std::string url2;
        std::string description;
        std::string additionalText;
        std::string prefix;
        // Item = scale code - 10, currency code - 128, content type.
        SInt32 scaleItem = 6;
        SInt32 currencyItem = 1;
        SInt32 contentTypeItem = 1;
        // Numbers as typed, with a decimal point or comma (UDisplayFormat::ReadNumber); a text
        // without a finite leading number reads as 0.
        std::string gauge;
        std::string trackbedWidth;
        std::string railWidth;
    };
    // Stores the properties with the dialog's limits: the gauge (only while the library has
    // no elements) at least 2.0 (a smaller one becomes 2.0) and at most 650.0 (a larger one
    // keeps the old gauge); the trackbed at least the gauge; the rail width at least half the
    // smallest scale's default (a smaller one keeps the old width); each with its alert. The
    // trackbed and rail widths go to every component. lastManufacturer receives the
    // manufacturer.
    static void ApplyProperties(CRailSet& library, const tLibraryProperties& properties, std::string& lastManufacturer);
    // The library's trackbed width to every component of every element, each element aligned
    // left-top afterwards.
    static void DoAll_SetTBW(CRailSet& library);

    enum tMoveMode : SInt32
    {
        kMoveToFront = 1,
        kMoveToEnd = 2,
        kMoveUp = 3,
        kMoveDown = 4
    };
    // Moves the element at the index; at the ends nothing moves. Its new index, or -1 after
    // an internal-error alert for an index outside the library.
    static int MoveElement(CRailSet& library, int index, SInt32 mode);
};
