/*
 * Converts lengths between millimetres and a display unit and formats them with the unit's name.
 * Conversion, naming and formatting pass the unit code through CheckedUnit first, so an unknown
 * code is treated as the same default unit throughout. Factors are held as millimetres per unit,
 * which serves both directions: dividing leaves millimetres, multiplying returns to them.
 */
#include "foundation/UUnits/UUnits.h"

#include "foundation/VKUNum/VKUNum.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"

#include <QLocale>

#include <atomic>
#include <cmath>

namespace
{
// The names of the length units.
constexpr STextKey kInchName{kToolkitTexts, 8};
constexpr STextKey kFootName{kToolkitTexts, 9};
constexpr STextKey kFootShortName{kToolkitTexts, 10};
constexpr STextKey kCentimetreName{kToolkitTexts, 11};
constexpr STextKey kMillimetreName{kToolkitTexts, 12};
} // namespace

SInt32 UUnits::CheckedUnit(SInt32 unit)
{
    if (unit >= kMillimetre && unit <= kFoot) {
        return unit;
    }
    // Corrected fault: an unknown code used to end the program. Reported once, as every
    // length shown would report it again.
    static std::atomic<bool> reported = false;
    // The atomic exchange lets just one caller see false, even with several threads; later unknown
    // codes, including different ones, get the default silently.
    if (!reported.exchange(true)) {
        std::string text = "Unsupported Measure Unit " + std::to_string(unit) + "; the system's default unit is used.";
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, text.c_str());
    }
    // The default is centimetre or inch, both valid codes, so the switches on the result need no
    // error case.
    return GetSystemDefaultUnit();
}

double UUnits::MillimetresPerUnit(SInt32 unit)
{
    switch (CheckedUnit(unit)) {
    case kCentimetre:
        return 10.0;
    case kInch:
        return 25.4;
    case kFoot:
        return 304.8;
    // Only millimetre gets here, since the code has been checked.
    default:
        return 1.0;
    }
}

double UUnits::MM2Unit(SInt32 unit, double mm)
{
    // For example, 254 mm in inches is 254 / 25.4 = 10.
    return mm / MillimetresPerUnit(unit);
}

double UUnits::Unit2MM(SInt32 unit, double value)
{
    return value * MillimetresPerUnit(unit);
}

std::string UUnits::GetUnitStr(SInt32 unit, bool shortForm)
{
    switch (CheckedUnit(unit)) {
    case kMillimetre:
        return VKUStr::GetCStrFromIndString(kMillimetreName);
    case kCentimetre:
        return VKUStr::GetCStrFromIndString(kCentimetreName);
    case kInch:
        return shortForm ? std::string("\"") : VKUStr::GetCStrFromIndString(kInchName);
    default:
        return VKUStr::GetCStrFromIndString(shortForm ? kFootShortName : kFootName);
    }
}

bool UUnits::IsDecBased(SInt32 unit)
{
    SInt32 checked = CheckedUnit(unit);
    return checked == kMillimetre || checked == kCentimetre;
}

SInt32 UUnits::GetSystemDefaultUnit()
{
    // Anything other than the metric system, so both the US and UK imperial settings, gives inch.
    return QLocale::system().measurementSystem() == QLocale::MetricSystem ? kCentimetre : kInch;
}

SInt32 UUnits::GetPreferredUnit()
{
    // The default is set before the preference is read, and the result is returned unchecked: a
    // stored code outside the range is dealt with by the methods that take it.
    SInt32 unit = GetSystemDefaultUnit();
    VKUPrefsValue::ReadValue("QVUnits", Program::Identity().identifier, unit);
    return unit;
}

std::string UUnits::BuildMeasureUnitString(SInt32 unit, double mm)
{
    unit = CheckedUnit(unit);
    // Shown to the user: in the program's language.
    return UDisplayFormat::Format(IsDecBased(unit) ? "%.1f %s" : "%.2f %s", MM2Unit(unit, mm),
                                  GetUnitStr(unit, true).c_str());
}

std::string UUnits::BuildMeasureUnitString(SInt32 unit, int mm)
{
    // The checked code is used for both number and name, so they agree. For example, 1000 mm in
    // inches is 39.37 and shows as 39.
    unit = CheckedUnit(unit);
    // Rounded half up, as the numeric helpers round to whole numbers.
    int whole = VKUNum::d2i(MM2Unit(unit, mm));
    return VKUStr::Format("%d %s", whole, GetUnitStr(unit, true).c_str());
}
