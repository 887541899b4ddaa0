/*
 * Changes the character that joins prefix and name, then refreshes the name buffers and the
 * railset palette.
 */
#include "Source/Layouts/Actions/CWA_SetPrefixInfix.h"

#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CWorksheet.h"

CWA_SetPrefixInfix::CWA_SetPrefixInfix(CWorksheet* worksheet, const char& value)
    : CWA_SettingAction<char>(worksheet, 31, worksheet->Settings().nameInfixChar, value)
{
}

void CWA_SetPrefixInfix::Apply(const char& value)
{
    mWorksheet->Settings().nameInfixChar = value;
    // Comes after the setting is stored, so the update sees the new character.
    UActionSteps::UpdateNameBuffers(mWorksheet);
    ActionWindows::Get().ReloadRailsetPalette();
}
