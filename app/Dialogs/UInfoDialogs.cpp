#include "app/Dialogs/UInfoDialogs.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"
#include "ui/toolkit/fields/VKUPP.h"

SInt32 UInfoDialogs::SmallUnit(SInt32 unit)
{
    return UUnits::IsDecBased(unit) ? SInt32{UUnits::kMillimetre} : SInt32{UUnits::kInch};
}

std::string UInfoDialogs::Length(double mm)
{
    return UUnits::BuildMeasureUnitString(UUnits::GetPreferredUnit(), mm);
}

std::string UInfoDialogs::SmallLength(double mm)
{
    return UUnits::BuildMeasureUnitString(SmallUnit(UUnits::GetPreferredUnit()), mm);
}

int UInfoDialogs::RailLengthMode()
{
    int mode = 1;
    VKUPrefsValue::ReadValue("QVRailLengthMode", Program::Identity().identifier, mode);
    return mode;
}

void UInfoDialogs::SetText(LView* view, PaneIDT paneID, const std::string& text)
{
    VKUPP::SetLStaticTextValue(view, paneID, text);
}
