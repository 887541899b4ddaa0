#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LPane.h"

#include <cstdint>

class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog that asks for a zoom of the worksheet in percent, 5 to 500: a field and
// arrows kept in step.
class CZoomToFactorDialog
{
public:
    static constexpr std::int32_t kDialogID = kZoomToFactorDialog;
    static constexpr PaneIDT kFactorField = 24003;
    static constexpr PaneIDT kArrows = 24004;
    static constexpr std::int32_t kMinimumFactor = 5;
    static constexpr std::int32_t kMaximumFactor = 500;

    static CZoomToFactorDialog& Instance();

    // The zoom of the worksheet in whole percent.
    static int PercentOf(double zoomFactor);

    // The factor's verifier, the arrows and the field.
    void PrepareDialog(int& factor);
    // True after OK with the chosen zoom in percent in factor; false after Cancel with the
    // worksheet's current zoom in it.
    bool Execute(LCommander* application, CWorksheet* worksheet, int& factor);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CZoomToFactorDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
