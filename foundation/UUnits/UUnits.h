#pragma once

#include "platform/system/MacTypes.h"

#include <string>

// Lengths in the unit the user chose for display and input. Every length inside the model
// is in millimetres. Unit codes: 1 millimetre, 2 centimetre, 3 inch, 4 foot.
// A code outside 1-4 (it can come from a damaged preferences file) stands for the system's
// default unit; the first such code is reported as a minor error.
class UUnits
{
public:
    enum : SInt32
    {
        kMillimetre = 1,
        kCentimetre = 2,
        kInch = 3,
        kFoot = 4
    };

    static double MM2Unit(SInt32 unit, double mm);
    static double Unit2MM(SInt32 unit, double value);
    // The unit's name from string list 10001, long or short; the short inch is '"'.
    static std::string GetUnitStr(SInt32 unit, bool shortForm);
    // True for the decimal units, millimetre and centimetre.
    static bool IsDecBased(SInt32 unit);
    // Inch when the system's measurement system is imperial, else centimetre.
    static SInt32 GetSystemDefaultUnit();
    // The user's length unit: the main program's preference QVUnits, else the system's default.
    static SInt32 GetPreferredUnit();
    // The length in the unit with its short name: "%.1f %s" for mm and cm, "%.2f %s" for
    // inch and foot, numbers in the C locale.
    static std::string BuildMeasureUnitString(SInt32 unit, double mm);
    // The length in the unit rounded to a whole number, with its short name ("%d %s").
    static std::string BuildMeasureUnitString(SInt32 unit, int mm);

private:
    static SInt32 CheckedUnit(SInt32 unit);
    static double MillimetresPerUnit(SInt32 unit);
};
