#include "app/AppQuorvel.h"

// Zoom, the height profile and the arrangement of the windows.

void AppQuorvel::ArrangeWindows(bool /*initial*/, bool /*reloadPalette*/)
{
}

void AppQuorvel::RestoreWindowState()
{
}

void AppQuorvel::ShowWindowsFromPrefs()
{
}

void AppQuorvel::ToggleWindow(LWindow* /*window*/, bool& /*visibilityPreference*/, bool /*forceHide*/)
{
}

void AppQuorvel::ToggleAllPalettes()
{
}

void AppQuorvel::RecreateRailsetPalette(int /*orientation*/)
{
}

void AppQuorvel::ShowHideHeightProfile()
{
}

void AppQuorvel::FitWorksheetWindow()
{
}

void AppQuorvel::Worksheet_ZoomToIdx(int /*item*/)
{
}

void AppQuorvel::Worksheet_ZoomToFactor(double /*factor*/)
{
}

void AppQuorvel::ZoomIn()
{
}

void AppQuorvel::ZoomOut()
{
}

void AppQuorvel::ZoomToFit()
{
}

void AppQuorvel::ZoomDialog()
{
}

void AppQuorvel::CenterOnSelection()
{
}
