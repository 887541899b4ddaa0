#pragma once

#include "app/QuorvelCommands.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class COverlayPane;
class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog of the worksheet's descriptive texts and size. While the user types a
// size the canvas shows its outline; shrinking the worksheet below its elements asks before
// they are removed.
class CWorksheetPropertiesDialog
{
public:
    static constexpr std::int32_t kDialogID = kWorksheetPropertiesDialog;
    static constexpr PaneIDT kAuthorField = 10010;
    static constexpr PaneIDT kDescriptionField = 10011;
    static constexpr PaneIDT kNotesField = 10012;
    static constexpr PaneIDT kRevisionField = 10017;
    static constexpr PaneIDT kWidthField = 10013;
    static constexpr PaneIDT kHeightField = 10014;
    static constexpr PaneIDT kWidthUnit = 10015;
    static constexpr PaneIDT kHeightUnit = 10016;
    // Millimetres.
    static constexpr double kMinimumSize = 50.0;
    static constexpr double kMaximumSize = 1000000.0;

    static CWorksheetPropertiesDialog& Instance();

    // The size verifiers, the texts, the size and the unit names from the worksheet.
    void PrepareDialog(CWorksheet* worksheet);
    // True after OK (the texts taken; the size taken unless the user refused to lose
    // elements); false after Cancel, nothing changed.
    bool Execute(LCommander* application, CWorksheet* worksheet, COverlayPane* overlay);

    // The worksheet resized to width x height millimetres. When elements would fall outside,
    // the user is asked first: refused, nothing changes and the answer is false; agreed, they
    // are removed and their number shown in the status line. The document is marked modified
    // whenever the size changed.
    static bool ResizeAsking(CWorksheet& worksheet, int width, int height);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CWorksheetPropertiesDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void TakeValues(CWorksheet& worksheet);

    LWindow* mDialog = nullptr;
};
