#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/Generators/CFindReplaceStrAttr.h"
#include "platform/framework/LPane.h"

class LCommander;
class LWindow;

// Find and replace in the open library's elements, window 12000 (command 3006). The values
// are always kept.
class CFindReplaceDialog
{
public:
    static constexpr std::int32_t kDialogID = win_FindReplace;
    static constexpr PaneIDT kSearch = 12010;
    static constexpr PaneIDT kReplacement = 12011;
    static constexpr PaneIDT kChoice = 12012;
    static constexpr PaneIDT kIgnoreCase = 12013;

    // True when at least one text was replaced. Without an open library nothing is shown.
    static bool DoFindReplaceDialog(LCommander* application);
    static void Show(LWindow& dialog, const CFindReplaceStrAttr::tValues& values);
    static CFindReplaceStrAttr::tValues Read(LWindow& dialog);
};
